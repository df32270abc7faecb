/*
 * Parses markup and checks the resulting items by turning each document into a short string, so
 * that a whole structure can be compared at once. Further tests feed it input that expands or
 * nests heavily, and check that a copied document outlives its original along with its registered
 * images.
 */
#include "gui/richtext/YSTML.h"
#include "gui/richtext/items/YSTMLParagraph.h"
#include "gui/richtext/items/YSTMLTableRow.h"
#include "support/ExpectError.h"
#include "support/gui/richtext/SampleDrawer.h"

#include <gmock/gmock.h>

namespace
{
std::string Describe(const YSTMLRun& run)
{
    YString text = run.object ? "@" : run.text;
    if (run.style.font)
        text = GetEnumName(*run.style.font) + ":" + text;
    // Added after the font, so the colour comes first: a bold red B reads "red:bold:B".
    if (run.style.color)
        text = GetEnumName(*run.style.color) + ":" + text;
    return (run.style.inverse ? "~" : "") + text.ToUtf8();
}

/// A paragraph reads as the initial of its alignment and its runs in brackets, a row as R and an object as O.
std::string Describe(const YSTML& document)
{
    std::string result;
    for (const auto& item : document.GetChildren())
    {
        const auto* paragraph = dynamic_cast<const YSTMLParagraph*>(item.get());
        if (!paragraph)
        {
            result += dynamic_cast<const YSTMLTableRow*>(item.get()) ? 'R' : 'O';
            continue;
        }
        // The alignment's value is used as an index, so the letters must keep the order of the
        // enum, from 0 to 3.
        result += "lcrj"[static_cast<int>(paragraph->GetAlignment())];
        // Empty runs are skipped, which is why an empty paragraph reads as a bare letter, as in
        // "j[A]jj[B]".
        for (const YSTMLRun& run : paragraph->GetRuns())
            result += run.text.IsEmpty() ? "" : "[" + Describe(run) + "]";
    }
    return result;
}

TEST(MarkupTest, BuildsParagraphsAndRuns)
{
    // A closing tag undoes the latest change of its kind, whichever tag made it: in "<b><i>A</b>B"
    // the </b> ends the italics and leaves B bold. A surplus </b> is ignored, but a surplus </ci>
    // cancels the next <ci>. Text in a row outside its cells is dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"<B>A</b>B", "j[bold:A][B]"},
        {"<b><i>A</b>B", "j[italic:A][bold:B]"},
        {"</b></b>A", "j[A]"},
        {"</ci><ci>A<ci>B", "j[A][~B]"},
        {"  A &lt; B & C", "j[A < B & C]"},
        {"A  B\n\tC <b> D", "j[A  B\n\tC ][bold: D]"},
        {"<center>T</center>U", "c[T]c[U]"},
        {"A<p/>B", "j[A]jj[B]"},
        {"A<img icon=Pencil> B", "j[A][@][ B]"},
        {"A<rectangle>B", "j[AB]O"},
        {"A<hline>B", "j[A]Oj[B]"},
        {"<tr>lost<td>A</td>lost<hline></tr>B", "Rj[B]"},
        {"<td>A</td></tr><unknown>B", "j[AB]"},
        {"<tr><li>lost</li>A", "Rj[A]"},
        {"<k>A<tagset name=k><b><cred></tagset><K>B</k>C", "j[A][red:bold:B][C]"},
        {"<tagset name=k><b></tagset><tagset name=k><cblue></tagset><k>A", "j[blue:bold:A]"},
        {"<tagset name=a><i><z></tagset><tagset name=z><a></tagset><a>A</a>B", "j[italic:A][B]"},
        {"<b>kept <broken =", "j[bold:kept ]"},
    };
    for (const auto& [markup, expected] : cases)
        EXPECT_EQ(Describe(YSTML(markup)), expected) << markup;
}

TEST(MarkupTest, BoundsTheWorkThatATextCanAskFor)
{
    YString bomb = "<tagset name=t0><p></tagset>";
    // Each level uses the one below four times, so <t14> asks for 4^14, about 268 million,
    // paragraphs.
    for (int level = 1; level < 15; ++level)
        bomb += FormatText("<tagset name=t{0}><t{1}><t{2}><t{3}><t{4}></tagset>", level, level - 1, level - 1,
                           level - 1, level - 1);
    EXPECT_LE(YSTML(bomb + "<t14>").GetChildren().size(), 20'000u);

    YString nested;
    for (int level = 0; level < 100; ++level)
        nested += "<tr><td autosize=1>";
    const SampleDrawer drawer;
    EXPECT_GT(YSTML(nested + "deep").Measure(drawer, 100).height, 0);
}

TEST(MarkupTest, CopiesKeepTheirOwnItemsAndThePictures)
{
    const SampleDrawer drawer;
    const YBitmap picture({7, 90});
    auto original = std::make_unique<YSTML>("<tr><td padding=0><img id=ab></td></tr>");
    original->RegisterImage('b' << 8 | 'a', &picture);
    // The first registration of an id wins: the copy still measures 7 by 90, the size of the
    // picture. The id holds its first letter in the low byte.
    original->RegisterImage('b' << 8 | 'a', YStdIcon::Eye);

    YSTML copy = *original;
    original->SetText("more");
    original.reset();
    EXPECT_EQ(copy.Measure(drawer, 100), (YSize{7, 90}));

    // Ids 2 to 63 add 62 entries to the two registrations copied along, which makes 64 and fills
    // the table, so one more throws.
    for (std::uint32_t id = 2; id < YSTML::kMaxImages; ++id)
        copy.RegisterImage(id, YStdBitmap::Yes);
    EXPECT_EQ(copy.FindImage(63, drawer), &drawer.GetStdBitmap({}));
    EXPECT_EQ(copy.FindImage(64, drawer), nullptr);
    EXPECT_THROW(copy.RegisterImage(64, &picture), YException);
}
} // namespace
