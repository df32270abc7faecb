#include "core/diagnostics/SystemError.h"

namespace
{
bool IsDigit(char16_t character) noexcept
{
    return character >= u'0' && character <= u'9';
}

/// What the escape "%c" stands for, where c is not a digit; nothing for one that means nothing.
std::optional<YString> Unescape(char16_t character)
{
    switch (character)
    {
    case u'n':
        return YString("\r\n");
    case u'r':
        return YString("\r");
    case u't':
        return YString("\t");
    case u'b':
        return YString(" ");
    case u'%':
    case u'.':
    case u'!':
        return YString(std::u16string(1, character));
    default:
        return std::nullopt;
    }
}
} // namespace

std::optional<YString> FillSystemMessage(const YString& message, const YString& subject)
{
    const std::u16string text = message.ToWide();
    std::u16string filled;
    for (std::size_t index = 0; index < text.size(); ++index)
    {
        const char16_t character = text[index];
        if (character != u'%' || index + 1 == text.size())
        {
            filled += character;
            continue;
        }

        const char16_t next = text[++index];
        if (next == u'0')
            break; // the end of the message, without its line break
        if (!IsDigit(next))
        {
            const std::optional<YString> escaped = Unescape(next);
            filled += escaped ? escaped->ToWide() : std::u16string{u'%', next};
            continue;
        }

        // An insert: a number of one or two digits, maybe with a format between exclamation marks.
        const bool isFirst = next == u'1' && (index + 1 == text.size() || !IsDigit(text[index + 1]));
        if (!isFirst || subject.IsEmpty())
            return std::nullopt;
        if (index + 1 < text.size() && text[index + 1] == u'!')
        {
            const std::size_t end = text.find(u'!', index + 2);
            index = end == std::u16string::npos ? text.size() : end;
        }
        filled += subject.ToWide();
    }
    return YString(filled);
}

YString DescribeSystemError(std::uint32_t code)
{
    return FormatText("System error {0}.", code);
}
