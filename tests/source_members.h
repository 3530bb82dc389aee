#pragma once
// The data members a header declares, read from its text: tests hold tables
// that must name every field of the game (the runner's names, the saved
// states) against them, so that a field added to the game and forgotten there
// fails a test by its name.

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace source_members {

inline std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(TELLUR2_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text without comments, and with every string literal emptied, so that
// neither can hold a brace or a semicolon that would mislead the reader below.
inline std::string StripCommentsAndStrings(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
            if (i == std::string::npos) break;
            out += '\n';
        } else if (text.compare(i, 2, "/*") == 0) {
            i = text.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
            out += ' ';
        } else if (text[i] == '"' || text[i] == '\'') {
            const char quote = text[i];
            out += quote;
            for (++i; i < text.size() && text[i] != quote; ++i)
                if (text[i] == '\\') ++i;
            out += quote;
        } else {
            out += text[i];
        }
    }
    return out;
}

inline std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

struct Member {
    std::string type;  // blanks collapsed: "std::array<std::string, 4>"
    std::string name;
};

// The data members declared in a class body (comments and strings already
// gone): each declaration up to its ';', less its initialiser. Functions,
// static members, types and access labels are left out.
inline std::vector<Member> Members(const std::string& body) {
    std::vector<Member> members;
    std::string declaration;
    int depth = 0;  // of (), {} and []
    for (char c : body) {
        if (c == '(' || c == '{' || c == '[') ++depth;
        if (c == ')' || c == '}' || c == ']') --depth;
        if (c != ';' || depth != 0) {
            declaration += c;
            continue;
        }
        std::string d =
            std::regex_replace(declaration, std::regex(R"(\b(public|private|protected)\s*:)"), "");
        declaration.clear();
        d = Trim(std::regex_replace(d, std::regex(R"(\s+)"), " "));
        // The declarator ends where its initialiser starts, outside <...>.
        int angle = 0;
        size_t end = 0;
        for (; end < d.size(); ++end) {
            if (d[end] == '<') ++angle;
            if (d[end] == '>') --angle;
            if (angle == 0 && (d[end] == '=' || d[end] == '{')) break;
        }
        const std::string declarator = Trim(d.substr(0, end));
        if (declarator.empty() || declarator.find('(') != std::string::npos) continue;
        static const std::regex skipped(R"(^(static|using|typedef|friend|enum|struct|class)\b)");
        if (std::regex_search(declarator, skipped)) continue;
        std::smatch m;
        if (!std::regex_match(declarator, m, std::regex(R"((.*\S)\s*\b([A-Za-z_]\w*))"))) continue;
        members.push_back({Trim(m[1]), m[2]});
    }
    return members;
}

// The view's state: the block under its "State" heading, up to the next.
inline std::vector<Member> ViewMembers() {
    const std::string text = ReadSource("src/core/game_view.h");
    const std::string heading = "// ---- State, in declaration order ----";
    const size_t begin = text.find(heading);
    if (begin == std::string::npos) return {};
    const size_t end = text.find("// ----", begin + heading.size());
    return Members(
        StripCommentsAndStrings(text.substr(begin + heading.size(), end - begin - heading.size())));
}

// The body of `struct NAME { ... };` in a header, by matching braces.
inline std::string StructBody(const std::string& path, const std::string& name) {
    const std::string text = StripCommentsAndStrings(ReadSource(path));
    std::smatch m;
    if (!std::regex_search(text, m, std::regex("struct\\s+" + name + "\\s*\\{"))) return "";
    const size_t open = static_cast<size_t>(m.position(0) + m.length(0));
    int depth = 1;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '{') ++depth;
        if (text[i] == '}' && --depth == 0) return text.substr(open, i - open);
    }
    return "";
}

}  // namespace source_members
