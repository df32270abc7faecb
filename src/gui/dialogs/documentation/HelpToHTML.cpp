/*
 * Turns help markup into ASCII HTML, and plain text likewise. ConvertSTMLToHTML() cuts the markup
 * after each ">", so that a piece holds at most one tag, at its end. ConvertTag() looks that tag
 * up in two tables, and EscapeKeepingEntities() handles the text around it and any tag that is not
 * in them.
 */
#include "gui/dialogs/documentation/HelpToHTML.h"

#include "core/text/Unicode.h"

#include <optional>

namespace
{
/// Each becomes a span of that class.
constexpr const char* kSpanElements[] = {"name",      "shortcut", "shortcutnop", "control", "value", "range",
                                         "reference", "symbol",   "example",     "cred",    "cblue", "cgreen"};

// `start` and `end` replace the opening and the closing tag as they stand; an empty one makes the
// tag vanish.
struct Element
{
    const char* name;
    const char* start;
    const char* end;
};

constexpr Element kOtherElements[] = {
    {"p", "<br />", ""},     {"p/", "<br />", ""},    {"l1", "<h2>", "</h2>"},
    {"l2", "<h1>", "</h1>"}, {"l3", "<h1>", "</h1>"}, {"b", "<b>", "</b>"},
    {"i", "<i>", "</i>"},    {"li", "<li>", "</li>"}, {"normal", "", ""},
};

/// `tag` is what stands between the angle brackets.
std::optional<YString> ConvertTag(const YString& tag)
{
    const bool isEnd = tag.StartsWith("/");
    // "/B" gives the name "b" and so "</b>". A tag with attributes matches no name, as the whole
    // rest is compared.
    const YString name = tag.Mid(isEnd ? 1 : 0).ToLower();
    for (const char* element : kSpanElements)
    {
        if (name == element)
            return isEnd ? YString("</span>") : "<span class=\"" + name + "\">";
    }
    for (const Element& element : kOtherElements)
    {
        if (name == element.name)
            return isEnd ? element.end : element.start;
    }
    // Differs from an empty text, which drops a known tag: here the caller shows the tag as text.
    return std::nullopt;
}

/// Leaves ampersands alone: the entities of STML are those of HTML, and none of them can start a tag.
YString EscapeKeepingEntities(const YString& text)
{
    YString html;
    for (int index = 0; index < text.GetLength(); ++index)
    {
        char32_t character = text[index];
        // A surrogate pair must become one reference: D83D DE00 gives "&#128512;". The index then
        // skips the second half.
        if (unicode::IsHighSurrogate(character) && unicode::IsLowSurrogate(text[index + 1]))
            character = unicode::JoinSurrogates(character, text[++index]);

        if (character == U'<')
            html += "&lt;";
        else if (character == U'>')
            html += "&gt;";
        else if (character > U'~')
            html += "&#" + YString::FromUInt(character) + u';';
        else
            html += static_cast<char16_t>(character);
    }
    return html;
}
} // namespace

YString ConvertSTMLToHTML(const YString& markup, const IconWriter& writeIcon)
{
    YString html;
    int done = 0;
    for (int end = markup.Find(u'>'); end >= 0; end = markup.Find(u'>', done))
    {
        // The last "<" before the ">" starts the tag; earlier ones are text.
        const YString piece = markup.Mid(done, end + 1 - done);
        const int start = piece.ReverseFind(u'<');
        // In "a < b <b>" the start is 6 and the length 9, so the tag is the one character at 7.
        // Without a "<" the start is -1, and the checks below ignore the tag.
        const YString tag = piece.Mid(start + 1, piece.GetLength() - start - 2);
        done = end + 1;

        std::optional<YString> converted;
        // Icon tags carry attributes, so only their beginning is compared and the rest is dropped.
        if (start >= 0 && tag.StartsWithNoCase("img icon"))
            converted = writeIcon ? writeIcon() : YString("the");
        else if (start >= 0)
            converted = ConvertTag(tag);
        html += converted ? EscapeKeepingEntities(piece.Left(start)) + *converted : EscapeKeepingEntities(piece);
    }
    return html + EscapeKeepingEntities(markup.Mid(done));
}

YString EscapeHTML(const YString& text)
{
    YString withEntities = text;
    // Has to come first, as the escaping below leaves ampersands alone and adds its own.
    withEntities.ReplaceChar(u'&', "&amp;");
    return EscapeKeepingEntities(withEntities);
}

YString FindDisplayName(const YString& markup)
{
    const YString startTag = "<name>";
    const int start = markup.FindNoCase(startTag);
    const int end = markup.FindNoCase("</name>");
    // Both searches begin at the front, so an end tag ahead of the start tag gives the empty text
    // too.
    if (start < 0 || end < start)
        return {};
    // "<name>Gain</name>" has its end tag at 10, which leaves 10 - 0 - 6 = 4 characters.
    return markup.Mid(start + startTag.GetLength(), end - start - startTag.GetLength());
}
