#pragma once

#include "core/text/YString.h"

#include <string>
#include <string_view>
#include <unordered_map>

class YStreamReader;

/// Cuts markup into tokens for YMLParser, holding one line at a time.
///
/// Characters up to 32 are blanks, each of < > " / ! = is a token of its own, and all others make up words.
/// A line's end counts as a blank. The views that are returned are good until the next call.
class YXMLParseState
{
public:
    explicit YXMLParseState(std::u16string wholeText) : line_(std::move(wholeText)) {}
    explicit YXMLParseState(YStreamReader& reader);

    /// Null when a whole text is scanned.
    YStreamReader* GetReader() const { return reader_; }

    /// Whether a call has run into the end of the input.
    bool IsAtEnd() const { return atEnd_; }

    /// Skips blanks, then takes a special character. 0 if a word or the end comes instead.
    char16_t GetSpecialChar();

    /// Skips blanks, then takes any character. 0 at the end.
    char16_t GetNonSpaceChar();

    /// Skips blanks, then takes a word. A special character is returned but not taken. Empty at the end.
    std::u16string_view GetToken();

    /// GetToken() as a string. Equal names share their characters, which saves most of the allocations of a
    /// document and keeps its tree small.
    YString GetName();

    /// Takes text and the delimiter after it, or stops at the end. Each run of blanks becomes one space.
    std::u16string_view ReadTextUntil(char16_t delimiter);

    /// Takes text and the delimiter after it, or stops at the end, keeping every blank. Lines are joined by a line
    /// feed.
    std::u16string_view ReadTextKeepingBlanks(char16_t delimiter);

    /// Takes text as it stands, joining lines with nothing between them, and the delimiter. Throws at the end.
    std::u16string_view ReadUntilChar(char16_t delimiter);

    /// Takes words, joined by single spaces, and a delimiter that holds no blank. Throws at the end.
    std::u16string_view ReadUntilString(std::u16string_view delimiter);

private:
    bool NextLine();

    /// False at the end of the input.
    bool SkipBlanks();

    /// The characters from the position on, within the line, for which `belongs` holds.
    template <typename Predicate>
    std::u16string_view TakeWhile(Predicate belongs);

    YStreamReader* reader_ = nullptr;
    std::u16string line_;
    std::size_t position_ = 0;
    bool atEnd_ = false;
    std::u16string gathered_;                                ///< a result that is no mere piece of the line
    std::unordered_map<std::u16string_view, YString> names_; ///< each key views the characters of its value
};
