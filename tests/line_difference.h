#pragma once
// The first line where two texts of lines differ, for a failing check to
// show: "" when they are the same, else "line N: <one> A, <other> B", each
// side cut to `width` characters, "(end)" where a text has no more lines.

#include <sstream>
#include <string>

inline std::string FirstLineDifference(const std::string& a, const std::string& b, const char* nameA,
                                       const char* nameB, size_t width = std::string::npos) {
    std::istringstream inA(a), inB(b);
    std::string left, right;
    for (int line = 1;; ++line) {
        const bool moreLeft = static_cast<bool>(std::getline(inA, left));
        const bool moreRight = static_cast<bool>(std::getline(inB, right));
        if (!moreLeft && !moreRight) return "";
        if (moreLeft != moreRight || left != right)
            return "line " + std::to_string(line) + ": " + nameA + " " +
                   (moreLeft ? left.substr(0, width) : "(end)") + ", " + nameB + " " +
                   (moreRight ? right.substr(0, width) : "(end)");
    }
}
