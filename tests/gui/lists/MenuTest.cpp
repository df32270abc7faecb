/*
 * Tests popup menus from single rows up to whole menus with sub-menus: layout, keyboard and mouse
 * choice, results, the messages to an owner control and the drawn pixels. The Menus fixture builds
 * one small root menu whose indexes the tests rely on. Modal tests queue their input with
 * WhenWaiting before ShowModal blocks, while modeless ones act right after ShowModeless. Galleries
 * save pictures of lists, bars and menus, and a last styled test measures a captured menu.
 */
#include "MenuUserTest.h"

#include "gui/controls/edit/YEdit.h"
#include "gui/controls/panels/YTabSet.h"
#include "gui/controls/windows/MenuRow.h"
#include "gui/lists/InstallLists.h"
#include "gui/lists/combo/YComboEdit.h"
#include "gui/lists/listbox/YListBox.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/lists/menus/YMenuBar.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "support/gui/richtext/SampleDrawer.h"
#include "support/gui/styles/GalleryTest.h"

namespace
{
class Menus : public MenuUserTest
{
protected:
    Menus()
    {
        Show();
        // Tests count on these rows: 0 is "Add" with command 1, 1 is the separator and 2 is
        // "More", whose sub-menu holds commands 7 and 8.
        root.AddItem("Add", YStdIcon::Add, 1);
        root.AddSeparator();
        YMenu& more = root.AddItem("More", std::nullopt, 0).AddSubMenu();
        more.LoadAttributes(ParseXml(R"(<menu><item text="Near" id="7"/><item text="Far" id="8"/></menu>)"));
    }

    YMenu root;
};

TEST(MenuRows, ShowPlainTextAsItStands)
{
    const SampleDrawer drawer;
    const auto width = [&](const YMenuItem& item) { return item.content.Measure(drawer).width; };
    const YString name = "<b>Bass & Drums</b> &amp;";
    // YPlainText shows tags and entities as typed, while a plain string is read as markup. Equal
    // width with the escaped spelling shows that nothing was interpreted.
    const YMenuItem plain(YPlainText{name}, YStdIcon::Add, 0);
    EXPECT_EQ(width(plain), width(YMenuItem("&lt;b&gt;Bass &amp; Drums&lt;/b&gt; &amp;amp;", YStdIcon::Add, 0)));
    // If the tags vanished and the entity were decoded, the row would be about as wide as "Bass
    // Drums"; the margin of 20 pixels rules that out.
    EXPECT_GT(width(plain), width(YMenuItem("Bass Drums", YStdIcon::Add, 0)) + 20);

    // The description takes its own path into the content, so it is checked separately.
    const YMenuItem described("Add", YPlainText{name}, YStdIcon::Add, 0);
    EXPECT_EQ(width(described),
              width(YMenuItem("Add", "&lt;b&gt;Bass &amp; Drums&lt;/b&gt; &amp;amp;", YStdIcon::Add, 0)));
}

TEST_F(Menus, KeysPassOverSeparatorsAndChooseInASubMenu)
{
    // The keys must be registered first, since ShowModal does not return until the menu closes.
    WhenWaiting([&] {
        // Down skips the separator and lands on "More", which opens its sub-menu at once, but the
        // keyboard stays with the root until Right enters it.
        PressKey(YKey::Down);
        ASSERT_NE(root.GetOpenSubMenu(), nullptr);
        EXPECT_EQ(&ActiveWindow(), &root);
        PressKey(YKey::Right);
        PressKey(YKey::Left);
        EXPECT_EQ(root.GetOpenSubMenu(), nullptr);
        // Right enters the sub-menu again, Down moves from "Near" to "Far" and Enter chooses it,
        // which gives 8.
        for (const YKey key : {YKey::Right, YKey::Down, YKey::Enter})
            PressKey(key);
    });
    EXPECT_EQ(root.ShowModal(&window), YModalValue::Ok);
    EXPECT_EQ(root.GetResult(), 8);
    EXPECT_FALSE(root.GetItem(2).GetSubMenu()->IsNativeWindowVisible());

    // A second run of the same menu must not keep the first choice: after Escape there is no
    // chosen item.
    WhenWaiting([&] {
        PressKey(YKey::Right);
        PressKey(YKey::Escape);
    });
    EXPECT_EQ(root.ShowModal(&window), YModalValue::Cancel);
    EXPECT_EQ(root.GetChosenItem(), nullptr);
}

TEST_F(Menus, TheMouseChoosesOrCancelsByLeaving)
{
    root.GetItem(2).GetSubMenu()->GetItem(0).onClick.Connect(&window, [this] { ++changes; });
    root.ShowModeless(&window);
    // A click on the separator chooses nothing and leaves the menu open, or the next click would
    // have no menu to hit.
    ClickMenuItem(root, 1);
    ClickMenuItem(root, 2);
    ASSERT_NE(root.GetOpenSubMenu(), nullptr);
    // The sub-menu starts right at the root's outer edge, without gap or overlap.
    EXPECT_EQ(root.GetOpenSubMenu()->position.x, root.position.x + root.size.width);
    ClickMenuItem(*root.GetOpenSubMenu(), 0);
    // A choice in the sub-menu becomes the root's result and closes the root too.
    EXPECT_EQ(root.GetResult(), 7);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(root.IsNativeWindowVisible());

    root.ShowModeless(&window);
    ClickMenuItem(root, 2);
    // Showing another window takes the activation away, which closes root and sub-menu and
    // replaces the earlier result 7 with kNoResult.
    YWindow other("other");
    Show(other);
    EXPECT_EQ(root.GetResult(), YMenu::kNoResult);
    EXPECT_FALSE(root.IsNativeWindowVisible());
    EXPECT_EQ(root.GetOpenSubMenu(), nullptr);
}

TEST_F(Menus, ALongMenuSpreadsOverColumnsAndShowsEveryItem)
{
    // Together with the fixture's three rows this makes 153, too many for one column on the test
    // screen.
    for (int index = 0; index < 150; ++index)
        root.AddItem(YContent("Item"), index);
    root.ShowModeless(&window);
    EXPECT_GT(root.GetColumnCount(), 1);
    EXPECT_TRUE(root.contentRect.Contains(root.GetItemRect(root.GetCount() - 1)));
    EXPECT_FALSE(root.GetItemRect(root.GetCount() - 1).IsEmpty());
}

TEST_F(Menus, RowsOfOneColumnAreEachAsHighAsTheirText)
{
    // "Add", a separator, "More" and a row with a line of description.
    root.AddItem("Learn", "Records any parameters including ranges.", YStdIcon::Add, 9);
    root.ShowModeless(&window);
    const int plain = root.GetItemRect(0).GetHeight();
    EXPECT_EQ(root.GetItemRect(2).GetHeight(), plain);
    // The second line of text must add more than half a plain row.
    EXPECT_GT(root.GetItemRect(3).GetHeight(), plain + plain / 2);
    EXPECT_EQ(root.GetItemRect(3).top, root.GetItemRect(2).bottom + 1);
    EXPECT_TRUE(root.contentRect.Contains(root.GetItemRect(3)));
    ClickMenuItem(root, 3);
    EXPECT_EQ(root.GetResult(), 9);

    // Columns that are asked for are filled row by row, each row as high as its tallest item: "Add" beside the
    // separator in a plain row, "More" beside the described item in a tall one.
    root.SetColumnCount(2);
    root.ShowModeless(&window);
    const YRect add = root.GetItemRect(0);
    // The separator shares its row with "Add" and so gets the full row height instead of its own
    // low one.
    EXPECT_EQ(root.GetItemRect(1).top, add.top);
    EXPECT_EQ(add.GetHeight(), plain);
    EXPECT_EQ(root.GetItemRect(1).GetHeight(), plain);
    const YRect described = root.GetItemRect(3);
    // "More" must have the same size and top as its neighbour, so moving the neighbour's rectangle
    // to the first column has to give an equal rectangle.
    EXPECT_EQ(root.GetItemRect(2), described.Translated({add.left - described.left, 0}));
    EXPECT_EQ(described.top, add.bottom + 1);
    EXPECT_GT(described.GetHeight(), plain + plain / 2);
    EXPECT_TRUE(root.contentRect.Contains(described));

    // The pointer and the keys find each item where it is drawn.
    const YPoint low{described.left + 3, described.bottom - 1};
    // The lowest pixels of a tall row catch a search that assumes equal heights: with rows of 20
    // and 35 pixels, y = 53 divided by 20 would point to a third row that does not exist.
    MoveTo(root, low);
    EXPECT_EQ(root.GetCurrent(), 3);
    MoveTo(root, YPoint{add.left + 3, add.bottom - 1});
    EXPECT_EQ(root.GetCurrent(), 0);
    // Down moves within the column, from item 0 to item 2, not to the separator beside it.
    PressKey(YKey::Down);
    EXPECT_EQ(root.GetCurrent(), 2);
    ASSERT_NE(root.GetOpenSubMenu(), nullptr);
    EXPECT_EQ(root.GetOpenSubMenu()->position.y, root.position.y + root.GetItemRect(2).top);
    ClickMenuItem(root, 3);
    EXPECT_EQ(root.GetResult(), 9);
}

TEST_F(Menus, OpensOnAScreenLowerThanOneRow)
{
    // Edges are inclusive, so the work area is 10 pixels high. Not even one row fits, and the
    // number of rows per column must not fall to zero.
    screen.workArea = {0, 0, 799, 9};
    root.ShowModeless(&window);
    EXPECT_GE(root.GetColumnCount(), 1);
    EXPECT_FALSE(root.GetItemRect(root.GetCount() - 1).IsEmpty());
}

TEST_F(Menus, TellsAnOwnerControlOfSideKeysAndOfItsEnd)
{
    // A minimal owner that records what the menu passes on: Left keys and the result that comes
    // with SubmenuClosed. It returns true to mark the events as handled.
    struct Bar : YControl
    {
        using YControl::YControl;

        bool HandleEvent(const YSystemEvent& event) override
        {
            // The bool adds 1 for a Left key and 0 for other events.
            lefts += event.IsKey(YKey::Left);
            if (event.kind == YEventKind::SubmenuClosed)
                result = event.result;
            return true;
        }

        int lefts = 0;
        YModalValue result = YModalValue::None;
    };
    auto& bar = Place<Bar>({0, 0, 99, 19});
    root.ShowAt({200, 200}, bar, bar);
    // The root has no parent menu to go back to, so Left goes to the owner. Space then chooses
    // "Add", and the owner is told Ok.
    PressKey(YKey::Left);
    PressKey(YKey::Space);
    EXPECT_EQ(bar.lefts, 1);
    EXPECT_EQ(bar.result, YModalValue::Ok);
    EXPECT_EQ(root.GetResult(), 1);
}

TEST_F(Menus, ServeTheBasicControlsAndMayBeDestroyedAsTheyClose)
{
    // Must come before createMenu, which the call makes available in windows.popups.
    InstallLists(windows.popups);
    std::unique_ptr<YPopupMenu> popup = windows.popups.createMenu({});
    popup->AddChoice("First", 4, false);
    popup->AddChoice("Second", 5, true);
    int choice = 0;
    // The exchange empties popup and leaves the object in a temporary, which dies at the end of
    // this statement, after GetChoice is read. The menu is thus destroyed while its own onClose is
    // running and must not use its members afterwards.
    popup->GetMenuWindow().onClose.Connect(&window, [&] { choice = std::exchange(popup, nullptr)->GetChoice(); });
    popup->GetMenuWindow().ShowModeless(&window);
    // The reference cast throws if the installed popup is not a YMenu, so it checks the type as
    // well.
    ClickMenuItem(dynamic_cast<YMenu&>(popup->GetMenuWindow()), 1);
    EXPECT_EQ(choice, 5);
}

TEST_F(Menus, ASeparatorTakesItsOwnLowRowWithTheLineInItsMiddle)
{
    // Which of the separator row's pixel rows differ from its top one, in the middle of the row.
    const auto lineRows = [&](YMenu& menu, int index) {
        const YBitmap picture = screen.CaptureWindow(menu);
        const YRect row = menu.GetItemRect(index);
        const int x = (row.left + row.right) / 2;
        std::vector<int> rows;
        for (int y = row.top; y <= row.bottom; ++y)
        {
            // The row's top pixel counts as background, so the offsets collected are those of the
            // drawn line.
            if (picture.GetColorAt(x, y) != picture.GetColorAt(x, row.top))
                rows.push_back(y - row.top);
        }
        return rows;
    };
    struct Case
    {
        int columns;
        int itemsBefore; ///< with two columns and an odd count, the first separator shares a row with a text item
    };
    // With two columns and four items the separators, 4 and 5, fill a row by themselves. With
    // three items the first separator is index 3 and sits beside item 2.
    for (const Case& test : {Case{1, 4}, Case{2, 4}, Case{2, 3}})
    {
        SCOPED_TRACE(testing::Message() << test.columns << " columns, " << test.itemsBefore << " items");
        YMenu menu;
        menu.SetColumnCount(test.columns);
        for (int item = 0; item < test.itemsBefore; ++item)
            menu.AddItem("Item", YStdIcon::Add, item);
        menu.AddSeparator();
        menu.AddSeparator();
        menu.AddItem("Presets", "Shows preset manager window.", YStdIcon::Process, 100);
        menu.ShowModeless(&window);
        Wait(1);

        const int separator = test.itemsBefore;
        const YRect textRow = menu.GetItemRect(0);
        const YRect separatorRow = menu.GetItemRect(separator);
        if (test.columns == 1 || test.itemsBefore % 2 == 0)
            EXPECT_LT(separatorRow.GetHeight(), textRow.GetHeight());
        else
            EXPECT_EQ(separatorRow.GetHeight(), textRow.GetHeight()); // beside the last item
        const std::vector<int> line = lineRows(menu, separator);
        ASSERT_FALSE(line.empty());
        const int above = line.front();
        // Counts the free pixel rows under the line: in a row of 8 with the line at 3, there are 3
        // above and 8 - 1 - 3 = 4 below. Such an odd remainder is why a difference of 1 is
        // allowed.
        const int below = separatorRow.GetHeight() - 1 - line.back();
        EXPECT_NEAR(above, below, 1);
        menu.HideWindow();
    }
}

using ListGallery = GalleryTest;
INSTANTIATE_GALLERY(ListGallery);

TEST_P(ListGallery, ListBoxes)
{
    AddRow<YListBox>("List box", [](YListBox& list) {
        list.itemChecks = true;
        list.minimalClientSize = {110, 80};
        for (const char* text : {"Chorus", "Flanger", "Phaser", "Tremolo", "Vibrato", "Wah"})
            list.AddItem(text);
        list.GetItem(1).SetCheck(YCheckBoxState::On);
        list.GetItem(2).enabled = false;
    });
    SavePage("lists");
}

TEST_P(ListGallery, MenuBarsAndComboEdits)
{
    AddRow<YMenuBar>("Menu bar", [](YMenuBar& bar) {
        auto presets = std::make_unique<YMenu>();
        presets->AddItem("Load", std::nullopt, 1);
        bar.AddItem("Presets", std::move(presets));
        bar.AddItem("Edit", std::make_unique<YMenu>());
        bar.AddItem("About").enabled = false;
        // Highlights "Edit" without opening its menu.
        bar.SetCurrent(1);
    });
    AddRow<YComboEdit>("Combo edit", [](YComboEdit& combo) {
        combo.SetText("48000");
        combo.minimalClientSize.width = 90;
    });
    SavePage("menubars");
}

TEST_P(ListGallery, Menu)
{
    YMenu menu;
    menu.AddItem("Add", YStdIcon::Add, 1);
    menu.AddItem("Delete", YStdIcon::Delete, 2).enabled = false;
    menu.AddSeparator();
    menu.AddItem("Settings", "Everything else", std::nullopt, 3).AddSubMenu();
    menu.ShowModeless(nullptr);
    Wait(1);
    // The parameter goes into the name so that runs with different ones don't overwrite each
    // other's picture.
    SaveWindow(menu, "gallery-menu-" + std::to_string(GetParam()));
}

TEST_P(ListGallery, ContextMenusOfTheBasicControls)
{
    // The context menus of the edit and the tabs come from windows.popups, so this must run before
    // the right clicks.
    InstallLists(windows.popups);
    auto& edit = window.AddChild<YEdit>("edit", YString("Warm plate"));
    auto& tabs = window.AddChild<YTabSet>("tabs", false);
    for (const char* title : {"Shape", "Steps", "Sample"})
        tabs.AddTab(YContent(title));
    // The casts give both pointers the same type, which the braced list needs.
    for (YControl* control : {static_cast<YControl*>(&edit), static_cast<YControl*>(&tabs)})
    {
        control->size = {window.ScaleWidth(200), window.ScaleHeight(24)};
        window.AddLayout<YLayoutTop>().Add(*control);
    }
    Show();
    // Selects "Warm", so the menu is shown for an edit that has a selection.
    edit.SetSelection(0, 4);
    RightClick(edit);
    // After the right click the context menu is the active window. Escape below closes it before
    // the tabs open theirs.
    SaveWindow(ActiveWindow(), "gallery-editmenu-" + std::to_string(GetParam()));
    PressKey(YKey::Escape);
    RightClick(tabs);
    SaveWindow(ActiveWindow(), "gallery-tabmenu-" + std::to_string(GetParam()));
}

using StyledMenus = StyledTest;

TEST_F(StyledMenus, RowsWithAndWithoutADescriptionShareThePictureColumn)
{
    Show();
    YMenu root;
    root.AddItem("Add", YStdIcon::Add, 1);
    root.AddSeparator();
    root.AddItem("Clear", YStdIcon::Delete, 10);
    root.AddItem("Learn", "Records any parameters including ranges.", YStdIcon::Pencil, 11);
    root.AddItem(YPlainText{"Reorder -> Multiparameter 2"}, YStdIcon::Process, 12);
    root.ShowModeless(&window);
    Wait(1);
    const YBitmap picture = screen.CaptureWindow(root);
    // Where the column's shading starts, and where it ends, on the row's middle line.
    const auto column = [&](int index) {
        const YRect row = root.GetItemRect(index);
        const int y = (row.top + row.bottom) / 2;
        // Near the right end the row shows its plain background, which serves as the reference
        // colour for both scans.
        const YColor background = picture.GetColorAt(row.right - 1, y);
        int left = row.left;
        // The first loop stops at the first pixel that differs, the second where the background
        // returns. Both are bounded by row.right, so a row without shading gives an empty span at
        // its right end instead of running on.
        while (left < row.right && picture.GetColorAt(left, y) == background)
            ++left;
        int right = left;
        while (right < row.right && picture.GetColorAt(right, y) != background)
            ++right;
        return std::pair{left, right};
    };
    // Not the first row, which may be the current one.
    EXPECT_EQ(column(3), column(2));
    // Row 3 has a description, while 2 and 4 have none; equal spans mean that the taller row does
    // not shift or widen the column.
    EXPECT_EQ(column(4), column(2));
}
} // namespace
