/*
 * Tests loading and saving of XML item trees, plain and compressed. Loading finds out which form
 * the stream holds, counts bytes, elements, attributes, depth and memory against limits, and
 * builds the tree; saving writes one of two layouts, and a check made before saving must agree
 * with what loading would refuse. Trees are compared through XmlText(), and exact bytes through
 * Saved(). Further tests cover damaged input, other encodings and binary data kept as hexadecimal
 * digits.
 */
#include "XmlText.h"
#include "data/streams/ScriptedStream.h"
#include "data/streams/YZLibStream.h"
#include "data/xml/YXMLBudget.h"
#include "support/ExpectError.h"
#include "support/data/CompressedRepetition.h"

#include <functional>

namespace
{

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// Saving goes to a stream that just collects bytes, so the result includes the declaration and any
// byte order mark.
std::string Saved(const YXMLItem& item, YXMLLayout layout)
{
    ScriptedStream stream;
    item.Save(stream, layout);
    return stream.bytes;
}

std::string SavedCompressed(const YXMLItem& item)
{
    ScriptedStream stream;
    item.SaveCompressed(stream);
    return stream.bytes;
}

/// The bytes as they are, through zlib.
std::string Compressed(const std::string& bytes)
{
    ScriptedStream stream;
    YZLibStream deflater(stream, YZLibStream::Mode::Compress);
    deflater.WriteBytes(bytes);
    deflater.Terminate();
    return stream.bytes;
}

std::string Repeated(const std::string& text, int count)
{
    std::string result;
    while (count-- > 0)
        result += text;
    return result;
}

} // namespace

TEST(YXMLLoading, BuildsTrees)
{
    // A byte order mark is skipped, end tags match in either case and attributes come out sorted.
    // Text around children is joined and put before them. A raw line break in a value is dropped,
    // while &#10; survives. By default loading ends with the root element and accepts a document
    // that is cut off. A declared encoding applies only from the line after the declaration: E8
    // becomes U+010D there, but C3 A9 on the same line is still read as UTF-8.
    const std::pair<std::string, const char*> cases[] = {
        {"\xEF\xBB\xBF" + kDeclaration + "  <r\r\nb=2\na=\"1\"><x/></R>", "<r a='1' b='2'><x/></r>"},
        {"<a> x <b/> y\n z <![CDATA[<\nc>]]></a>", "<a>x y z &lt; c&gt;<b/></a>"},
        {"<a v=\"ab\ncd&#10;\"/>", "<a v='abcd&#10;'/>"},
        {"<a/><b/> <<< never read", "<a/>"},
        {"<a><b>cut off", "<a><b>cut off</b></a>"},
        {"<?xml encoding=\"latin2\"?>\n<a>\xE8</a>", "<a>\xC4\x8D</a>"},
        {"<?xml encoding=\"latin2\"?><a>\xC3\xA9</a>", "<a>\xC3\xA9</a>"},
    };
    for (const auto& [document, tree] : cases)
        EXPECT_EQ(XmlText(ParseXml(document)), tree);
}

TEST(YXMLLoading, RefusesBadDocuments)
{
    const char* const mismatch = "Invalid file contents. Invalid closing element name.";
    EXPECT_ERROR(ParseXml("<a>1</b>"), mismatch, InvalidData);
    EXPECT_ERROR(ParseXml("</a>"), mismatch, InvalidData);
    EXPECT_ERROR(ParseXml("x<a/>"), "Text outside of any element.", General);
    EXPECT_ERROR(ParseXml(kDeclaration), "The XML does not contain any elements.", General);
    EXPECT_ERROR(ParseXml("<?xml encoding=\"x\"?>"), "No codec found for encoding x.", General);
    // The depth is checked while the tree grows, so 100000 open tags fail at the limit instead of
    // building a tree that deep.
    EXPECT_ERROR(ParseXml(Repeated("<a>", 100000)), "The document is nested more than 512 levels deep.", InvalidData);

    // The root stands at depth 0, so one element more than kMaxDepth is still allowed. Copying and
    // saving must cope with a tree this deep as well.
    const YXMLItem deepest = ParseXml(Repeated("<a>", YXMLItem::kMaxDepth + 1));
    EXPECT_EQ(XmlText(YXMLItem(deepest)), XmlText(deepest));
}

TEST(YXMLLoading, BlankInputLeavesAnEmptyItem)
{
    YXMLItem item = ParseXml("<a b=1>text<c/></a>");
    ScriptedStream blank(" \n\t");
    // Blank input is no error, but it clears the attributes, text and children and leaves only the
    // name.
    EXPECT_FALSE(item.LoadFromStream(blank));
    EXPECT_EQ(XmlText(item), "<a/>");
}

TEST(YXMLLoading, SubItemStopsAtItsOwnEndTag)
{
    YXMLItem root("root");
    ScriptedStream stream("<a/><b/>");
    // The sub-item takes over the name from the stream, "old" becoming "a". Reading ends with that
    // element, so <b/> does not turn up as a sibling.
    root.AddSubItem("old").LoadFromStream(stream);
    EXPECT_EQ(XmlText(root), "<root><a/></root>");
}

TEST(YXMLLoading, ReadsBothFormsFromTheStreamsPosition)
{
    const YXMLItem original = ParseXml("<a v=1><b>text</b></a>");
    for (const std::string& document : {SavedCompressed(original), Saved(original, YXMLLayout::Indented)})
    {
        YMemoryStream stream;
        // The document starts at position 4. Recognising its form must look at the bytes from
        // there on, not at the start of the stream.
        stream.WriteBytes("head" + document);
        stream.Seek(4);
        YXMLItem item;
        item.Load(stream);
        EXPECT_EQ(XmlText(item), XmlText(original));
    }
}

TEST(YXMLLoading, DamageIsNeverTakenForTheEnd)
{
    ScriptedStream disk("<a><b/>");
    // The root is still open when the bytes run out, so the loader has to read on and meets the
    // failure. Although a cut-off document is accepted by default, a read error must come through
    // and not pass for the end.
    disk.fails = true;
    EXPECT_ERROR(YXMLItem().LoadFromStream(disk), "Disk error.", InvalidData);

    YXMLItem original("presets");
    for (int i = 0; i < 150; ++i)
        original.AddSubItem("preset").SetAttributeInt("value", i * i);
    const std::string whole = SavedCompressed(original);
    // Every third byte is tried, once as the place of a cut and once with its lowest bit flipped.
    // Unlike plain text, a compressed document that is cut short is refused even by default.
    // Changes that still inflate are caught by the checksum at the end of the zlib data.
    for (std::size_t i = 1; i < whole.size(); i += 3)
    {
        EXPECT_THROW(ParseXml(whole.substr(0, i)), YException) << i;
        std::string damaged = whole;
        damaged[i] ^= 1;
        EXPECT_THROW(ParseXml(damaged), YException) << i;
    }
}

TEST(YXMLLoading, RefusesWhatWouldBuildBeyondItsLimits)
{
    constexpr YXMLLimits kLimits{.bytes = xml_limits::kMegabyte,
                                 .elements = 4,
                                 .attributes = 3,
                                 .depth = 2,
                                 .memory = 3 * xml_limits::kMegabyte};
    const std::string kilobyte(1024, ' ');
    // Each text takes two bytes to a character, in a block of the next power of two: 1 MB and a little.
    const std::string words = "<b>" + Repeated(std::string(511, 'x') + ' ', 600) + "</b>";
    // Each limit is met exactly and then passed. <a>, <b>, <c> and <d> are four elements, and one
    // more fails; attributes are counted over the whole document, not per element; <d> inside <c>
    // stands at depth 3. One words element has 600 * 512 = 307,200 characters, or 614,400 bytes in
    // memory, and so takes a 1 MB block. Three of them exceed 3 MB of memory while the document,
    // about 922,000 bytes, stays below the byte limit.
    const struct
    {
        std::string document;
        const char* plainError;
        const char* compressedError;
    } cases[] = {
        {"<a><b><c/></b><d/></a>", nullptr, nullptr},
        {"<a><b/><b/><b/><b/></a>", "The document holds more than 4 elements.", nullptr},
        {"<a x=1><b y=1 z=1/></a>", nullptr, nullptr},
        {"<a><b x=1/><c x=1 y=1 z=1/></a>", "The document holds more than 3 attributes.", nullptr},
        {"<a><b><c><d/></c></b></a>", "The document is nested more than 2 levels deep.", nullptr},
        {"<a>" + Repeated(kilobyte, 1023) + "</a>", nullptr, nullptr},
        {"<a>" + Repeated(kilobyte, 1024) + "</a>", "The document is larger than 1 MB.",
         "The compressed data would inflate to more than 1 MB."},
        {"<a>" + words + words + "</a>", nullptr, nullptr},
        {"<a>" + words + words + words + "</a>", "The document would take more than 3 MB of memory.", nullptr},
    };
    for (const auto& [document, plainError, compressedError] : cases)
    {
        SCOPED_TRACE(document.substr(0, 40));
        // The two forms differ only for the byte limit, where the inflater stops before the parser
        // sees too much. A null there means the same outcome as for the plain form.
        const char* const errors[] = {plainError, compressedError ? compressedError : plainError};
        const std::string forms[] = {document, Compressed(document)};
        for (int form = 0; form < 2; ++form)
        {
            YMemoryStream stream(forms[form].data(), static_cast<std::int32_t>(forms[form].size()));
            if (errors[form] == nullptr)
                EXPECT_NO_THROW(YXMLItem().Load(stream, YXMLCutShort::Refuse, kLimits));
            else
                EXPECT_ERROR(YXMLItem().Load(stream, YXMLCutShort::Refuse, kLimits), errors[form], InvalidData);
        }
    }
}

TEST(YXMLLoading, EachWayInTellsOfTheSameByteLimitAsBefore)
{
    constexpr YXMLLimits kLimits{.bytes = xml_limits::kMegabyte,
                                 .elements = 10,
                                 .attributes = 10,
                                 .depth = 10,
                                 .memory = 8 * xml_limits::kMegabyte};
    const std::string blanks(xml_limits::kMegabyte, ' ');
    // With the seven characters of the tags this is one byte short of 1 MB, while the next one is
    // seven bytes over.
    const std::string within = "<a>" + blanks.substr(8) + "</a>";
    const std::string over = "<a>" + blanks + "</a>";
    // The root ends after four bytes, yet the blanks behind it count towards the limit as well.
    const std::string overAfterRoot = "<a/>" + blanks;

    const auto stream = [](const std::string& bytes) {
        return YMemoryStream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    };
    const auto hexOf = [](const std::string& bytes) {
        YXMLItem holder("holder");
        // Plain here means that the bytes go in as given. Input that is already zlib data is thus
        // not compressed a second time.
        holder.SetHexData(bytes.data(), static_cast<std::int32_t>(bytes.size()), YXMLBinary::Plain);
        return holder;
    };
    const std::function<void(const std::string&)> paths[] = {
        [&](const std::string& bytes) {
            YMemoryStream input = stream(bytes);
            YXMLItem().Load(input, YXMLCutShort::Accept, kLimits);
        },
        [&](const std::string& bytes) {
            YMemoryStream input = stream(bytes);
            YXMLItem().LoadFromStream(input, YXMLCutShort::Accept, kLimits);
        },
        [&](const std::string& bytes) {
            YXMLItem target;
            LoadItemFromHex(hexOf(bytes), target, YXMLBinary::Compressed, kLimits);
        },
        [&](const std::string& bytes) {
            YXMLItem target;
            LoadItemFromHex(hexOf(bytes), target, YXMLBinary::Plain, kLimits);
        },
    };
    const char* const kPlainOver = "The document is larger than 1 MB.";
    const char* const kInflatedOver = "The compressed data would inflate to more than 1 MB.";
    const char* const kNotCompressed = "Source compressed stream has invalid content.";
    const char* const kNoText = "Text outside of any element.";
    // By way in: Load(), LoadFromStream(), LoadItemFromHex() of compressed and of plain data.
    const struct
    {
        // Load() and plain hexadecimal data take both forms, telling them apart by content.
        // LoadFromStream() takes text only, so zlib bytes are text outside of any element to it,
        // and compressed hexadecimal data must really be compressed. The wording tells which limit
        // was hit: that of the document or that of the inflater.
        std::string input;
        const char* errors[4]; ///< null where the input loads
    } cases[] = {
        {within, {nullptr, nullptr, kNotCompressed, nullptr}},
        {Compressed(within), {nullptr, kNoText, nullptr, nullptr}},
        {over, {kPlainOver, kPlainOver, kNotCompressed, kPlainOver}},
        {Compressed(over), {kInflatedOver, kNoText, kInflatedOver, kInflatedOver}},
        {overAfterRoot, {kPlainOver, kPlainOver, kNotCompressed, kPlainOver}},
        {Compressed(overAfterRoot), {kInflatedOver, kNoText, kInflatedOver, kInflatedOver}},
    };
    for (std::size_t kind = 0; kind < std::size(cases); ++kind)
    {
        for (std::size_t path = 0; path < std::size(paths); ++path)
        {
            SCOPED_TRACE(testing::Message() << "input " << kind << ", way in " << path);
            const char* const error = cases[kind].errors[path];
            if (error == nullptr)
                EXPECT_NO_THROW(paths[path](cases[kind].input));
            else
            {
                // Only the message is compared, as the codes differ among these errors: text
                // outside of any element is General, a passed limit InvalidData.
                try
                {
                    paths[path](cases[kind].input);
                    ADD_FAILURE() << "no error";
                }
                catch (const YException& exception)
                {
                    EXPECT_EQ(exception.message, YString(error));
                }
            }
        }
    }
}

TEST(YXMLLoading, ASmallCompressedInputBuildsNoHugeTree)
{
    // 128 MB of empty elements, which would make a tree of gigabytes, in a few hundred kilobytes.
    const std::vector<std::uint8_t> bytes =
        CompressedRepetition("<settings>", "<a/>\n", xml_limits::kMaxInflatedBytes, "</settings>");
    EXPECT_LT(bytes.size(), 1u << 20);
    YMemoryStream state(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    // At five bytes an element the limit is reached after about 500,000 of the 128 MB, so neither
    // the tree nor the inflated data grows further.
    EXPECT_ERROR(YXMLItem().Load(state, YXMLCutShort::Refuse, xml_limits::kPluginState),
                 "The document holds more than 100000 elements.", InvalidData);
}

TEST(YXMLLoading, ACompressedFileOfLongAttributesBuildsNoHugeTree)
{
    // Within every count and the size of a preset file, yet as a tree it would take more than 700 MB.
    const std::string element = "<preset a=\"" + std::string(20, 'a') + "\" b=\"" + std::string(20, 'b') + "\" c=\"" +
                                std::string(20, 'c') + "\" d=\"" + std::string(20, 'd') + "\"/>\n";
    // One element is left for the root, which puts the count right at the limit. Each preset takes
    // 110 bytes of text, and the next line makes sure that the byte limit is not the one that
    // stops the loading.
    const std::int64_t bytes = (xml_limits::kPresetFile.elements - 1) * std::ssize(element);
    ASSERT_LT(bytes, xml_limits::kPresetFile.bytes);
    const std::vector<std::uint8_t> file = CompressedRepetition("<presets>", element, bytes, "</presets>");
    EXPECT_LT(file.size(), 1u << 20);
    YMemoryStream stream(file.data(), static_cast<std::int32_t>(file.size()));
    EXPECT_ERROR(YXMLItem().Load(stream, YXMLCutShort::Refuse, xml_limits::kPresetFile),
                 "The document would take more than 256 MB of memory.", InvalidData);
}

TEST(YXMLSaving, AWriterKnowsBeforehandWhetherItsReaderWouldRefuse)
{
    constexpr YXMLLimits kLimits{
        .bytes = xml_limits::kMegabyte, .elements = 40, .attributes = 100, .depth = 3, .memory = xml_limits::kMegabyte};
    const auto check = [&](const YXMLItem& root, YXMLLayout layout) {
        // The question that throws nothing has the same answer.
        const bool loadable = IsLoadable(root, kLimits, layout);
        try
        {
            CheckLoadable(root, kLimits, layout);
        }
        catch (const YException&)
        {
            // Rethrown after the comparison, so that the caller can check the message. Both
            // functions are thus tested against each other on each tree, refused or not.
            EXPECT_FALSE(loadable);
            throw;
        }
        EXPECT_TRUE(loadable);
        // What passes loads back as it was.
        YMemoryStream saved;
        root.Save(saved, layout);
        saved.Seek(0);
        YXMLItem loaded;
        loaded.Load(saved, YXMLCutShort::Refuse, kLimits);
        // Compared in the compact layout whichever one was saved, so that only the content counts.
        EXPECT_EQ(Saved(loaded, YXMLLayout::Compact), Saved(root, YXMLLayout::Compact));
    };

    YXMLItem root("presets");
    // 39 presets and the root make 40 elements, exactly the limit; the one added afterwards is the
    // 41st.
    for (int index = 0; index < 39; ++index)
        root.AddSubItem("preset").SetAttributeInt("n", index);
    EXPECT_NO_THROW(check(root, YXMLLayout::Indented));
    root.AddSubItem("preset");
    EXPECT_ERROR(check(root, YXMLLayout::Indented), "The document holds more than 40 elements.", InvalidData);

    YXMLItem deep("a");
    // <d> stands at depth 3, the deepest allowed, and <e> below it at depth 4.
    deep.AddSubItem("b").AddSubItem("c").AddSubItem("d");
    EXPECT_NO_THROW(check(deep, YXMLLayout::Indented));
    deep.GetSubItem(0).GetSubItem(0).GetSubItem(0).AddSubItem("e");
    EXPECT_ERROR(check(deep, YXMLLayout::Indented), "The document is nested more than 3 levels deep.", InvalidData);

    // Escaped, a quote takes six bytes, and in memory two.
    const auto quotes = [](int count) { return YString(std::u16string(count, u'"')); };
    YXMLItem quoted("a");
    // 170,000 quotes make 1,020,000 bytes when escaped, just under 1,048,576, and 180,000 make
    // 1,080,000. The check must count the escaped form, since the memory stays far below its limit
    // either way.
    quoted.SetAttribute("q", quotes(170'000));
    EXPECT_NO_THROW(check(quoted, YXMLLayout::Compact));
    quoted.SetAttribute("q", quotes(180'000));
    EXPECT_ERROR(check(quoted, YXMLLayout::Compact), "The document is larger than 1 MB.", InvalidData);

    YXMLItem wide("a");
    // 250,000 characters are 500,000 bytes and fit a block of 512 KB. 270,000 need 540,000 bytes
    // and so a block of 1 MB, which uses up the limit before the element itself is counted. The
    // document is small enough both times.
    wide.SetText(YString(std::u16string(250'000, u'x')));
    EXPECT_NO_THROW(check(wide, YXMLLayout::Indented));
    wide.SetText(YString(std::u16string(270'000, u'x')));
    EXPECT_ERROR(check(wide, YXMLLayout::Indented), "The document would take more than 1 MB of memory.", InvalidData);
}

TEST(YXMLLoading, AWholeDocumentHasNothingAfterItsRoot)
{
    const char* const after = "Invalid file contents. Content after the root element.";
    // Under Refuse the loader goes on after the root. Blanks, comments, processing instructions
    // and zero bytes may follow, but a second element, text or a stray end tag may not; by
    // default, <a/><b/> loads as <a/>.
    const std::pair<std::string, const char*> cases[] = {
        {"<a/>\n \t<!-- said --><?pi x=\"1\"?>\n" + std::string(2, '\0'), nullptr},
        {"<a/><b/>", after},
        {"<any><preset name=A/></any>\n<preset name=B/>", after},
        {"<a></a>x", "Text outside of any element."},
        {"<a/></a>", "Invalid file contents. Invalid closing element name."},
    };
    for (const auto& [document, error] : cases)
    {
        SCOPED_TRACE(document);
        // Both forms must give the same message, as the rule concerns the document and not its
        // packing.
        for (const std::string& form : {document, Compressed(document)})
        {
            YMemoryStream stream(form.data(), static_cast<std::int32_t>(form.size()));
            if (error == nullptr)
                EXPECT_NO_THROW(YXMLItem().Load(stream, YXMLCutShort::Refuse));
            else
                EXPECT_THAT([&] { YXMLItem().Load(stream, YXMLCutShort::Refuse); },
                            testing::Throws<YException>(testing::Field(&YException::message, YString(error))));
        }
    }
}

TEST(YXMLSaving, WritesBothLayouts)
{
    YXMLItem root("settings");
    root.SetAttribute("a", "1 < 2");
    root.AddSubItem("name").SetText("Tom & Jerry");
    root.AddSubItem("x").AddSubItem("y").SetAttribute("v", "'\">\n");

    // Indented puts text on a line of its own, one level deeper than its tag. Compact breaks the
    // line only after the start of the document's root, if at all, no further than after each
    // child of the root, and after the root itself, so <y> stays on the line of <x>. The line
    // break in a value is written as &#10;, because loading drops a raw one.
    EXPECT_EQ(Saved(root, YXMLLayout::Indented), kDeclaration + "<settings a=\"1 &lt; 2\">\n"
                                                                "\t<name>\n\t\tTom &amp; Jerry\n\t</name>\n"
                                                                "\t<x>\n\t\t<y v=\"&apos;&quot;&gt;&#10;\"/>\n\t</x>\n"
                                                                "</settings>\n");
    EXPECT_EQ(Saved(root, YXMLLayout::Compact), kDeclaration + "<settings a=\"1 &lt; 2\"><name>Tom &amp; Jerry</name>\n"
                                                               "<x><y v=\"&apos;&quot;&gt;&#10;\"/></x>\n"
                                                               "</settings>\n");
}

TEST(YXMLSaving, WrapsTextAndLimitsIndentation)
{
    // Columns count characters, as UTF-16 units: each group is nine of them and a space.
    for (const std::string group :
         {"abcdefghi", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
          "x\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"})
    {
        YXMLItem item("t");
        item.SetText(YString::FromUtf8(Repeated(group + " ", 13)));
        // Seven groups take 7 * 9 + 6 = 69 columns, and the space after the seventh turns into the
        // line break. The other six follow with their last space kept. Counted in UTF-8 bytes, the
        // accented group would be 18 long and break much earlier.
        EXPECT_EQ(Saved(item, YXMLLayout::Indented), kDeclaration + "<t>\n\t" + Repeated(group + " ", 6) + group +
                                                         "\n\t" + Repeated(group + " ", 6) + "\n</t>\n");
    }

    // The innermost of the 40 elements stands at depth 39 but is indented by 32 tabs only. Its
    // parents get no more than that either.
    const std::string deep = Saved(ParseXml(Repeated("<a>", 40)), YXMLLayout::Indented);
    EXPECT_THAT(deep, testing::HasSubstr("\n" + std::string(32, '\t') + "<a/>"));
}

TEST(YXMLSaving, CountsWhatAnItemTakesWhereverItStands)
{
    // What a document grows by with the item, in both layouts, also below the deepest indentation.
    const YXMLItem part = ParseXml("<p n='&amp;'><q>Tom &amp; Jerry, and a text long enough to break at its spaces, "
                                   "as texts that people may read do.</q><r/></p>");
    // The size leaves out the declaration, which a document has once however many items it holds.
    EXPECT_EQ(kDeclaration.size() + part.GetSavedSize(YXMLLayout::Indented, 0),
              Saved(part, YXMLLayout::Indented).size());
    EXPECT_EQ(kDeclaration.size() + part.GetSavedSize(YXMLLayout::Compact, 0), Saved(part, YXMLLayout::Compact).size());
    for (const YXMLLayout layout : {YXMLLayout::Indented, YXMLLayout::Compact})
    {
        // Depth 1 differs from 2 in the compact layout, where only children of the root end a
        // line. 32, 33 and 40 lie around the deepest indentation.
        for (const int depth : {1, 2, 3, 32, 33, 40})
        {
            SCOPED_TRACE(depth);
            YXMLItem root("a");
            YXMLItem* parent = &root;
            for (int level = 1; level < depth; ++level)
                parent = &parent->AddSubItem("a");
            // The parent needs a child beforehand. Otherwise adding the part would also turn <a/>
            // into a start and an end tag, and the difference would include more than the part.
            parent->AddSubItem("x");
            const std::size_t without = Saved(root, layout).size();
            parent->AddSubItemCopy(part);
            EXPECT_EQ(without + part.GetSavedSize(layout, depth), Saved(root, layout).size());
        }
    }
}

TEST(YXMLSaving, NoCharacterBreaksTheMarkup)
{
    YXMLItem item("preset");
    // Half a surrogate pair cannot be written as UTF-8 and comes back as U+FFFD. U+10FE22 comes
    // back as two of them, one for each of its UTF-16 units, while a whole pair such as U+1F600 is
    // kept, as are tabs and line breaks at the ends of a value.
    item.SetAttribute("a", u"cut \xD83D");
    item.SetAttribute("b", u"\U0010FE22");
    item.SetAttribute("c", u" \t\U0001F600\n ");

    const YXMLItem loaded = ParseXml(Saved(item, YXMLLayout::Indented));
    EXPECT_EQ(loaded.GetAttribute("a"), u"cut \uFFFD");
    EXPECT_EQ(loaded.GetAttribute("b"), u"\uFFFD\uFFFD");
    EXPECT_EQ(loaded.GetAttribute("c"), item.GetAttribute("c"));
}

TEST(YXMLSaving, WritesAnyEncoding)
{
    YXMLItem item("r");
    item.SetAttribute("v", u"\u010D&");

    ScriptedStream latin2;
    item.Save(latin2, YXMLLayout::Compact, "latin2");
    EXPECT_EQ(latin2.bytes, "<?xml version=\"1.0\" encoding=\"latin2\"?>\n<r v=\"\xE8&amp;\"/>\n");
    YXMLItem loaded;
    // No seek is needed, as writing to this stream appends without moving the read position. The
    // line break after the declaration lets latin2 apply to the root.
    loaded.LoadFromStream(latin2);
    EXPECT_EQ(loaded.GetAttribute("v"), item.GetAttribute("v"));

    // The reader starts in UTF-8, so it cannot take such a document back.
    ScriptedStream utf16;
    item.Save(utf16, YXMLLayout::Compact, "utf-16");
    const auto lowByteFirst = [](std::u16string_view text) {
        std::string bytes;
        for (const char16_t unit : text)
            bytes += {static_cast<char>(unit), static_cast<char>(unit >> 8)};
        return bytes;
    };
    // The mark FF FE comes first, and then each unit with its low byte first, the declaration
    // included.
    EXPECT_THAT(utf16.bytes, testing::StartsWith("\xFF\xFE" + lowByteFirst(u"<?xml")));
    EXPECT_THAT(utf16.bytes, testing::EndsWith(lowByteFirst(u"<r v=\"\u010D&amp;\"/>\n")));
}

TEST(YXMLSaving, ReportsFailures)
{
    ScriptedStream stream;
    EXPECT_THROW(YXMLItem("a").Save(stream, YXMLLayout::Compact, "unknown"), YException);
    // The encoding is looked up before anything is written, so a wrong name leaves the target
    // untouched.
    EXPECT_EQ(stream.bytes, "");
    EXPECT_ERROR(YXMLItem().Save(stream), "XML entity cannot have empty name.", General);
    stream.fails = true;
    EXPECT_ERROR(YXMLItem("a").Save(stream), "Disk error.", InvalidData);
    EXPECT_ERROR(YXMLItem("a").SaveCompressed(stream), "Disk error.", InvalidData);
}

TEST(YXMLBinary, KeepsBytesAsDigits)
{
    YXMLItem item("data");
    item.SetHexData("\x01\xAB\xFF", 3, YXMLBinary::Plain);
    EXPECT_EQ(item.GetText(), "01ABFF");
    item.SetHexData(nullptr, 0, YXMLBinary::Compressed);
    // Even empty data makes a whole zlib stream: the header 78DA, the empty block 0300 and the
    // checksum 00000001. A null pointer is fine with a size of 0.
    EXPECT_EQ(item.GetText(), "78DA030000000001");

    std::string buffer = "....";
    // The item holds a compressed stream of no bytes, so asking for one is an error. In the plain
    // form below, asking for too many is not.
    EXPECT_ERROR(item.GetHexData(buffer.data(), 1, YXMLBinary::Compressed), "Value doesn't have correct format.",
                 General);
    // 6a and 6B are "j" and "k" and the odd digit is ignored. The dots show what was left alone:
    // one byte asked for writes one, and four asked for write the two there are.
    item.SetText("6a6B6");
    item.GetHexData(buffer.data(), 1, YXMLBinary::Plain);
    EXPECT_EQ(buffer, "j...");
    item.GetHexData(buffer.data(), 4, YXMLBinary::Plain);
    EXPECT_EQ(buffer, "jk..");
    // U+0141 ends in the byte 41, the digit "A". Cutting characters to bytes before the check
    // would let it pass.
    item.SetText(u"0\u0141");
    EXPECT_THROW(item.GetHexData(buffer.data(), 4, YXMLBinary::Plain), YException);
}

TEST(YXMLBinary, CarriesStreamsAndDocuments)
{
    for (const YXMLBinary form : {YXMLBinary::Plain, YXMLBinary::Compressed})
    {
        YMemoryStream source;
        source.WriteBytes(NoiseBytes(8192));
        YXMLItem item("data");
        item.SetHexFromStream(source, form);

        YMemoryStream target;
        target.WriteBytes("head");
        // The digits go through a saved and reloaded document, so the indentation around the text
        // must not end up in the data.
        ParseXml(Saved(item, YXMLLayout::Indented)).WriteHexToStream(target, form);
        // The bytes are added after "head" and the position goes back to where they begin. Asking
        // for 9000 would also show anything written beyond the 8192.
        EXPECT_EQ(ReadSome(target, 9000), source.GetChars());

        // The item still holds the noise from above, which the stored document has to replace
        // completely.
        StoreItemAsHex(item, ParseXml("<Settings a=1><b/></Settings>"), form);
        YXMLItem loaded;
        LoadItemFromHex(item, loaded, form);
        EXPECT_EQ(XmlText(loaded), "<Settings a='1'><b/></Settings>");
    }
}
