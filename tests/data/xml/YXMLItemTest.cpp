/*
 * Pins down how an XML tree behaves while it is read, edited, merged, walked and serialized. Tests
 * typically parse a short text, change the tree and compare the text that XmlText gives for it.
 * That text shows no parent, sibling or depth links, so several tests that restructure a tree also
 * pass it to ExpectSoundLinks. Lookups ignore case, and the inputs mix spellings to exercise that.
 * The merge results depend on a seeded random generator and hold for one order of draws.
 */
#include "XmlText.h"
#include "core/random/YRandomGenerator.h"
#include "data/xml/YXMLArchive.h"
#include "data/xml/YXMLItemIterator.h"
#include "data/xml/YXMLTreeIterator.h"
#include "support/ExpectError.h"

using testing::ElementsAre;

// A forward range may be walked more than once from a saved iterator, which a single-pass range
// would not allow.
static_assert(std::ranges::forward_range<YXMLItemRange<const YXMLItem>>);

namespace
{

// Walks the whole subtree and checks that iteration, access by index, parent, depth and previous
// sibling all agree.
void ExpectSoundLinks(const YXMLItem& item)
{
    const YXMLItem* previous = nullptr;
    std::int32_t index = 0;
    for (const YXMLItem& subItem : item.SubItems())
    {
        EXPECT_EQ(&subItem, &item.GetSubItem(index++));
        EXPECT_EQ(subItem.GetParent(), &item);
        EXPECT_EQ(subItem.GetDepth(), item.GetDepth() + 1);
        // The exchange yields the sibling before this one, null for the first, and remembers this
        // one for the next round.
        EXPECT_EQ(subItem.GetPreviousSibling(), std::exchange(previous, &subItem));
        ExpectSoundLinks(subItem);
    }
    EXPECT_EQ(index, item.GetSubItemCount());
}

} // namespace

TEST(YXMLItem, KeepsAttributesSortedAndSpelledAsFirstSet)
{
    YXMLItem item("i");
    item.SetAttributeDouble("c", 0.1 + 0.2);
    item.SetAttribute("a", "old");
    item.SetAttributeUInt("B", UINT64_MAX);
    // The accented capital counts as the same name as "a", so this replaces "old" with -3 and the
    // first spelling stays.
    item.SetAttributeInt(u"\u00C1", -3);
    item.SetAttributeBool("gone", true);
    item.RemoveAttribute("GONE");
    // Sorting ignores case too: by character code B would come before a. The sum
    // 0.30000000000000004 is written as 0.3.
    EXPECT_EQ(XmlText(item), "<i a='-3' B='18446744073709551615' c='0.3'/>");
}

TEST(YXMLItem, ReadsTypedAttributes)
{
    const YXMLItem item = ParseXml("<i int=-12px word=x real=2.5e1 nan=nan huge=1e300/>");
    EXPECT_EQ(item.GetAttributeInt("INT", 7), -12);
    // The default stands in for a missing attribute only: text without a number reads as 0, while
    // "-12px" gives its leading -12.
    EXPECT_EQ(item.GetAttributeInt("word", 7), 0);
    EXPECT_EQ(item.GetAttributeInt("missing", 7), 7);
    EXPECT_TRUE(item.GetAttributeBool("int"));
    EXPECT_EQ(item.GetAttributeDouble("real"), 25.0);
    EXPECT_EQ(item.GetAttributeDouble("nan", 1.0), 1.0);
    float narrow = 1.0f;
    // 1e300 is a valid double but lies beyond the range of a float, so the read reports failure.
    EXPECT_FALSE(item.ReadAttribute("huge", narrow));
    EXPECT_ERROR(item.GetRequiredAttribute("id"), "Could not find required attribute (id).", General);
    EXPECT_ERROR(item.GetRequiredSubItem("id"), "Could not find required subitem (id).", General);
}

TEST(YXMLItem, CachesNeverGoStale)
{
    YXMLItem item = ParseXml("<i b=1><x/></i>");
    // These lookups also set what the GetCached calls below return.
    ASSERT_TRUE(item.HasAttribute("b") && item.HasSubItem("X"));
    // The new attribute sorts before b and shifts its place, yet the cached one must still be b
    // with its value 1.
    item.SetAttribute("a", "0");
    EXPECT_EQ(item.GetCachedAttribute(), "1");
    EXPECT_EQ(item.GetCachedSubItem().GetName(), "x");

    item.RemoveAttribute("b");
    item.GetCachedSubItem().Remove();
    EXPECT_THROW(item.GetCachedAttribute(), YException);
    EXPECT_THROW(item.GetCachedSubItem(), YException);
}

TEST(YXMLItem, EditsSubItems)
{
    YXMLItem root = ParseXml("<r><a n=1/><b/><A n=Two/><c/></r>");
    // Name, attribute and value all match without regard to case; the first a is passed over
    // because its n is 1.
    EXPECT_EQ(root.FindChildWithAttribute("a", "N", "two"), &root.GetSubItem(2));
    EXPECT_EQ(&root.GetOrAddSubItem("B"), &root.GetSubItem(1));
    EXPECT_EQ(std::ranges::distance(root.SubItems("a")), 2);
    EXPECT_ERROR(root.GetSubItem(4), "Index out of range.", General);

    root.InsertSubItem(0, root.DetachSubItem(3));
    // The name belongs to an item that this very call removes, and it must still match the later
    // A. The order goes from c, a, b, A to c, b.
    root.RemoveNamedSubItems(root.GetSubItem(1).GetName());
    // The root is copied into its own descendant. The copy holds d still empty, so it is taken
    // before it is attached and does not nest without end.
    root.GetOrAddSubItem("d").AddSubItemCopy(root);
    EXPECT_EQ(XmlText(root), "<r><c/><b/><d><r><c/><b/><d/></r></d></r>");
    ExpectSoundLinks(root);
}

TEST(YXMLItem, RemovesTheSubItemsThatAConditionPicksInOnePass)
{
    YXMLItem root = ParseXml("<r><a/><x/><b><y/></b><x/><x/><c/></r>");
    std::vector<std::string> seen;
    // The condition may edit the item it is given, here dropping y from b, but removal waits until
    // every item has been judged.
    const auto dropX = [&](YXMLItem& item) {
        seen.push_back(item.GetName().ToUtf8());
        EXPECT_EQ(item.GetParent(), &root) << "all still in place";
        item.RemoveNamedSubItems("y");
        return item.IsNamed("X");
    };
    EXPECT_EQ(root.RemoveSubItemsIf(dropX), 3);
    EXPECT_THAT(seen, ElementsAre("a", "x", "b", "x", "x", "c"));
    EXPECT_EQ(XmlText(root), "<r><a/><b/><c/></r>");
    ExpectSoundLinks(root);
    EXPECT_EQ(root.RemoveSubItemsIf(dropX), 0);

    // A condition that fails part of the way removes nothing.
    const auto failAtC = [](const YXMLItem& item) {
        if (item.IsNamed("c"))
            ThrowError("stop");
        return true;
    };
    // It has already said yes to a and b when it throws at c, and both must stay.
    EXPECT_THROW(root.RemoveSubItemsIf(failAtC), YException);
    EXPECT_EQ(XmlText(root), "<r><a/><b/><c/></r>");

    // Those that are taken out become roots, in document order.
    YXMLItem folder = ParseXml("<r><a/><x n=1/><b/><x n=2><y/></x></r>");
    const std::vector<std::unique_ptr<YXMLItem>> gone =
        folder.DetachSubItemsIf([](const YXMLItem& item) { return item.IsNamed("x"); });
    ASSERT_EQ(gone.size(), 2u);
    for (std::size_t index = 0; index < gone.size(); ++index)
    {
        EXPECT_EQ(gone[index]->GetParent(), nullptr);
        EXPECT_EQ(gone[index]->GetAttributeInt("n"), static_cast<int>(index) + 1);
    }
    EXPECT_EQ(XmlText(*gone[1]), "<x n='2'><y/></x>");
    EXPECT_EQ(XmlText(folder), "<r><a/><b/></r>");
    ExpectSoundLinks(folder);
}

TEST(YXMLItem, AssignsWithinOneTree)
{
    YXMLItem root = ParseXml("<r><a v=1><b/></a><c/></r>");
    // The target lies inside its source: c turns into a copy of the root as it was before the
    // assignment, name included.
    root.GetSubItem(1) = root;
    EXPECT_EQ(XmlText(root), "<r><a v='1'><b/></a><r><a v='1'><b/></a><c/></r></r>");
    ExpectSoundLinks(root);

    // Here the source lies inside the target, so its content must outlive the children that the
    // assignment replaces.
    root = std::move(root.GetSubItem(1));
    root = root.GetSubItem(0);
    EXPECT_EQ(XmlText(root), "<a v='1'><b/></a>");
    ExpectSoundLinks(root);
}

// Attributes, text and subitems that both sides could supply are settled by random draws, so
// adding, dropping or reordering a draw in Merge() can change these rows. With seed 8, b becomes
// 2, c is not taken, the own text stays and x gains u and m. Without recursion a matched x or y
// keeps its own content. Only the first x is paired; the second keeps v=2 throughout.
TEST(YXMLItem, MergesWithAFixedOrderOfDraws)
{
    const std::tuple<std::uint32_t, bool, const char*> cases[] = {
        {1, true, "<p a='1' b='2' c='2'>other<x v='1'><k v='1'/></x><x v='2'/><y v='1'/><z/><w v='9'/></p>"},
        {2, true, "<p a='1' b='1' c='2'>other<x v='1'><k v='1'/></x><x v='2'/><y v='1'/><z/></p>"},
        {3, true, "<p a='1' b='2' c='2'>own<x u='3' v='3'><k v='3'/></x><x v='2'/><y v='1'/><z/><w v='9'/></p>"},
        {5, true, "<p a='1' b='1'>own<x v='3'><k v='3'/></x><x v='2'/><y v='3'/><z/></p>"},
        {8, true, "<p a='1' b='2'>own<x u='3' v='3'><k v='3'/><m/></x><x v='2'/><y v='3'/><z/><w v='9'/></p>"},
        {13, true, "<p a='1' b='1'>other<x v='1'><k v='1'/></x><x v='2'/><y v='1'/><z/></p>"},
        {2, false, "<p a='1' b='1'>other<x v='1'><k v='1'/></x><x v='2'/><y v='1'/><z/><w v='9'/></p>"},
        {5, false, "<p a='1' b='1'>own<x v='1'><k v='1'/></x><x v='2'/><y v='1'/><z/><w v='9'/></p>"},
    };
    for (const auto& [seed, recursive, mixed] : cases)
    {
        YXMLItem own = ParseXml("<p a=1 b=1>own<x v=1><k v=1/></x><x v=2/><y v=1/><z/></p>");
        YXMLItem other = ParseXml("<q b=2 c=2>other<w v=9><lost/></w><x u=3 v=3><k v=3/><m/></x><y v=3/></q>");
        YRandomGenerator::Seed(seed);
        own.Merge(other, recursive);
        EXPECT_EQ(XmlText(own), mixed) << seed;
        // Matched subitems leave the other tree in either mode. The unmatched w stays there with
        // its child, and where own gains a w, it comes without that child.
        EXPECT_EQ(XmlText(other), "<q b='2' c='2'>other<w v='9'><lost/></w></q>");
        ExpectSoundLinks(own);
    }
}

TEST(YXMLItemIterator, StepsThroughOneName)
{
    YXMLItem root = ParseXml("<r><a/><b/><A v=3/></r>");
    YXMLItemIterator iterator(root, "a");
    EXPECT_EQ(iterator.Next(), &root.GetSubItem(0));
    iterator.Next();
    EXPECT_EQ(iterator.GetAttribute("v"), "3");
    EXPECT_EQ(iterator.Next(), nullptr);
    // Running off the end leaves no current item, so access throws until a further step finds one.
    EXPECT_ERROR(iterator.GetItem(), "XML item iterator has not been initialized.", General);
}

TEST(YXMLTreeIterator, WalksOnAfterRemovals)
{
    YXMLItem root = ParseXml("<r><a><x/><x><unseen/></x><b/></a><x/><c><x v=1/></c></r>");
    YString visited;
    for (YXMLTreeIterator walk(root); YXMLItem* item = walk.Next();)
    {
        // The name is taken before RemoveCurrent(), after which the item must not be used.
        visited += item->GetName();
        if (item->IsNamed("x"))
            walk.RemoveCurrent();
    }
    // Parents come before their children. Removing the second x takes its subtree along, so
    // "unseen" is never visited, and the walk goes on with b.
    EXPECT_EQ(visited, "axxbxcx");
    EXPECT_EQ(XmlText(root), "<r><a><b/></a><c/></r>");
}

TEST(YXMLArchive, StoresAndLoadsWithOneFunction)
{
    struct Settings
    {
        // One function serves both directions; the archive decides whether the fields are written
        // or read.
        void Serialize(YXMLArchive archive)
        {
            archive.Attribute("name", name);
            archive.Attribute("on", on, true);
            archive.SubItem("Band").Attribute("gain", gain);
            archive.SubItem("Band").Attribute("steps", steps, 8);
        }

        YString name;
        bool on;
        float gain;
        int steps;
    };

    YXMLItem item = ParseXml("<s on=0/>");
    Settings{"Pad", true, 0.5f, -2}.Serialize(YXMLArchive::Storing(item));
    // Storing a value equal to its default removes the attribute, so the old on=0 disappears. Both
    // SubItem calls reach the same Band.
    EXPECT_EQ(XmlText(item), "<s name='Pad'><Band gain='0.5' steps='-2'/></s>");

    item.RemoveAttribute("name");
    Settings loaded{"kept", false, 0.0f, 0};
    loaded.Serialize(YXMLArchive::Loading(item));
    // A missing attribute without a default leaves the field alone, hence "kept"; with one it sets
    // the default, hence true.
    EXPECT_THAT(loaded, testing::FieldsAre("kept", true, 0.5f, -2));
}

TEST(YXMLArchive, KeepsArraysAsNumberedAttributes)
{
    YXMLItem item = ParseXml("<s T0=9/>");
    std::array<std::int8_t, 4> bytes = {0, 3, 0, -1};
    std::array<float, 2> floats = {1.0f, -1.0f};
    SerializeIndexedValues(YXMLArchive::Storing(item), bytes, "T", 0, 0);
    SerializeIndexedValues(YXMLArchive::Storing(item), bytes, "U", 0, 1);
    SerializeIndexedFloats(YXMLArchive::Storing(item), floats, "F", 2);
    // With 0 as the last argument zeros are left out, which also clears the old T0. With 1 the
    // zeros are written, and 3 and -1 are left out. Floats are numbered from 2 as asked.
    EXPECT_EQ(XmlText(item), "<s F2='1.000000' F3='-1.000000' T1='3' T3='-1' U0='0' U2='0'/>");

    item = ParseXml("<s F0=7 T0=257 T1=-2x><f0 value=0.5/><t3 value=4/><bad0/></s>");
    SerializeIndexedValues(YXMLArchive::Loading(item), bytes, "T", 0, 5);
    SerializeIndexedFloats(YXMLArchive::Loading(item), floats, "F", 0);
    // 257 wraps to 1 in eight bits, "-2x" gives -2, the missing T2 takes the default 5, and T3
    // comes from the value of the subitem t3.
    EXPECT_THAT(bytes, ElementsAre(1, -2, 5, 4));
    // The subitem f0 wins over the attribute F0=7, and the missing F1 becomes 0.
    EXPECT_THAT(floats, ElementsAre(0.5f, 0.0f));
    // A numbered subitem that exists but has no value is an error, not a missing entry.
    EXPECT_THROW(SerializeIndexedFloats(YXMLArchive::Loading(item), floats, "bad", 0), YException);
}
