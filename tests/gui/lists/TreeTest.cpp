/*
 * Exercises the tree control from three sides: as a list of rows driven by keys, mouse, wheel and
 * scroll bar, as a model filled by code or from XML, and as a view of foreign objects reached
 * through traits. Most tests build a tree with a hidden root in the fixture, address items by
 * short paths such as "c2", act, and then compare the identities of the current and the top item.
 * Notices of selecting, opening and checking arrive later than the call that causes them, so a
 * test runs Wait before it counts them. The last test renders a picture of the item states.
 */
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/lists/InstallLists.h"
#include "gui/lists/trees/YTreeControl.h"
#include "support/gui/controls/ControlTest.h"
#include "support/gui/styles/GalleryTest.h"

/// An item type of a lower layer that knows nothing of trees on screen, as the preset folders are.
struct Folder
{
    Folder* GetParent() const { return parent; }
    // Finds its own place by comparing the owning pointers with this, then steps by distance. The
    // first child asked for -1 computes index -1 and gets null, as does the last one asked for 1;
    // a root has no siblings at all.
    Folder* Sibling(int distance) const
    {
        if (parent == nullptr)
            return nullptr;
        const auto& siblings = parent->children;
        const auto index = std::ranges::find(siblings, this, &std::unique_ptr<Folder>::get) - siblings.begin();
        return index + distance >= 0 && index + distance < std::ssize(siblings) ? siblings[index + distance].get()
                                                                                : nullptr;
    }
    Folder& Add(const char* folderName)
    {
        // The reference stays valid when the vector grows later, because reallocation moves the
        // owning pointers and not the folders. This is what lets calls be chained, as in
        // Add("Drums").Add("Kits").
        auto& child = *children.emplace_back(std::make_unique<Folder>());
        child.name = folderName;
        child.parent = this;
        return child;
    }

    std::string name;
    Folder* parent = nullptr;
    std::vector<std::unique_ptr<Folder>> children;
    bool open = true;
};

// The specialisation must stand ahead of the first use that instantiates the tree for Folder; the
// language does not allow specialising a template after it has been instantiated implicitly.
template <>
struct YTreeItemTraits<Folder>
{
    static Folder* GetParent(const Folder& item) { return item.parent; }
    static Folder* GetNext(const Folder& item) { return item.Sibling(1); }
    static Folder* GetPrevious(const Folder& item) { return item.Sibling(-1); }
    // Counts the steps up to the root: the root is 0, "Drums" below it 1 and "Kits" below that 2.
    static int GetDepth(const Folder& item) { return item.parent != nullptr ? GetDepth(*item.parent) + 1 : 0; }
    static int GetChildCount(Folder& item) { return static_cast<int>(item.children.size()); }
    static Folder* GetChild(Folder& item, int index) { return item.children[static_cast<std::size_t>(index)].get(); }
    // A folder stores nothing but its open state. The other marks read as their defaults, and
    // SetMarks drops them.
    static YTreeItemMarks GetMarks(const Folder& item) { return {.open = item.open}; }
    static void SetMarks(Folder& item, const YTreeItemMarks& marks) { item.open = marks.open; }
    // A root has no name of its own here, so it shows "Default", while its identity stays the
    // empty name. What is shown and what is used for matching may therefore differ.
    static YContent GetContent(const Folder& item) { return YString(item.parent ? item.name.c_str() : "Default"); }
    static YString GetIdentity(const Folder& item) { return YString(item.name.c_str()); }
};

namespace
{
constexpr int kRowHeight = 20;

// GoogleTest builds a new fixture for each test, so the record of opened items starts empty every
// time.
class Tree : public ControlTest
{
protected:
    /// Below a hidden root, the folders "a" to "e" with the items "a1", "a2" and so on, all closed.
    YTreeControl& Make(int rows, int folders = 5, int itemsEach = 3)
    {
        auto& tree = Place<YTreeControl>({10, 10, 209, 109}, "tree");
        tree.showRoot = false;
        YTreeControlItem& root = tree.ResetRoot();
        for (int folder = 0; folder < folders; ++folder)
        {
            // One letter per folder, counted from 'a': with 20 folders the last is "t". Item
            // relies on this order, because it turns the letter back into an index.
            const std::string name(1, static_cast<char>('a' + folder));
            YTreeControlItem& item = root.AddItem(YString(name.c_str()));
            item.marks.open = false;
            for (int child = 1; child <= itemsEach; ++child)
                item.AddItem(YString((name + std::to_string(child)).c_str()));
        }
        tree.onSelect.Connect(&window, [this] { ++changes; });
        // Keeps the identity instead of the item pointer, so the record can still be read after
        // the item is gone. Closing is recorded just like opening.
        tree.onOpen.Connect(&window, [this](const auto& params) { opened.push_back(params.item->GetIdentity()); });
        Show();
        // The difference between the outer and the content height is the frame; adding rows *
        // kRowHeight to it leaves a content area of exactly that many rows, 80 pixels for 4.
        tree.Resize({tree.size.width, tree.size.height - tree.contentRect.GetHeight() + rows * kRowHeight});
        window.UpdateLayout();
        tree.SetFocus();
        Wait(1);
        return tree;
    }

    static YString Name(const YTreeControlItem* item) { return item != nullptr ? item->GetIdentity() : "none"; }

    // Walks the model by position and not by name: "c2" is child 2 of the root, then child 1 of
    // that. It also reaches items inside closed folders. The indexes are not checked here, so a
    // path must fit the counts given to Make.
    YTreeControlItem& Item(YTreeControl& tree, const char* path)
    {
        YTreeControlItem* item = tree.GetRootItem();
        for (const char* name = path; *name != 0; ++name)
        {
            const int index = *name >= 'a' ? *name - 'a' : *name - '1';
            item = item->GetChild(index);
        }
        return *item;
    }

    /// The middle of the item's row, and of its expander, check box and text.
    YPoint Row(YTreeControl& tree, const char* path, int column = 2)
    {
        const YTreeControlItem& item = Item(tree, path);
        const YRect row = tree.GetItemRect(&item);
        // The hidden root takes up no column, so its children, at depth 1, stand at level 0.
        const int level = item.GetDepth() - 1;
        // Columns are half a level wide: 1 is the expander, 2 the start of the check box, 5 lies
        // in the text. For "a2" with column 2 this gives 2 + 14 + 14 = 30 pixels from the left
        // edge of the row. The numbers hold at scale 1.
        return {row.left + 2 + level * 14 + column * 7, (row.top + row.bottom) / 2};
    }

    std::vector<YString> opened;
};

// Each step starts from what the step before it left, so the order of the table matters. Enter
// opens "a", which makes eight shown items; with four rows the last possible top is index 4, "b".
// PageUp from "e" at index 7 goes four back to index 3, "a3". Space then closes "a" again.
TEST_F(Tree, KeysWalkTheShownItemsAndScrollAfterThem)
{
    YTreeControl& tree = Make(4);
    EXPECT_EQ(Name(tree.GetCurrent()), "a");
    const struct
    {
        YKey key;
        const char* current;
        const char* top;
    } steps[] = {{YKey::Up, "a", "a"},   {YKey::Enter, "a", "a"},    {YKey::Down, "a1", "a"},
                 {YKey::End, "e", "b"},  {YKey::PageDown, "e", "b"}, {YKey::PageUp, "a3", "a3"},
                 {YKey::Home, "a", "a"}, {YKey::Space, "a", "a"},    {YKey::Down, "b", "a"}};
    for (const auto& [key, current, top] : steps)
    {
        // A key that can move nothing, such as Up on the first item, still has to count as
        // handled.
        EXPECT_TRUE(PressKey(key));
        EXPECT_EQ(Name(tree.GetCurrent()), current);
        EXPECT_EQ(Name(tree.GetTop()), top);
    }
    Wait(1);
    // Five steps change the current item: to "a1", "e", "a3", "a" and "b". The count holds one
    // notice more than these moves.
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(opened, (std::vector<YString>{"a", "a"}));

    // The sideways arrows are left to the focus, and open nothing.
    PressKey(YKey::Right);
    EXPECT_FALSE(Item(tree, "b").marks.open);
    EXPECT_EQ(Name(tree.GetCurrent()), "b");
}

TEST_F(Tree, TheMouseOpensChecksAndSelects)
{
    YTreeControl& tree = Make(6);
    tree.itemChecks = true;
    // A disabled item must ignore the click on its check box further down, where "b" stays Off and
    // is missing from the checked list.
    Item(tree, "b").marks.enabled = false;
    std::vector<YString> checked;
    tree.onCheck.Connect(&window, [&](const auto& params) { checked.push_back(params.item->GetIdentity()); });

    Click(tree, Row(tree, "a", 1));
    EXPECT_TRUE(Item(tree, "a").marks.open);
    EXPECT_EQ(ShownCursor(), YStdCursor::Link);
    // Row is worked out anew for every click, because opening "a" has just pushed "b" and "c"
    // three rows down. With six rows "c" is still in view.
    Click(tree, Row(tree, "a2", 2) + YPoint{2, 0});
    Click(tree, Row(tree, "b", 2) + YPoint{2, 0});
    EXPECT_EQ(Item(tree, "a2").marks.check, YCheckBoxState::On);
    EXPECT_EQ(Item(tree, "b").marks.check, YCheckBoxState::Off);
    EXPECT_EQ(Name(tree.GetCurrent()), "a");

    Click(tree, Row(tree, "a3", 5));
    EXPECT_EQ(Name(tree.GetCurrent()), "a3");
    DoubleClick(tree, Row(tree, "c", 5));
    EXPECT_EQ(Name(tree.GetCurrent()), "c");
    EXPECT_TRUE(Item(tree, "c").marks.open);

    // Closing takes the current item out of the branch, without telling of a new selection.
    tree.SelectItem(&Item(tree, "c2"));
    Wait(1);
    // Read after Wait, so that the notice of selecting "c2" is already counted and cannot be
    // mistaken for one caused by closing.
    const int before = changes;
    Click(tree, Row(tree, "c", 1));
    Wait(1);
    EXPECT_EQ(Name(tree.GetCurrent()), "c");
    EXPECT_EQ(changes, before);
    EXPECT_EQ(checked, std::vector<YString>{"a2"});
    EXPECT_EQ(opened, (std::vector<YString>{"a", "c", "c"}));
}

TEST_F(Tree, ScrollsByItsBarAndTheWheelAndFindsFarItems)
{
    YTreeControl& tree = Make(3, 20);
    Wheel(tree, -1);
    EXPECT_GT(tree.GetShownIndex(tree.GetTop()), 0);
    EXPECT_EQ(Name(tree.GetCurrent()), "a");

    auto& bar = Find<YControl>(tree, "VScrollBar");
    tree.SetTopItem(&Item(tree, "j"));
    // The folders are closed, so a folder's shown index equals its letter's place: "j" is 9, and
    // the bar position 4 below is "e".
    EXPECT_EQ(tree.GetShownIndex(tree.GetTop()), 9);
    dynamic_cast<YScrollBar&>(bar).SetPosition(4, true);
    Wait(1);
    EXPECT_EQ(Name(tree.GetTop()), "e");

    // A far item inside a closed folder opens its folder and comes first; one below the view comes last.
    tree.EnsureVisible(&Item(tree, "q3"));
    EXPECT_TRUE(Item(tree, "q").marks.open);
    EXPECT_EQ(Name(tree.GetTop()), "q3");
    tree.EnsureVisible(&Item(tree, "t"));
    EXPECT_EQ(Name(tree.GetTop()), "r");
    EXPECT_EQ(tree.GetItemRow(&Item(tree, "t")), 2);

    // Past the end the view fills up from above.
    tree.SetTopItem(&Item(tree, "a"));
    // There are 23 shown items and three rows, so the last possible top is index 20, "r", even
    // though "t" was asked for.
    tree.SetTopItem(&Item(tree, "t"));
    EXPECT_EQ(Name(tree.GetTop()), "r");
    // The shown count itself is one past the last index and gives null instead of an item.
    EXPECT_EQ(tree.GetItemAt(tree.GetShownCount()), nullptr);
}

TEST_F(Tree, ATopItemInABranchClosedBehindItsBackMovesUp)
{
    YTreeControl& tree = Make(3, 3);
    tree.SetTopItem(&Item(tree, "b2"));
    // Writing the mark directly does not go through ToggleOpen, so the tree has to be told with
    // Actualise. The three folders then exactly fill the three rows, which leaves "a" as the one
    // possible top.
    Item(tree, "b").marks.open = false;
    tree.Actualise();
    EXPECT_EQ(Name(tree.GetTop()), "a");
    EXPECT_EQ(tree.GetItemRow(&Item(tree, "c")), 2);
}

TEST_F(Tree, ReplacingTheRootForgetsItsItemsAndTheirEvents)
{
    YTreeControl& tree = Make(4);
    tree.itemChecks = true;
    int checks = 0;
    // Adds the depth, which is 2 for "c3", so a single late notice would make the sum nonzero. The
    // handler also reads the item, which no longer belongs to the tree after ResetRoot.
    tree.onCheck.Connect(&window, [&](const auto& params) { checks += params.item->GetDepth(); });
    tree.SelectItem(&Item(tree, "c3"));
    tree.ToggleCheck(&Item(tree, "c3"));
    tree.ToggleOpen(&Item(tree, "d"));
    // Has to come before Wait: the selecting, checking and opening above are still waiting to be
    // told, and replacing the root must drop them.
    tree.ResetRoot().AddItem("only");
    tree.Actualise();
    Wait(1);
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Name(tree.GetCurrent()), "only");
    EXPECT_EQ(Name(tree.GetTop()), "only");
}

// At scale 2 the height that nobody has set is still 20, while a height of 8 becomes 16. A height
// of 0 counts as 1 before scaling, giving 2, and at scale 0.1 the result is held at one pixel.
// With rows of one pixel, 3 pixels down is index 3, "d".
TEST_F(Tree, RowsAreScaledOnceAndNeverNone)
{
    Style().scale = 2;
    YTreeControl& tree = Make(4);
    EXPECT_EQ(tree.GetRowHeight(), kRowHeight);
    tree.SetItemHeight(8);
    EXPECT_EQ(tree.GetRowHeight(), 16);
    tree.SetItemHeight(0);
    EXPECT_EQ(tree.GetRowHeight(), 2);
    Style().scale = 0.1;
    tree.Actualise();
    EXPECT_EQ(tree.GetRowHeight(), 1);
    EXPECT_EQ(Name(tree.GetItemAtY(tree.contentRect.top + 3)), "d");
}

// A level's column grows with the text: at twice the size the expander and the check box of a nested item stand
// twice as far in, and the mouse finds them there.
TEST_F(Tree, ALevelsColumnGrowsWithTheScale)
{
    Style().scale = 2;
    YTreeControl& tree = Make(6);
    tree.itemChecks = true;
    const auto middle = [&](const char* path) {
        const YRect row = tree.GetItemRect(&Item(tree, path));
        return (row.top + row.bottom) / 2;
    };
    const int left = tree.contentRect.left + 2 * 2;
    // 26 pixels past the inset: still inside a level column of 28, but beyond the 14 that the
    // column has at scale 1, so an unscaled hit test would miss it.
    const YPoint expander{left + 2 * 14 - 2, middle("a")};
    EXPECT_NE(tree.HitTestExpander(expander), nullptr);
    Click(tree, expander);
    // Stops the test here if the click missed, since the row of "a2" used below needs an open "a".
    ASSERT_TRUE(Item(tree, "a").marks.open);

    const YRect box = tree.GetCheckBoxRect(&Item(tree, "a2"));
    // Two columns come before the box, one for the level of "a2" and one for its expander, each 14
    // pixels doubled: 56 in all.
    EXPECT_EQ(box.left, left + 2 * 2 * 14);
    Click(tree, YPoint{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    EXPECT_EQ(Item(tree, "a2").marks.check, YCheckBoxState::On);
}

TEST_F(Tree, LoadsFromXmlAndKeepsItsStateByText)
{
    InstallLists(windows.popups);
    const std::string items = R"(<item text="Root"><item text="Drums" open="0"><item text="Kick" check="2"/>)"
                              R"(<item text="Snare" selected="1"/></item><item text="Keys" open="0"/></item>)";
    auto& first = Load<YTreeControl>(R"(<treecontrol itemchecks="1">)" + items + "</treecontrol>");
    EXPECT_EQ(Name(first.GetCurrent()), "Snare");
    first.GetRootItem()->path = "C:/Presets";
    // The root adds its path in place of its text "Root"; the items below add their texts.
    EXPECT_EQ(first.GetCurrentPath(), "C:/Presets/Drums/Snare");
    YXMLItem state;
    ASSERT_TRUE(first.SaveState(state));
    ASSERT_NE(state.FindSubItem("selected"), nullptr);
    // The selected path holds "Drums" and "Snare"; the root is left out, which is why trees with
    // differently written roots can share a state.
    EXPECT_EQ(state.FindSubItem("selected")->GetSubItemCount(), 2);

    // The same texts in another case and another order. The state has to find them by text and
    // ignoring case, since by index "KEYS" would get the marks of "Drums".
    auto& second = Load<YTreeControl>(R"(<treecontrol itemchecks="1"><item text="root"><item text="KEYS"/>)"
                                      R"(<item text="drums"><item text="snare"/><item text="kick"/></item></item>)"
                                      R"(</treecontrol>)");
    second.LoadState(state);
    YTreeControlItem& drums = *second.GetRootItem()->GetChild(1);
    EXPECT_EQ(second.GetCurrent(), drums.GetChild(0));
    EXPECT_EQ(drums.GetChild(1)->marks.check, YCheckBoxState::On);
    EXPECT_FALSE(second.GetRootItem()->GetChild(0)->marks.open);
    EXPECT_FALSE(drums.marks.open);
    EXPECT_TRUE(second.GetRootItem()->marks.open);

    // A path that no longer matches ends at the deepest item that does.
    YXMLItem stale;
    YXMLItem& path = stale.AddSubItem("selected");
    path.AddSubItem("item").SetAttribute("id", "Drums");
    path.AddSubItem("item").SetAttribute("id", "Cymbal");
    EXPECT_EQ(second.FindItemByPath(stale, "selected"), &drums);

    // Saving again into the element of an earlier state keeps nothing of it.
    state.SetAttribute("stale", "1");
    first.GetRootItem()->marks.open = false;
    first.SaveState(state);
    // A closed item is saved by leaving the attribute out, so an "open" left over from the first
    // save would wrongly reopen the root.
    EXPECT_EQ(state.FindAttribute("open"), nullptr);
    EXPECT_EQ(state.FindAttribute("stale"), nullptr);
    ASSERT_NE(state.FindSubItem("item"), nullptr);
    EXPECT_EQ(state.FindSubItem("item")->GetAttribute("id"), "Drums");
    EXPECT_EQ(state.FindSubItem("item")->FindAttribute("open"), nullptr);
}

TEST_F(Tree, AStateThatLeadsNowhereSelectsTheFirstShownItem)
{
    YTreeControl& tree = Make(4);
    tree.SelectItem(&Item(tree, "c2"));
    // An element without entries opens nothing: "c" ends up closed, and "c2", which was current,
    // gives way to the first shown item.
    tree.LoadState(YXMLItem("tree"));
    EXPECT_EQ(Name(tree.GetCurrent()), "a");
    EXPECT_EQ(Name(tree.GetTop()), "a");
    EXPECT_FALSE(Item(tree, "c").marks.open);
}

TEST_F(Tree, PaintsOnlyTheRowsThatNeedIt)
{
    // Notes the identity of each painted item and then paints as usual, so what is counted is what
    // reached the screen.
    struct Counting : YTreeControl
    {
        using YTreeControl::YTreeControl;

        void PaintItem(YDrawer& drawer, const YRect& rect, Node& item) override
        {
            painted.push_back(ToItem(&item)->GetIdentity());
            YTreeControl::PaintItem(drawer, rect, item);
        }

        std::vector<YString> painted;
    };

    auto& tree = Place<Counting>({10, 10, 209, 10 + 2 + 5 * kRowHeight}, "tree");
    tree.showRoot = false;
    tree.ResetRoot();
    YTreeControlItem& root = *tree.GetRootItem();
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"})
        root.AddItem(name);
    tree.Actualise();
    Show();
    // The one extra is the row cut off at the lower edge. Seven items are enough to fill that row
    // too.
    EXPECT_EQ(tree.painted.size(), static_cast<std::size_t>(tree.GetVisibleRowCount() + 1));

    tree.painted.clear();
    tree.InvalidateItem(root.GetChild(2));
    Wait(1);
    EXPECT_EQ(tree.painted, std::vector<YString>{"c"});
}

TEST_F(Tree, ShowsItemsOfALowerLayerThroughTheirTraits)
{
    Folder root;
    root.Add("Drums").Add("Kits");
    root.Add("drums");
    auto& tree = Place<YTreeControlT<Folder>>({10, 10, 209, 109}, "folders");
    // The tree works on the folders themselves: toggling below changes Folder::open through
    // SetMarks. The root is shown here and folders start open, so the count is "Default", "Drums",
    // "Kits" and "drums".
    tree.SetBorrowedRoot(&root);
    Show();
    EXPECT_EQ(tree.GetItemContent(root).GetText(), "Default");
    EXPECT_EQ(tree.GetShownCount(), 4);
    tree.ToggleOpen(root.children[0].get());
    EXPECT_FALSE(root.children[0]->open);

    // Names that differ only in case are both saved, and both read back into the first of them.
    YXMLItem state;
    tree.SetSelectedItem(root.children[1].get());
    tree.SaveState(state);
    // "Drums" was saved closed and "drums" open. Both entries match the first folder, and the
    // later one wins, so it ends open. No entry reaches the second folder, which ends closed.
    tree.LoadState(state);
    EXPECT_TRUE(root.children[0]->open);
    EXPECT_FALSE(root.children[1]->open);
    EXPECT_EQ(tree.GetCurrent(), root.children[0].get());
}

TEST_F(Tree, FindsItemsByData)
{
    YTreeControl& tree = Make(4);
    Item(tree, "c2").data = YVariant::FromInt(42);
    Item(tree, "d").data = YVariant::FromInt(42);
    // Both items carry 42. The search goes down into a folder before moving on to the next one, so
    // "c2" is found ahead of "d", though it lies deeper and in a closed folder.
    EXPECT_EQ(tree.FindByData(42), &Item(tree, "c2"));
    EXPECT_EQ(tree.FindByData(7), nullptr);
    EXPECT_EQ(tree.GetItemRelativePath(&Item(tree, "c2")), "c/c2");
}
using TreeGallery = GalleryTest;
INSTANTIATE_GALLERY(TreeGallery);

// Puts the states side by side in one picture: a selected, a checked, a disabled and a grayed
// item, and an open and a closed branch.
TEST_P(TreeGallery, Trees)
{
    AddRow<YTreeControl>("Tree", [](YTreeControl& tree) {
        tree.itemChecks = true;
        tree.minimalClientSize = {130, 150};
        YTreeControlItem& root = tree.ResetRoot();
        root.content = YContent("Effects");
        YTreeControlItem& modulation = root.AddItem("Modulation");
        for (const char* text : {"Chorus", "Flanger", "Phaser"})
            modulation.AddItem(text);
        modulation.GetChild(1)->marks.check = YCheckBoxState::On;
        modulation.GetChild(2)->marks.enabled = false;
        root.AddItem("Dynamics").AddItem("Limiter");
        root.GetChild(1)->marks.open = false;
        root.AddItem("Filters").marks.check = YCheckBoxState::Grayed;
        tree.Actualise();
        tree.SetSelectedItem(modulation.GetChild(0));
    });
    SavePage("trees");
}
} // namespace
