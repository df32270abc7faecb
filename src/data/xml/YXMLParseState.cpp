/*
 * Cuts markup into characters, tokens, names and texts, holding one line of the input at a time.
 * The methods share the line and the position in it, and many start with SkipBlanks, which crosses
 * line ends and stops at a character that is not blank or at the end of the input. Returned views
 * point into the line or the gathered text, so they hold only until a later call changes that
 * buffer.
 */
#include "data/xml/YXMLParseState.h"

#include "core/object/YException.h"
#include "data/encoding/YStreamReader.h"

#include <type_traits>

namespace
{

bool IsBlank(char16_t character)
{
    return character <= u' ';
}

bool IsSpecial(char16_t character)
{
    switch (character)
    {
    case u'<':
    case u'>':
    case u'"':
    case u'/':
    case u'!':
    case u'=':
        return true;
    default:
        return false;
    }
}

[[noreturn]] void ThrowMissingDelimiter()
{
    ThrowInvalidFileContents("No ending delimiter found.");
}

} // namespace

YXMLParseState::YXMLParseState(YStreamReader& reader) : reader_(&reader)
{
    NextLine();
}

template <typename Predicate>
std::u16string_view YXMLParseState::TakeWhile(Predicate belongs)
{
    const std::u16string_view rest = std::u16string_view(line_).substr(position_);
    std::size_t length = 0;
    while (length < rest.size() && belongs(rest[length]))
        ++length;
    position_ += length;
    return rest.substr(0, length);
}

bool YXMLParseState::NextLine()
{
    line_.clear();
    position_ = 0;
    // Once the end is reached, the reader is not asked again; a null reader counts as the end.
    atEnd_ = atEnd_ || !reader_ || !reader_->ReadLine(line_);
    return !atEnd_;
}

bool YXMLParseState::SkipBlanks()
{
    do
    {
        // An empty line is passed as well: position 0 equals its size 0, so the next line is
        // loaded.
        TakeWhile(IsBlank);
    } while (position_ == line_.size() && NextLine());
    return !atEnd_;
}

char16_t YXMLParseState::GetSpecialChar()
{
    // Any other character stays unread and gives the same u'\0' as the end of the input.
    return SkipBlanks() && IsSpecial(line_[position_]) ? line_[position_++] : u'\0';
}

char16_t YXMLParseState::GetNonSpaceChar()
{
    return SkipBlanks() ? line_[position_++] : u'\0';
}

std::u16string_view YXMLParseState::GetToken()
{
    if (!SkipBlanks())
        return {};
    // A special character is shown but not consumed: at "<a" each call returns "<" until
    // GetSpecialChar or GetNonSpaceChar takes it.
    if (IsSpecial(line_[position_]))
        return {&line_[position_], 1};
    return TakeWhile([](char16_t character) { return !IsBlank(character) && !IsSpecial(character); });
}

YString YXMLParseState::GetName()
{
    // Far more than a real document has; the cap keeps one of endless distinct names from doubling its cost.
    constexpr std::size_t kMostNames = 1024;

    const std::u16string_view token = GetToken();
    if (const auto known = names_.find(token); known != names_.end())
        return known->second;
    YString name(token);
    if (names_.size() < kMostNames)
        name.Visit([&](auto characters) {
            if constexpr (std::is_same_v<decltype(characters), std::u16string_view>)
                names_.emplace(characters, name);
        });
    return name;
}

std::u16string_view YXMLParseState::ReadTextUntil(char16_t delimiter)
{
    gathered_.clear();
    while (true)
    {
        // Has to be noted before SkipBlanks moves on. A run of blanks or line ends becomes one
        // space: "a  b" and "c<" on two lines give "a b c" for the delimiter '<'.
        const bool afterBlank = position_ == line_.size() || IsBlank(line_[position_]);
        if (!SkipBlanks())
            return gathered_;
        if (afterBlank)
            gathered_.push_back(u' ');
        if (line_[position_] == delimiter)
            break;
        gathered_ += TakeWhile([=](char16_t character) { return !IsBlank(character) && character != delimiter; });
    }
    ++position_;
    return gathered_;
}

std::u16string_view YXMLParseState::ReadTextKeepingBlanks(char16_t delimiter)
{
    gathered_.clear();
    while (!atEnd_)
    {
        gathered_ += TakeWhile([=](char16_t character) { return character != delimiter; });
        if (position_ < line_.size())
        {
            ++position_;
            break;
        }
        // The break between two lines becomes one '\n', with none added at the end of the input,
        // which ends the text without an exception.
        if (NextLine())
            gathered_.push_back(u'\n');
    }
    return gathered_;
}

std::u16string_view YXMLParseState::ReadUntilChar(char16_t delimiter)
{
    gathered_.clear();
    do
    {
        const std::u16string_view piece = TakeWhile([=](char16_t character) { return character != delimiter; });
        if (position_ < line_.size())
        {
            ++position_;
            // With nothing gathered from earlier lines, the view points straight into the line and
            // no copy is made.
            return gathered_.empty() ? piece : std::u16string_view(gathered_ += piece);
        }
        gathered_ += piece;
    } while (NextLine());
    ThrowMissingDelimiter();
}

std::u16string_view YXMLParseState::ReadUntilString(std::u16string_view delimiter)
{
    gathered_.clear();
    while (SkipBlanks())
    {
        const std::size_t start = position_;
        const std::u16string_view line = line_;
        while (position_ < line.size() && !IsBlank(line[position_]) && !line.substr(position_).starts_with(delimiter))
            ++position_;

        // The space goes in only before a further piece, so with the delimiter "-->" both "a-->"
        // and "a -->" give "a".
        if (!gathered_.empty() && position_ > start)
            gathered_.push_back(u' ');
        gathered_ += line.substr(start, position_ - start);
        if (line.substr(position_).starts_with(delimiter))
        {
            position_ += delimiter.size();
            return gathered_;
        }
    }
    ThrowMissingDelimiter();
}
