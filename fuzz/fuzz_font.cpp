// Any bytes as "Font.txt". The same text with line-feed and with carriage-
// return line-feed line ends must give the same glyphs, and every glyph the
// table holds must draw.

#include <algorithm>
#include <string>

#include "fuzz_support.h"

namespace {
fuzz::Counter drawn("runs whose glyphs draw a dot");
fuzz::Counter many("runs with 16 glyphs that draw");
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Counter::Run();
    CTellur2View& view = fuzz::View();
    std::string lf;
    for (size_t i = 0; i < size; ++i)
        if (data[i] != '\r') lf.push_back(static_cast<char>(data[i]));
    std::string crlf;
    for (char c : lf) {
        if (c == '\n') crlf.push_back('\r');
        crlf.push_back(c);
    }

    fuzz::WriteBytes("Font.txt", lf);
    view.LoadFontGlyphs();
    const FontGlyphs withLf = view.fontGlyphs;
    fuzz::WriteBytes("Font.txt", crlf);
    view.LoadFontGlyphs();
    fuzz::Require(view.fontGlyphs == withLf, "line ends do not change the glyphs");
    int glyphs = 0;
    for (size_t at = 0; at < withLf.size(); at += 8)
        if (std::any_of(withLf.begin() + at, withLf.begin() + at + 8, [](auto row) { return row; }))
            ++glyphs;
    if (glyphs > 0) ++drawn;
    if (glyphs >= 16) ++many;

    fuzz::WriteBytes("Font.txt", data, size);
    view.LoadFontGlyphs();
    std::string all;
    for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
    view.DrawText(0, 0, all, false);
    view.DrawText(5, 20, all, true);
    return 0;
}
