/*
 * Tests a chooser window that sorts strings with group paths into a tree and lists the strings of
 * the current group beside it, or shows a single list when there are no groups. Fill gives the
 * strings rising values, by which SetItem selects and GetChosenValue answers. The tests fill the
 * window before showing it and wait briefly after a change before reading the list.
 */
#include "core/object/YException.h"
#include "core/text/YStringList.h"
#include "gui/lists/stringtree/YStringListBoxWithTree.h"
#include "gui/lists/trees/YTreeControl.h"
#include "support/ItemTexts.h"
#include "support/gui/controls/ControlTest.h"
#include "support/gui/styles/GalleryTest.h"

namespace
{
using Chooser = YStringListBoxWithTreeWindow;

/// Values from 100 up; "|" separates the groups.
void Fill(YStringListBoxWithTree& chooser, std::initializer_list<const char*> names)
{
    // Values follow the order of the names: the first gets 100, the second 101 and so on.
    std::int64_t value = 100;
    for (const char* name : names)
        chooser.AddString(YString(name).Split(u'|'), value++);
}

class StringTree : public ControlTest
{
protected:
    static std::vector<YString> Shown(const YStringListBoxWithTree& chooser)
    {
        return ItemTexts(chooser.GetShownList());
    }
};

TEST_F(StringTree, SortsStringsIntoGroupsWhateverTheirCase)
{
    Chooser chooser("ParameterSelector", "Select parameter", "Global");
    // The last part is the string and the parts before it are groups, so "Q" lies in "Shape"
    // inside "Band 1". The lower-case "band 1" joins the existing group, which keeps its first
    // spelling.
    Fill(chooser, {"Band 1|Gain", "band 1|Freq", "Volume", "Band 1|Shape|Q"});
    chooser.ShowModeless(&window);
    Wait(1);
    ASSERT_TRUE(chooser.ShowsTree());
    YTreeControlItem& root = *chooser.GetTree().GetRootItem();
    ASSERT_EQ(root.GetChildCount(), 1);
    EXPECT_EQ(root.GetChild(0)->GetIdentity(), "Band 1");
    EXPECT_EQ(Shown(chooser), std::vector<YString>{"Volume"});

    int selections = 0;
    chooser.GetShownList().onSelect.Connect(&window, [&] { ++selections; });
    // 101 is "Freq": the tree moves to its group and the list follows, but a selection made by the
    // program must not raise onSelect.
    chooser.SetItem(101);
    Wait(1);
    EXPECT_EQ(chooser.GetTree().GetCurrent(), root.GetChild(0));
    EXPECT_EQ(Shown(chooser), (std::vector<YString>{"Gain", "Freq"}));
    EXPECT_EQ(chooser.GetChosenValue(), 101);
    EXPECT_EQ(selections, 0);

    chooser.GetTree().SetSelectedItem(root.GetChild(0)->GetChild(0), true);
    Wait(1);
    EXPECT_EQ(Shown(chooser), std::vector<YString>{"Q"});

    // Values start at 100, so 7 is unknown and throws rather than being ignored.
    EXPECT_THROW(chooser.SetItem(7), YException);
}

TEST_F(StringTree, ShowsOneListWithoutGroupsAndTakesADoubleClick)
{
    Chooser chooser("ParameterSelector", "Select parameter", "Global");
    Fill(chooser, {"Gain", "Pan", "Width"});
    // Registered before ShowModal, which blocks until the double click closes the window.
    WhenWaiting([&] {
        EXPECT_FALSE(chooser.ShowsTree());
        EXPECT_FALSE(chooser.GetTree().IsShowing());
        const auto& list = chooser.GetShownList();
        const YRect row = list.GetItemRect(2);
        // Row 2 is "Width" with the value 100 + 2 = 102; the double click both selects it and ends
        // the window with Ok.
        DoubleClick(list, YPoint{row.left + 5, (row.top + row.bottom) / 2});
    });
    EXPECT_EQ(chooser.ShowModal(&window), YModalValue::Ok);
    EXPECT_EQ(chooser.GetChosenValue(), 102);
}

using StringTreeGallery = GalleryTest;
INSTANTIATE_GALLERY(StringTreeGallery);

TEST_P(StringTreeGallery, StringListWithTree)
{
    Chooser chooser("ParameterSelector", "Select parameter", "Global");
    Fill(chooser, {"Band 1|Gain", "Band 1|Frequency", "Band 1|Q", "Band 2|Gain", "Output"});
    // Selecting "Frequency" before the window is shown makes the picture open on the group "Band
    // 1".
    chooser.SetItem(101);
    chooser.ShowModeless(nullptr);
    Wait(1);
    SaveWindow(chooser, "gallery-stringtree-" + std::to_string(GetParam()));
}
} // namespace
