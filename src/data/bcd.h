#pragma once
// Packed decimal as the player file stores it: one byte holds 0..99 as two
// decimal digits, tens in the high four bits.

#include <cstdint>

// Any byte decodes, valid decimal or not: 0xFF gives 165.
constexpr uint32_t DecodeBcd(uint8_t b) {
    return ((b & 15u) + (b >> 4) * 10u) & 255u;
}

// Keeps only the low byte of the value first, as the file format always has:
// values above 99 do not survive.
constexpr uint8_t EncodeBcd(uint32_t v) {
    const uint32_t w = v & 255u;
    return static_cast<uint8_t>((w % 10u) + (w / 10u) * 16u);
}

// A pair of bytes for 0..9999: hundreds first.
constexpr uint32_t DecodeBcdPair(uint8_t high, uint8_t low) {
    return DecodeBcd(high) * 100u + DecodeBcd(low);
}
