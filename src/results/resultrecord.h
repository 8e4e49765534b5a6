// SPDX-License-Identifier: MIT
// One 16-byte record of the results file, and its little-endian form on disk.
#pragma once

#include <array>
#include <cstdint>

namespace pylko {

// Converts one result between its fields and 16 bytes: the name at 0 to 9, moves at 10 and 11,
// seconds at 12 to 15. Shifts place each number's bytes, so the layout doesn't depend on the
// machine's byte order. The two conversions undo each other and must change together.
struct ResultRecord {
    static constexpr int kNameBytes = 10;
    static constexpr int kSize = 16;
    using Bytes = std::array<std::uint8_t, kSize>;

    std::array<std::uint8_t, kNameBytes> name{};  // code page 932, blank-filled
    std::int16_t moves = 0;                       // 0: an empty slot
    std::int32_t seconds = 0;                     // 0: an empty slot

    Bytes toBytes() const;
    static ResultRecord fromBytes(const Bytes& bytes);

    friend bool operator==(const ResultRecord&, const ResultRecord&) = default;
};

inline ResultRecord::Bytes ResultRecord::toBytes() const {
    Bytes b{};
    for (int i = 0; i < kNameBytes; ++i) {
        b[i] = name[i];
    }
    // Unsigned copies keep the bit pattern of negatives: moves 300 is 0x012C and gives 2C 01, -1
    // gives FF FF.
    const auto m = static_cast<std::uint16_t>(moves);
    const auto s = static_cast<std::uint32_t>(seconds);
    b[10] = static_cast<std::uint8_t>(m & 0xFF);
    b[11] = static_cast<std::uint8_t>(m >> 8);
    for (int i = 0; i < 4; ++i) {
        b[12 + i] = static_cast<std::uint8_t>((s >> (8 * i)) & 0xFF);
    }
    return b;
}

inline ResultRecord ResultRecord::fromBytes(const Bytes& b) {
    ResultRecord r;
    for (int i = 0; i < kNameBytes; ++i) {
        r.name[i] = b[i];
    }
    r.moves = static_cast<std::int16_t>(static_cast<std::uint16_t>(b[10] | (b[11] << 8)));
    std::uint32_t s = 0;
    for (int i = 0; i < 4; ++i) {
        // Widened before the shift, since a byte promotes to signed int and 0x80 shifted by 24
        // would reach its sign bit.
        s |= static_cast<std::uint32_t>(b[12 + i]) << (8 * i);
    }
    r.seconds = static_cast<std::int32_t>(s);
    return r;
}

}  // namespace pylko
