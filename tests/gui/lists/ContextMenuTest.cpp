/*
 * Opens the menus of an edit and a tab set by right clicks, and checks which items are enabled and
 * what choosing them does. Each test places its control, shows the window and calls OpenMenu,
 * which returns the window that the click made active. The inherited changes counter shows which
 * choices the control reports.
 */
#include "MenuUserTest.h"

#include "gui/controls/edit/YEdit.h"
#include "gui/controls/panels/YTabSet.h"
#include "gui/lists/InstallLists.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/window/clipboard/YClipboard.h"

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;

/// The context menus of the basic controls, as the user meets them.
class ContextMenuTest : public MenuUserTest
{
protected:
    ContextMenuTest() { InstallLists(windows.popups); }

    /// The menu that the latest right click opened.
    YMenu& OpenMenu(YControl& control, std::optional<YPoint> point = {})
    {
        RightClick(control, point);
        // The cast to a reference throws if the active window is no menu, so a click that opens
        // nothing ends the test here.
        return dynamic_cast<YMenu&>(ActiveWindow());
    }

    static std::vector<bool> EnabledItemsOf(const YMenu& menu)
    {
        std::vector<bool> enabled;
        for (int index = 0; index < menu.GetCount(); ++index)
            enabled.push_back(menu.GetItem(index).enabled);
        return enabled;
    }
};

TEST_F(ContextMenuTest, TheEditCutsOnlyWhatItCanCopy)
{
    auto& edit = Watch(Place<YEdit>({10, 10, 209, 33}, "edit", YString("one two")));
    Show();
    // A known text, so that finding "one " later proves that the cut wrote to the clipboard.
    YClipboard::SetText("kept");

    YMenu& plain = OpenMenu(edit);
    ASSERT_EQ(plain.GetCount(), 4);
    EXPECT_THAT(EnabledItemsOf(plain), ElementsAre(false, true, false, true));
    ClickMenuItem(plain, 2);
    EXPECT_TRUE(plain.IsNativeWindowVisible()) << "a disabled item cannot be chosen";
    PressKey(YKey::Escape);
    EXPECT_FALSE(plain.IsNativeWindowVisible());
    EXPECT_EQ(edit.GetText(), "one two");

    // The end is exclusive: 0 to 4 takes "one " with its space. The cut leaves "two", and the
    // paste at the caret gives "one two" again.
    edit.SetSelection(0, 4);
    YMenu& selected = OpenMenu(edit);
    EXPECT_THAT(EnabledItemsOf(selected), ElementsAre(true, true, true, true));
    ClickMenuItem(selected, 2);
    EXPECT_EQ(edit.GetText(), "two");
    EXPECT_EQ(YClipboard::GetText(), "one ");

    ClickMenuItem(OpenMenu(edit), 1);
    EXPECT_EQ(edit.GetText(), "one two");
    ClickMenuItem(OpenMenu(edit), 3);
    EXPECT_EQ(edit.GetText(), "");
    // One each for the cut, the paste and the clearing of the whole text.
    EXPECT_EQ(changes, 3);

    edit.SetReadOnly(true);
    edit.SetText("fixed");
    edit.SelectAll();
    EXPECT_THAT(EnabledItemsOf(OpenMenu(edit)), ElementsAre(true, false, false, false));
    PressKey(YKey::Escape);

    // The edit may go while its menu is open.
    OpenMenu(edit);
    window.DeleteChildren();
}

TEST_F(ContextMenuTest, TheTabSetListsItsTabsAndAlwaysTellsOfAChoice)
{
    auto& tabs = Watch(Place<YTabSet>({0, 0, 149, 23}, "tabs", false));
    for (const char* title : {"Shape", "Steps", "Sample", "Sync", "Output"})
        tabs.AddTab(YContent(title));
    Show();

    YMenu& menu = OpenMenu(tabs);
    ASSERT_EQ(menu.GetCount(), 5);
    EXPECT_EQ(menu.GetItem(4).GetContent().GetText(), "Output");
    ClickMenuItem(menu, 3);
    EXPECT_EQ(tabs.GetValue(), 3);
    // Tab 3 is already the current one, yet choosing it again raises changes from 1 to 2.
    ClickMenuItem(OpenMenu(tabs), 3);
    EXPECT_EQ(changes, 2);

    OpenMenu(tabs);
    PressKey(YKey::Escape);
    EXPECT_EQ(tabs.GetValue(), 3);
    EXPECT_EQ(changes, 2);
}

} // namespace
