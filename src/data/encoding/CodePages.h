#pragma once

#include <array>
#include <string_view>

namespace YEncoding
{

/// A single-byte character set whose lower half is ASCII.
struct CodePage
{
    std::array<const char*, 6> names; ///< the name, its aliases, then nulls
    std::u16string_view upperHalf;    ///< the characters of the bytes 0x80 to 0xFF; U+FFFD where there is none
};

inline constexpr std::size_t kCodePageCount = 28;
extern const std::array<CodePage, kCodePageCount> kCodePages;

} // namespace YEncoding
