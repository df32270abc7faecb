#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/// The arithmetic of UTF-16 and UTF-8 that strings and text codecs share.
namespace unicode
{

inline constexpr char32_t kFirstHighSurrogate = 0xD800;
inline constexpr char32_t kFirstLowSurrogate = 0xDC00;
inline constexpr char32_t kSurrogateRange = 0x400;
inline constexpr char32_t kFirstSupplementary = 0x10000;
inline constexpr char32_t kLastCodePoint = 0x10FFFF;
inline constexpr char16_t kReplacement = 0xFFFD;

/// The lowest code point that needs 1, 2, 3 and 4 bytes.
inline constexpr std::array<char32_t, 4> kUtf8Thresholds = {0, 0x80, 0x800, kFirstSupplementary};

constexpr bool IsHighSurrogate(char32_t unit) noexcept
{
    return unit - kFirstHighSurrogate < kSurrogateRange;
}

constexpr bool IsLowSurrogate(char32_t unit) noexcept
{
    return unit - kFirstLowSurrogate < kSurrogateRange;
}

constexpr char32_t JoinSurrogates(char32_t high, char32_t low) noexcept
{
    return kFirstSupplementary + (high - kFirstHighSurrogate) * kSurrogateRange + (low - kFirstLowSurrogate);
}

/// These private-use code points are encoded as the single bytes 0x01..0xFF.
constexpr bool StandsForRawByte(char32_t code) noexcept
{
    return code >= 0x10FE01 && code <= 0x10FEFF;
}

/// Calls `put` with the one or two code units of a code point.
template <typename Put>
void PutUtf16(char32_t code, Put put)
{
    if (code < kFirstSupplementary)
    {
        put(static_cast<char16_t>(code));
        return;
    }
    put(static_cast<char16_t>(kFirstHighSurrogate + (code - kFirstSupplementary) / kSurrogateRange));
    put(static_cast<char16_t>(kFirstLowSurrogate + code % kSurrogateRange));
}

/// Calls `put` with each byte of a code point.
template <typename Put>
void PutUtf8(char32_t code, Put put)
{
    if (code < kUtf8Thresholds[1] || StandsForRawByte(code))
    {
        put(static_cast<std::uint8_t>(code));
        return;
    }
    constexpr std::array<char32_t, 4> kLeadMarks = {0, 0xC0, 0xE0, 0xF0};
    std::size_t following = code < kUtf8Thresholds[2] ? 1 : code < kUtf8Thresholds[3] ? 2 : 3;
    put(static_cast<std::uint8_t>(kLeadMarks[following] | code >> (6 * following)));
    while (following-- > 0)
    {
        put(static_cast<std::uint8_t>(0x80 | ((code >> (6 * following)) & 0x3F)));
    }
}

/// Calls `put` with each byte of a text. Unpaired surrogates are dropped, a high one with the unit after it.
template <typename Put>
void PutUtf8(std::u16string_view text, Put put)
{
    for (std::size_t index = 0; index < text.size(); ++index)
    {
        const char32_t unit = text[index];
        if (unit < kUtf8Thresholds[1])
        {
            put(static_cast<std::uint8_t>(unit));
        }
        else if (IsHighSurrogate(unit))
        {
            if (++index < text.size() && IsLowSurrogate(text[index]))
            {
                PutUtf8(JoinSurrogates(unit, text[index]), put);
            }
        }
        else if (!IsLowSurrogate(unit))
        {
            PutUtf8(unit, put);
        }
    }
}

} // namespace unicode
