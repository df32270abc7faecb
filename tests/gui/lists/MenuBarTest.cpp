/*
 * Works a menu bar with mouse and keyboard and checks which menu is open, which item is current
 * and what the bar posts. The fixture's bar has an owned menu, a borrowed one, an item without a
 * menu and a disabled one. A press arms the bar, and while it is armed, moving to another item
 * opens that item's menu; closing the menu by a second press, a choice or Escape disarms it. The
 * tests watch this through IsOpen, IsArmed, GetCurrent and the collected onMenu calls.
 */
#include "MenuUserTest.h"

#include "gui/lists/InstallLists.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/lists/menus/YMenuBar.h"

namespace
{
class MenuBar : public MenuUserTest
{
protected:
    // These are indexes into the bar and must keep the order in which the constructor adds the
    // items.
    enum Items
    {
        kFile,
        kEdit,
        kAbout,
        kOff,
    };

    MenuBar()
    {
        auto file = std::make_unique<YMenu>("file");
        file->AddItem("Open", YStdIcon::Add, 1);
        file->AddItem("Save", std::nullopt, 2);
        // The bar takes ownership of this menu, but it just borrows edit, which is a member of the
        // fixture.
        bar.AddItem("File", std::move(file));
        edit.AddItem("Copy", std::nullopt, 3);
        bar.AddItem("Edit", &edit);
        bar.AddItem("About").onClick.Connect(&window, [this] { ++clicks; });
        bar.AddItem("Off").enabled = false;
        bar.onMenu.Connect(&window, [this](const YMenuBar::YOnMenuParams& params) { posted.push_back(params); });
        Show();
    }

    YMenu* MenuOf(int index) { return bar.GetItem(index).GetMenu(); }
    // Needs an item that has a menu: MenuOf gives null for kAbout.
    bool IsOpen(int index) { return MenuOf(index)->IsNativeWindowVisible(); }
    YPoint MiddleOf(int index)
    {
        const YRect column = bar.GetItemRect(index);
        // Item rectangles are relative to the bar and start at its top, so half of bottom is the
        // middle.
        return {(column.left + column.right) / 2, column.bottom / 2};
    }
    void PressItem(int index) { Click(bar, MiddleOf(index)); }

    YMenu edit{"edit"};
    YMenuBar& bar = Place<YMenuBar>({10, 10, 309, 29}, "bar");
    std::vector<YMenuBar::YOnMenuParams> posted;
    int clicks = 0;
};

TEST_F(MenuBar, LaysItsItemsOutSideBySide)
{
    EXPECT_EQ(Place<YMenuBar>({}, "empty").GetContentSize(), YSize());

    Style().SetMetric(YStdMetric::MenuBarOverlapSize, 3);
    bar.UpdateLayout();
    int width = 0;
    for (int index = 0; index < bar.GetCount(); ++index)
    {
        const YRect column = bar.GetItemRect(index);
        EXPECT_EQ(column.GetHeight(), bar.size.height);
        if (index > 0)
        {
            // Right edges are inclusive, hence the + 1: after a column from 0 to 39 the next one
            // starts at 40 - 3 = 37.
            EXPECT_EQ(column.left, bar.GetItemRect(index - 1).right + 1 - 3);
        }
        // The first three pixels are shared with the item before, so left + 3 is the first one
        // that belongs to this item alone. The y of 100 lies well below the bar.
        EXPECT_EQ(bar.ItemFromPoint({column.left + 3, 100}), index) << "only x counts";
        width += column.GetWidth();
    }
    // Four items overlap at three seams, so the content is 9 pixels narrower than the sum of the
    // columns.
    EXPECT_EQ(bar.GetContentSize().width, width - 3 * (bar.GetCount() - 1));
    EXPECT_EQ(bar.ItemFromPoint({bar.GetItemRect(kOff).right + 1, 5}), YMenuBar::kNoItem);
    EXPECT_TRUE(bar.GetItemRect(bar.GetCount()).IsEmpty());
}

TEST_F(MenuBar, APressOpensTheMenuBelowItsItemAndASecondClosesIt)
{
    PressItem(kFile);
    ASSERT_TRUE(IsOpen(kFile));
    EXPECT_TRUE(bar.IsArmed());
    // The menu's position is in screen coordinates, so the item's left edge and the bar's height
    // are added to the bar's screen origin.
    const YPoint below{bar.GetItemRect(kFile).left, bar.size.height};
    EXPECT_EQ(MenuOf(kFile)->position, bar.GetScreenOrigin() + below);
    EXPECT_EQ(&ActiveWindow(), MenuOf(kFile));

    MoveTo(bar, MiddleOf(kEdit));
    EXPECT_FALSE(IsOpen(kFile)) << "the pointer moves the armed bar while the menu has the keyboard";
    EXPECT_TRUE(IsOpen(kEdit));
    EXPECT_EQ(bar.GetCurrent(), kEdit);

    PressItem(kEdit);
    EXPECT_FALSE(IsOpen(kEdit));
    EXPECT_FALSE(bar.IsArmed());
    MoveTo(bar, MiddleOf(kFile));
    EXPECT_FALSE(IsOpen(kFile)) << "a disarmed bar only highlights";
    EXPECT_EQ(bar.GetCurrent(), kFile);
    EXPECT_TRUE(posted.empty());
}

TEST_F(MenuBar, KeysOfAnOpenMenuMoveAlongTheBarAndStopAtItsEnds)
{
    PressItem(kFile);
    // File is the first item: Left does not wrap round to the end and leaves the menu open.
    PressKey(YKey::Left);
    EXPECT_EQ(bar.GetCurrent(), kFile);
    EXPECT_TRUE(IsOpen(kFile));
    PressKey(YKey::Right);
    EXPECT_TRUE(IsOpen(kEdit));
    EXPECT_FALSE(IsOpen(kFile));
    // From Edit the steps reach About, then Off, and the third stays there. About has no menu, so
    // the open one closes, yet the bar stays armed; that is why two steps back to Edit open its
    // menu without Enter.
    for (int step = 0; step < 3; ++step)
        PressKey(YKey::Right);
    EXPECT_EQ(bar.GetCurrent(), kOff) << "the keyboard came back to the bar with the last menu";
    EXPECT_TRUE(bar.IsArmed());
    EXPECT_FALSE(IsOpen(kEdit));
    PressKey(YKey::Left);
    PressKey(YKey::Left);
    EXPECT_TRUE(IsOpen(kEdit));
}

TEST_F(MenuBar, ChoosingPostsTheMenuAndItsItemAndEscapeKeepsTheHighlight)
{
    PressItem(kFile);
    PressKey(YKey::Escape);
    EXPECT_FALSE(IsOpen(kFile));
    EXPECT_FALSE(bar.IsArmed());
    EXPECT_EQ(bar.GetCurrent(), kFile);
    EXPECT_EQ(&ActiveWindow(), &window);
    EXPECT_TRUE(posted.empty());

    PressItem(kFile);
    // A choice clears the current item, unlike Escape above, and posts once with the bar, the
    // menu, the chosen item and the bar item.
    ClickMenuItem(*MenuOf(kFile), 1);
    ASSERT_EQ(posted.size(), 1U);
    EXPECT_EQ(posted[0].sender, &bar);
    EXPECT_EQ(posted[0].menu, MenuOf(kFile));
    EXPECT_EQ(posted[0].chosen, &MenuOf(kFile)->GetItem(1));
    EXPECT_EQ(posted[0].barItem, &bar.GetItem(kFile));
    EXPECT_FALSE(IsOpen(kFile));
    EXPECT_EQ(bar.GetCurrent(), YMenuBar::kNoItem);
    EXPECT_EQ(&ActiveWindow(), &window);

    bar.SetFocus();
    // With no current item the first Right goes to File and the second to Edit; the bar is not
    // armed, so neither opens a menu.
    PressKey(YKey::Right);
    PressKey(YKey::Right);
    EXPECT_FALSE(IsOpen(kEdit));
    PressKey(YKey::Enter);
    EXPECT_TRUE(IsOpen(kEdit)) << "Enter arms the bar and opens the highlighted menu";
}

TEST_F(MenuBar, AnItemWithoutAMenuActsAsAButtonUnlessItIsDisabled)
{
    // Such an item reports twice, through onMenu with a null menu and through its own onClick.
    PressItem(kAbout);
    ASSERT_EQ(posted.size(), 1U);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(posted[0].menu, nullptr);
    EXPECT_EQ(posted[0].barItem, &bar.GetItem(kAbout));
    EXPECT_FALSE(bar.IsArmed());

    PressItem(kOff);
    EXPECT_EQ(posted.size(), 1U);
    EXPECT_FALSE(bar.IsArmed());
    MoveTo(bar, MiddleOf(kOff));
    EXPECT_EQ(ShownCursor(), YStdCursor::Arrow);
    MoveTo(bar, MiddleOf(kAbout));
    EXPECT_EQ(ShownCursor(), YStdCursor::Link);

    // Disabling also blocks an item that has a menu.
    bar.GetItem(kFile).enabled = false;
    PressItem(kFile);
    EXPECT_FALSE(IsOpen(kFile));
}

TEST_F(MenuBar, ForgetsAMenuThatIsDestroyedFirst)
{
    auto borrowed = std::make_unique<YMenu>();
    YMenuBar::Item& item = bar.AddItem("More", borrowed.get());
    bar.UpdateLayout();
    // The bar must notice the end of a borrowed menu and clear its pointer; the item stays and
    // then acts like one without a menu.
    borrowed.reset();
    EXPECT_EQ(item.GetMenu(), nullptr);
    PressItem(bar.GetCount() - 1);
    ASSERT_EQ(posted.size(), 1U);
    EXPECT_EQ(posted[0].barItem, &item);
}

TEST_F(MenuBar, IsBuiltFromItsDescription)
{
    InstallLists(windows.popups);
    // Nested items give the first entry a menu, and id becomes the command. The second has no
    // children, so it gets no menu, and its stml is read as markup.
    auto& loaded = Load<YMenuBar>(R"(<menubar><item text="File"><item text="Open" id="4"/></item>
                                     <item stml="&lt;b&gt;Help"/></menubar>)");
    ASSERT_EQ(loaded.GetCount(), 2);
    ASSERT_NE(loaded.GetItem(0).GetMenu(), nullptr);
    EXPECT_EQ(loaded.GetItem(0).GetMenu()->GetItem(0).command, 4);
    EXPECT_EQ(loaded.GetItem(1).GetMenu(), nullptr);
    EXPECT_NE(loaded.GetItem(1).content->GetRichText(), nullptr);
}
} // namespace
