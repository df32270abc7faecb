/*
 * Feeds markup to the parser and compares the handler calls, noted by Recorder as one string, with
 * what is expected. The parser reports elements and text in document order and leaves it to the
 * handlers to build anything. A handler that returns true asks it to stop, which Recorder does at
 * the word "stop". Malformed input has to end in an exception with a fixed prefix and a reason.
 */
#include "data/xml/YMLParser.h"

#include "data/xml/Entities.h"

#include "support/ExpectError.h"

namespace
{

/// Notes the handlers' calls: (tag attributes), (/tag) and [text].
struct Recorder final : YMLParser
{
    bool OnElement(const YString& name, YAttributeList& attributes, bool closing) override
    {
        calls += (closing ? "(/" : "(") + name;
        for (const YAttribute& attribute : attributes)
            calls += " " + attribute.name + "=" + attribute.value;
        calls += ")";
        return name == "stop";
    }

    bool OnText(const YString& text) override
    {
        calls += "[" + text + "]";
        return text == "stop";
    }

    YString calls;
};

} // namespace

TEST(YMLParser, ReportsTheDialectInDocumentOrder)
{
    // An element closed in its own tag is reported twice, with its attributes both times.
    // Attributes arrive sorted, capitals first, and apostrophes are part of the value, as only
    // quotes delimit. Entities are decoded once, so &amp;lt; gives &lt;, and unknown ones stay as
    // they are. In CDATA blanks are merged but entities are left alone, and a stop asked for there
    // has no effect: the text after it is still reported.
    const std::pair<const char*, const char*> cases[] = {
        {"<a x=1>hi<b y=2/></a>", "(a x=1)[hi](b y=2)(/b y=2)(/a)"},
        {"< a >  one\n   two  </ a > end  ", "(a)[ one two ](/a)[ end]"},
        {"<a d = e b='c' B=\" x\n>\" f=\"\">", "(a B= x\n> b='c' d=e f=)"},
        {"<a v=&lt;>&amp;lt; &LT; &#10;&#13; &nbsp; & &Amp", "(a v=<)[&lt; < \n&#13; &nbsp; & &]"},
        {"<![CDATA[ a  <b> &lt; ]]><![cdata[]]><![other[x]]>", "[a <b> &lt;]"},
        {"<!-- <a> --><!DOCTYPE y><?xml encoding=\"unknown\"?><?x?><>t", "[t]"},
        {"<stop><a>", "(stop)"},
        {"<![CDATA[stop]]>stop<a>", "[stop][stop]"},
    };
    for (const auto& [markup, calls] : cases)
    {
        Recorder recorder;
        EXPECT_TRUE(recorder.Parse(markup)) << markup;
        EXPECT_EQ(recorder.calls, calls) << markup;
    }

    Recorder recorder;
    // Text without any markup is still reported, but the result is false.
    EXPECT_FALSE(recorder.Parse("only text"));
    EXPECT_EQ(recorder.calls, "[only text]");
}

TEST(YMLParser, SaysWhatIsMalformed)
{
    // A missing end is reported by where it happens: inside a tag as a bad attribute, inside a
    // quoted value, comment, CDATA or DOCTYPE as a missing delimiter. A comment closes only at an
    // unbroken "-->".
    const std::pair<const char*, YString> cases[] = {
        {"< ", "No element name found."},
        {"</a b>", "Invalid closing element syntax."},
        {"<a/b>", "Invalid element finishing sequence."},
        {"<a =>", "Special character found where attribute expected."},
        {"<a b c>", "Invalid character found where attribute expected."},
        {"<a b=c", "Invalid character found where attribute expected."},
        {"<?a ? b>", "Invalid special element sequence."},
        {"<a b=\"c>", "No ending delimiter found."},
        {"<!-- x -- >", "No ending delimiter found."},
        {"<![CDATA[x", "No ending delimiter found."},
        {"<!DOCTYPE", "No ending delimiter found."},
    };
    for (const auto& row : cases)
        EXPECT_ERROR(Recorder().Parse(row.first), "Invalid file contents. " + row.second, InvalidData) << row.first;
}

TEST(YMLParser, ReadsEncodedTextBackAsItWas)
{
    const YString name = "Bass & <Drums> \"live\"\n'take'";
    // The line break must be encoded, since the parser merges raw blanks and line breaks in text
    // into one space.
    const YString encoded = markup::EncodeEntities(name);
    EXPECT_EQ(encoded, "Bass &amp; &lt;Drums&gt; &quot;live&quot;&#10;&apos;take&apos;");
    Recorder recorder;
    recorder.Parse(encoded);
    EXPECT_EQ(recorder.calls, "[" + name + "]");
}
