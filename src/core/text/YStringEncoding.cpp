// Conversions to and from bytes, and URL escapes.

#include "core/text/Characters.h"
#include "core/text/Unicode.h"
#include "core/text/YString.h"
#include "core/text/YStringBuilder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdarg>
#include <cstdio>

namespace
{

using namespace unicode;

/// Removes one sequence from the front of `bytes` and returns its code point.
char32_t TakeUtf8(std::string_view& bytes) noexcept
{
    // The caller must pass at least one byte, as the loop in FromUtf8() does. Removing the lead at
    // once makes that loop advance even on malformed input.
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

    // Keeps the payload bits of the lead. For E2 82 AC the length is 3, the mask 0x0F and the code
    // 2, then 0x82, then 0x20AC.
    char32_t code = lead & (0x7Fu >> length);
    for (std::size_t taken = 1; taken < length; ++taken)
    {
        if (bytes.empty() || (bytes.front() & 0xC0) != 0x80)
        {
            // The offending byte stays in `bytes` and starts the next sequence, so C3 41 gives
            // U+FFFD and then "A".
            return kReplacement;
        }
        code = code << 6 | (bytes.front() & 0x3F);
        bytes.remove_prefix(1);
    }
    // The whole sequence is consumed by now, so a rejected one gives a single U+FFFD: ED A0 80
    // decodes to the surrogate 0xD800 and is replaced.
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
            // HexDigit() receives unmasked values, 0x02 and 0x20 for a space, and must use only
            // their low four bits to give "%20".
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
        PutUtf16(TakeUtf8(text), [&](char16_t unit) { builder.Append(unit); });
    }
    // Without this the last batch, up to 254 characters, would be lost.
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
    // The temporary from ToWide() lives until the whole call ends, so PutUtf8() can read it
    // throughout.
    PutUtf8(ToWide(), [&](std::uint8_t byte) { bytes += static_cast<char>(byte); });
    return bytes;
}

YString YString::URLEncode() const
{
    return PercentEscape(*this, IsLetterOrDigit);
}

YString YString::EscapeURLPath() const
{
    // The signed cast makes low bytes from 0x80 up negative, so one test escapes them along with 0
    // to 32. "%" is 37 and stays, which leaves existing escapes alone.
    return PercentEscape(*this, [](char16_t character) { return static_cast<std::int8_t>(character) > ' '; });
}
