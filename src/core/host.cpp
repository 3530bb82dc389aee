/*
 * Parses the text of an integer setting the same way for every host. It trims blanks, reads an
 * optional sign and decimal digits, and falls back to the default on anything else.
 */
#include "core/host.h"

#include <cstdint>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

int ParseSettingInt(const std::string& text, int def) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    bool negative = false;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        negative = text[begin] == '-';
        ++begin;
    }
    // Empty or all-blank text, or a sign with no digits, gives the default.
    if (begin == end) return def;
    // The magnitude must fit a signed 64-bit value.
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    uint64_t magnitude = 0;
    for (size_t i = begin; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') return def;
        const auto digit = static_cast<uint64_t>(text[i] - '0');
        // Rejects a digit before magnitude * 10 + digit could pass the limit, so the sum never
        // wraps.
        if (magnitude > (limit - digit) / 10) return def;
        magnitude = magnitude * 10 + digit;
    }
    const uint64_t bits = negative ? ~magnitude + 1 : magnitude;
    // Keeps the low 32 bits of the two's-complement value: "4294967295" gives -1, and
    // "-2147483648" gives the int minimum.
    return static_cast<int>(static_cast<uint32_t>(bits));
}
