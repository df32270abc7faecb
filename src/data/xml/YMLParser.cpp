/*
 * Splits markup into text and tags in one forward pass and hands them to the subclass through
 * OnText() and OnElement(). Parse() alternates between the text up to the next < and the markup
 * behind it, which ParseMarkup() tells apart by its first character. All steps read from one
 * shared YXMLParseState, so the order of the reads is the grammar. A true from a handler travels
 * back through the return values to stop the loop, except after a CDATA section.
 */
#include "data/xml/YMLParser.h"

#include "core/object/YException.h"
#include "data/encoding/YStreamReader.h"
#include "data/xml/Entities.h"
#include "data/xml/YXMLParseState.h"

#include <algorithm>
#include <iterator>

namespace
{

enum class TagEnd
{
    Open,       ///< >
    Empty,      ///< />
    Instruction ///< ?>
};

void Expect(YXMLParseState& state, char16_t special, const YString& otherwise)
{
    if (state.GetSpecialChar() != special)
        ThrowInvalidFileContents(otherwise);
}

/// Reads the rest of a start tag, after its name, and counts its attributes against the limit.
TagEnd ReadAttributes(YXMLParseState& state, std::vector<YAttribute>& attributes, std::int32_t limit,
                      std::int32_t& count)
{
    while (true)
    {
        const char16_t special = state.GetSpecialChar();
        if (special == u'>')
            return TagEnd::Open;
        if (special == u'/')
        {
            Expect(state, u'>', "Invalid element finishing sequence.");
            return TagEnd::Empty;
        }
        if (special != u'\0')
            ThrowInvalidFileContents("Special character found where attribute expected.");

        // A question mark reads as part of a name, so the end of <?xml ... ?> turns up here as an
        // attribute named "?".
        YString name = state.GetName();
        if (name == "?")
        {
            Expect(state, u'>', "Invalid special element sequence.");
            return TagEnd::Instruction;
        }

        Expect(state, u'=', "Invalid character found where attribute expected.");
        // Counted before the value is read: with a limit of 2, the third attribute throws at its
        // equals sign. The count runs on from tag to tag.
        if (++count > limit)
            ThrowError(YErrorCode::InvalidData, "The document holds more than {0} attributes.", limit);
        // The test also takes the opening quote, so the read that follows starts at the value
        // itself.
        const bool quoted = state.GetSpecialChar() == u'"';
        attributes.push_back(
            {std::move(name), markup::DecodeEntities(quoted ? state.ReadUntilChar(u'"') : state.GetToken())});
    }
}

void ApplyEncoding(YXMLParseState& state, const YAttributeList& attributes)
{
    const auto isEncoding = [](const YAttribute& attribute) { return attribute.name.EqualsNoCase("encoding"); };
    const auto encoding = std::ranges::find_if(attributes, isEncoding);
    // A state may have no reader, and then there is no codec to switch.
    if (encoding != attributes.end() && state.GetReader())
        state.GetReader()->SetCodec(YEncoding::GetCodec(encoding->value));
}

} // namespace

bool YMLParser::Parse(const YString& text)
{
    YXMLParseState state(text.ToWide());
    return Parse(state);
}

bool YMLParser::Parse(YStreamReader& reader)
{
    YXMLParseState state(reader);
    return Parse(state);
}

bool YMLParser::Parse(YXMLParseState& state)
{
    // The flag turns true only after a first piece of markup, so "abc" alone gives false. Text is
    // reported before the check for the end, so that what follows the last tag still gets out.
    for (bool foundMarkup = false;; foundMarkup = true)
    {
        // The space between two tags is so common that it is worth handing out as a literal.
        const std::u16string_view text =
            blanks_ == TextBlanks::Keep ? state.ReadTextKeepingBlanks(u'<') : state.ReadTextUntil(u'<');
        if (!text.empty() && OnText(text == u" " ? YString(" ") : markup::DecodeEntities(text)))
            return foundMarkup;
        if (state.IsAtEnd())
            return foundMarkup;
        if (ParseMarkup(state))
            return true;
    }
}

bool YMLParser::ParseMarkup(YXMLParseState& state)
{
    switch (state.GetSpecialChar())
    {
    case u'\0':
        return ParseStartTag(state);
    case u'/':
        return ParseEndTag(state);
    case u'!':
        ParseDeclaration(state);
        return false;
    default:
        return false;
    }
}

bool YMLParser::ParseStartTag(YXMLParseState& state)
{
    const YString name = state.GetName();
    if (name.IsEmpty())
        ThrowInvalidFileContents("No element name found.");

    // Gathered where the room of earlier tags is still at hand, then given a list of their own that fits them.
    gathered_.clear();
    const TagEnd end = ReadAttributes(state, gathered_, attributeLimit_, attributeCount_);
    YAttributeList attributes(
        std::vector<YAttribute>(std::make_move_iterator(gathered_.begin()), std::make_move_iterator(gathered_.end())));

    // For <a/> this is the first of two calls; the next return makes the closing one. A handler
    // that moves the attributes away here finds the list emptied there.
    if (end == TagEnd::Empty && OnElement(name, attributes, false))
        return true;
    if (name[0] != u'?')
        return OnElement(name, attributes, end != TagEnd::Open);

    ApplyEncoding(state, attributes);
    return false;
}

bool YMLParser::ParseEndTag(YXMLParseState& state)
{
    const YString name = state.GetName();
    Expect(state, u'>', "Invalid closing element syntax.");
    // OnElement() takes a list that it may change, so even an end tag needs one to pass.
    YAttributeList none;
    return OnElement(name, none, true);
}

void YMLParser::ParseDeclaration(YXMLParseState& state)
{
    const char16_t kind = state.GetNonSpaceChar();
    if (kind == u'-')
        state.ReadUntilString(u"-->");
    else if (kind != u'[')
        state.ReadUntilChar(u'>');
    else
    {
        // In <![CDATA[a<b]]> the keyword is CDATA and the content a<b, which goes out without
        // decoding entities. A section with another keyword is read to its end and dropped.
        const YString keyword(state.ReadTextUntil(u'['));
        const YString content(state.ReadUntilString(u"]]>"));
        if (keyword.EqualsNoCase("CDATA") && !content.IsEmpty())
            OnText(content);
    }
}
