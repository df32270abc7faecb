/*
 * Matches a text against a pattern during construction, then hands the captured pieces out one per
 * read. The match walks pattern and text with a position each, and files every capture under its
 * placeholder's number. The reads share `readIndex_` and `count_`, so their order matters, and a
 * failed narrow read affects those that follow.
 */
#include "core/text/YStringScanner.h"

#include "core/text/Characters.h"

#include <algorithm>

namespace
{

void SkipWhiteSpace(const YString& text, int& position) noexcept
{
    while (position < text.GetLength() && IsWhiteSpace(text[position]))
    {
        ++position;
    }
}

/// Where a capture from `start` ends, given the pattern character after its placeholder.
int FindCaptureEnd(const YString& text, int start, char16_t delimiter) noexcept
{
    int end = start;
    // Stops on the delimiter without passing it, because the main loop still has to match it:
    // "{0}:{1}" on "12:30" ends the first capture at index 2.
    while (end < text.GetLength() && !(IsWhiteSpace(delimiter) ? IsWhiteSpace(text[end]) : text[end] == delimiter))
    {
        ++end;
    }
    return end;
}

} // namespace

YStringScanner::YStringScanner(const YString& pattern, const YString& text)
{
    int inPattern = 0;
    int inText = 0;
    // A text that runs out leaves the remaining placeholders uncounted: "{0}:{1}" on "12:" gives a
    // count of 1.
    while (pattern[inPattern] != 0 && text[inText] != 0)
    {
        if (TextPattern::StartsPlaceholder(pattern, inPattern))
        {
            const TextPattern::Placeholder placeholder = TextPattern::ReadPlaceholder(pattern, inPattern);
            // ReadPlaceholder() has already moved `inPattern` on, so this is the character after
            // the placeholder.
            const int end = FindCaptureEnd(text, inText, pattern[inPattern]);
            if (placeholder.HasValidNumber())
            {
                // Filed by number, not by place: "{1} {0}" on "a b" makes "b" the first capture to
                // be read.
                captures_[static_cast<std::size_t>(placeholder.number)] = {text.Mid(inText, end - inText),
                                                                           placeholder.radix};
                // The cap keeps TakeCapture() inside the array when a pattern repeats numbers.
                count_ = std::min(count_ + 1, TextPattern::kMaxArguments);
            }
            inText = end;
            continue;
        }

        const char16_t expected = TextPattern::ReadCharacter(pattern, inPattern);
        // Any run of white space matches any other, whatever its length or kind. ReadCharacter()
        // has passed the pattern's first one, so the rest of both runs is skipped.
        if (IsWhiteSpace(expected) && IsWhiteSpace(text[inText]))
        {
            SkipWhiteSpace(pattern, inPattern);
            SkipWhiteSpace(text, inText);
        }
        else if (text[inText++] != expected)
        {
            return;
        }
    }
}

const YStringScanner::Capture* YStringScanner::TakeCapture() noexcept
{
    // Null tells the reads to leave their target as it is.
    return readIndex_ < count_ ? &captures_[static_cast<std::size_t>(readIndex_++)] : nullptr;
}

template <typename Integer>
YStringScanner& YStringScanner::ReadNarrowInteger(Integer& value)
{
    if (const Capture* capture = TakeCapture())
    {
        int consumed = 0;
        value = static_cast<Integer>(YString::ParseInt(capture->text, capture->radix, &consumed));
        if (consumed == 0)
        {
            // Steps back to the failed capture and ends the count there. If the second of three
            // fails, both members become 1, and later reads find nothing.
            count_ = --readIndex_;
        }
    }
    return *this;
}

YStringScanner& YStringScanner::ReadInt64(std::int64_t& value)
{
    if (const Capture* capture = TakeCapture())
    {
        value = YString::ParseInt(capture->text, capture->radix);
    }
    return *this;
}

YStringScanner& YStringScanner::ReadDouble(double& value)
{
    if (const Capture* capture = TakeCapture())
    {
        value = YString::ParseDouble(capture->text);
    }
    return *this;
}

YStringScanner& YStringScanner::ReadFloat(float& value)
{
    if (const Capture* capture = TakeCapture())
    {
        value = static_cast<float>(YString::ParseDouble(capture->text));
    }
    return *this;
}

YStringScanner& YStringScanner::ReadInt(std::int32_t& value)
{
    return ReadNarrowInteger(value);
}

YStringScanner& YStringScanner::ReadU16(std::uint16_t& value)
{
    return ReadNarrowInteger(value);
}

YStringScanner& YStringScanner::ReadU8(std::uint8_t& value)
{
    return ReadNarrowInteger(value);
}

YStringScanner& YStringScanner::ReadText(YString& value)
{
    if (const Capture* capture = TakeCapture())
    {
        value = capture->text;
    }
    return *this;
}
