#pragma once

#include "core/text/YString.h"
#include "data/xml/YAttributeList.h"

#include <cstdint>
#include <limits>
#include <vector>

class YStreamReader;
class YXMLParseState;

/// The markup scanner under XML documents and rich text. It reports tags and text in document order and leaves
/// their nesting to the subclass.
///
/// The dialect: attribute values are in double quotes or are single words; a run of blanks in text reads as one
/// space unless the subclass keeps blanks; the only entities are amp, lt, gt, apos, quot and #10; comments,
/// declarations and processing instructions are skipped. Malformed markup throws YException.
class YMLParser
{
public:
    virtual ~YMLParser() = default;

    /// Scans a whole text. False if it held no markup at all.
    bool Parse(const YString& text);

    /// Scans a stream line by line. An "encoding" in the XML declaration switches the reader's codec.
    bool Parse(YStreamReader& reader);

protected:
    enum class TextBlanks
    {
        Collapse, ///< XML: layout in a file carries no meaning
        Keep,     ///< rich text: two spaces and line feeds are the author's
    };

    explicit YMLParser(TextBlanks blanks = TextBlanks::Collapse) noexcept : blanks_(blanks) {}

    /// How many attributes all tags together may have; one more throws YException. Checked as each is read, so that
    /// one tag cannot gather more.
    void LimitAttributes(std::int32_t count) noexcept { attributeLimit_ = count; }

    /// A start or an end tag; <a/> is reported as both, with the same list. The handler may move the attributes
    /// away. Returning true ends the parse.
    virtual bool OnElement(const YString& name, YAttributeList& attributes, bool closing) = 0;

    /// Character data, never empty and not trimmed, or the content of a CDATA section. Returning true after
    /// character data ends the parse.
    virtual bool OnText(const YString& text) = 0;

private:
    bool Parse(YXMLParseState& state);

    // These return true when a handler has ended the parse.
    bool ParseMarkup(YXMLParseState& state);
    bool ParseStartTag(YXMLParseState& state);
    bool ParseEndTag(YXMLParseState& state);

    void ParseDeclaration(YXMLParseState& state);

    TextBlanks blanks_;
    std::int32_t attributeLimit_ = std::numeric_limits<std::int32_t>::max();
    std::int32_t attributeCount_ = 0;  ///< read so far
    std::vector<YAttribute> gathered_; ///< of the tag being read, in document order
};
