/*
 * Reads patterns piece by piece: a caller asks StartsPlaceholder() what stands at a position, then
 * calls the matching reader, which moves the position past what it read.
 */
#include "core/text/Placeholder.h"

#include "core/object/YException.h"

namespace TextPattern
{
namespace
{

constexpr int kNumberLength = 3;
constexpr int kOptionLength = 2;

int ReadNumber(const YString& pattern, int& position, int maxLength)
{
    int consumed = 0;
    const auto number = static_cast<int>(YString::ParseInt(pattern.Mid(position, maxLength), 10, &consumed));
    position += consumed;
    return number;
}

} // namespace

bool StartsPlaceholder(const YString& pattern, int position) noexcept
{
    return pattern[position] == u'{' && pattern[position + 1] != u'{';
}

char16_t ReadCharacter(const YString& pattern, int& position) noexcept
{
    // A brace yields the character after it, so "{{" gives "{". A brace that ends the pattern
    // stands for itself.
    const char16_t character = pattern[position++];
    const bool isEscape = (character == u'{' || character == u'}') && position < pattern.GetLength();
    return isEscape ? pattern[position++] : character;
}

Placeholder ReadPlaceholder(const YString& pattern, int& position)
{
    Placeholder placeholder;
    // The increment steps over the opening brace. Up to three characters are read as the number,
    // so a zero fill needs a separator before it: "{0:05x}" gives number 0, fill "0", width 5 and
    // radix 16, and the colon is skipped as an unknown option.
    placeholder.number = ReadNumber(pattern, ++position, kNumberLength);
    for (;;)
    {
        const char16_t option = static_cast<std::uint8_t>(pattern[position++]);
        switch (option)
        {
        case 0:
            ThrowError("Formatting string ends in an argument specification.");
        // No break is needed above, because ThrowError() does not return.
        case u'}':
            return placeholder;
        case u' ':
        case u'0':
            placeholder.fill = option;
            placeholder.width = ReadNumber(pattern, position, kOptionLength);
            break;
        case u'.':
            placeholder.precision = ReadNumber(pattern, position, kOptionLength);
            break;
        case u'+':
            placeholder.showPlus = true;
            break;
        case u'x':
            placeholder.radix = 16;
            break;
        default:
            break;
        }
    }
}

} // namespace TextPattern
