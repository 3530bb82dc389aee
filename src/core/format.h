#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// printf-style formatting into a std::string, for the game's "%.2d" texts.
template <typename... Args>
std::string Format(const char* format, Args... args) {
    char buffer[256];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    if (n < 0) return {};
    if (static_cast<size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<size_t>(n));
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, args...);
    out.resize(static_cast<size_t>(n));
    return out;
}

// The text of printf's "%.<digits>d" without its cost: at least `digits`
// digits, zeros in front, a '-' before a negative value. The status panel
// writes its figures this way on every redraw.
inline std::string PaddedDecimal(int value, int digits) {
    char buffer[16];  // a sign and up to 10 digits of any int
    char* end = buffer + sizeof buffer;
    char* p = end;
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        --digits;
    } while (magnitude != 0 || (digits > 0 && p > buffer + 1));
    if (value < 0) *--p = '-';
    return std::string(p, end);
}
