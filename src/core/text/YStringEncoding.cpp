// Conversions to and from bytes, and URL escapes.

#include "core/text/Characters.h"
#include "core/text/YString.h"
#include "core/text/YStringBuilder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdarg>
#include <cstdio>

namespace
{

constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kSurrogateRange = 0x400;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kReplacement = 0xFFFD;

/// These private-use code points stand for the single bytes 0x01..0xFF.
constexpr char32_t kFirstRawByte = 0x10FE01;
constexpr char32_t kLastRawByte = 0x10FEFF;

/// The lowest code point that needs 1, 2, 3 and 4 bytes.
constexpr std::array<char32_t, 4> kUtf8Thresholds = {0, 0x80, 0x800, kFirstSupplementary};

bool IsHighSurrogate(char32_t unit) noexcept
{
    return unit - kFirstHighSurrogate < kSurrogateRange;
}

bool IsLowSurrogate(char32_t unit) noexcept
{
    return unit - kFirstLowSurrogate < kSurrogateRange;
}

void AppendUtf8(std::string& bytes, char32_t code)
{
    if (code < kUtf8Thresholds[1] || (code >= kFirstRawByte && code <= kLastRawByte))
    {
        bytes += static_cast<char>(code);
        return;
    }
    constexpr std::array<char32_t, 4> kLeadMarks = {0, 0xC0, 0xE0, 0xF0};
    std::size_t following = code < kUtf8Thresholds[2] ? 1 : code < kUtf8Thresholds[3] ? 2 : 3;
    bytes += static_cast<char>(kLeadMarks[following] | code >> (6 * following));
    while (following-- > 0)
    {
        bytes += static_cast<char>(0x80 | ((code >> (6 * following)) & 0x3F));
    }
}

/// Removes one sequence from the front of `bytes` and returns its code point.
char32_t TakeUtf8(std::string_view& bytes) noexcept
{
    const auto lead = static_cast<unsigned char>(bytes.front());
    bytes.remove_prefix(1);
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    if (length == 0)
    {
        return lead;
    }
    if (length == 1 || length > kUtf8Thresholds.size())
    {
        return kReplacement;
    }

    char32_t code = lead & (0x7Fu >> length);
    for (std::size_t taken = 1; taken < length; ++taken)
    {
        if (bytes.empty() || (bytes.front() & 0xC0) != 0x80)
        {
            return kReplacement;
        }
        code = code << 6 | (bytes.front() & 0x3F);
        bytes.remove_prefix(1);
    }
    const bool isOverlong = code < kUtf8Thresholds[length - 1];
    return isOverlong || code > kLastCodePoint || IsHighSurrogate(code) || IsLowSurrogate(code) ? kReplacement : code;
}

template <typename Predicate>
YString PercentEscape(const YString& text, Predicate isKept)
{
    YString escaped;
    for (const char16_t character : text)
    {
        if (isKept(character))
        {
            escaped += character;
        }
        else
        {
            escaped.Append(u'%').Append(WidenChar(HexDigit(character >> 4u))).Append(WidenChar(HexDigit(character)));
        }
    }
    return escaped;
}

} // namespace

YString YString::FromUtf8(std::string_view text)
{
    YString result;
    YStringBuilder builder(result);
    while (!text.empty())
    {
        const char32_t code = TakeUtf8(text);
        if (code < kFirstSupplementary)
        {
            builder.Append(static_cast<char16_t>(code));
        }
        else
        {
            builder.Append(static_cast<char16_t>(kFirstHighSurrogate + (code - kFirstSupplementary) / kSurrogateRange));
            builder.Append(static_cast<char16_t>(kFirstLowSurrogate + code % kSurrogateRange));
        }
    }
    builder.Flush();
    return result;
}

YString YString::Format(const char* format, ...)
{
    std::array<char, 8192> buffer{};
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    va_end(arguments);
    return FromNarrow(buffer.data());
}

std::string YString::ToNarrow() const
{
    std::string bytes(static_cast<std::size_t>(length_), '\0');
    std::ranges::transform(*this, bytes.begin(),
                           [](char16_t character) { return static_cast<char>(FoldAccent(character)); });
    return bytes;
}

std::u16string YString::ToWide() const
{
    std::u16string text(static_cast<std::size_t>(length_), u'\0');
    std::ranges::copy(*this, text.begin());
    return text;
}

std::string YString::ToUtf8() const
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(length_));
    for (int index = 0; index < length_; ++index)
    {
        const char32_t unit = CharAt(index);
        if (IsHighSurrogate(unit))
        {
            const char32_t low = (*this)[++index];
            if (IsLowSurrogate(low))
            {
                AppendUtf8(bytes, kFirstSupplementary + (unit - kFirstHighSurrogate) * kSurrogateRange +
                                      (low - kFirstLowSurrogate));
            }
        }
        else if (!IsLowSurrogate(unit))
        {
            AppendUtf8(bytes, unit);
        }
    }
    return bytes;
}

YString YString::URLEncode() const
{
    return PercentEscape(*this, IsLetterOrDigit);
}

YString YString::EscapeURLPath() const
{
    return PercentEscape(*this, [](char16_t character) { return static_cast<std::int8_t>(character) > ' '; });
}
