/*
 * Drives a string list box with real keys, clicks, drags and wheel turns and checks selection,
 * scrolling, columns, check boxes and saved state. Most tests start from Make, which sizes the
 * list to an exact number of visible rows, so that expected indexes can be worked out by hand. The
 * XML tests call InstallLists first and then build their lists through Load.
 */
#include "gui/lists/InstallLists.h"
#include "gui/lists/listbox/YListBox.h"
#include "support/gui/controls/ControlTest.h"

namespace
{
using List = YListBoxT<YStringListBoxItem>;
constexpr int kRowHeight = 20;

class ListBox : public ControlTest
{
protected:
    /// Shows the items "a", "b" and so on.
    List& Make(int count, int rows, int columns = 1)
    {
        auto& list = Place<List>({10, 10, 209, 109}, "list");
        for (int index = 0; index < count; ++index)
            list.AddItem(YString(std::string(1, static_cast<char>('a' + index)).c_str()));
        // The fixed height has to be set before the resize below, which counts in rows of 20
        // pixels.
        list.SetItemHeight(kRowHeight);
        list.SetColumnCount(columns);
        list.onSelect.Connect(&window, [this] { ++changes; });
        Show();
        // Keeps whatever the frame takes and replaces just the content height: with rows = 4 the
        // content becomes 80 pixels high. Show comes first because contentRect is read here.
        list.Resize({list.size.width, list.size.height - list.contentRect.GetHeight() + rows * kRowHeight});
        window.UpdateLayout();
        list.SetFocus();
        return list;
    }

    static YPoint Middle(const YRect& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

    void ClickItem(List& list, int index, YModifiers keys = YModifiers::None)
    {
        // The modifiers are released again after the click, or they would leak into the next one.
        Hold(keys);
        Click(list, Middle(list.GetItemRect(index)));
        Hold(YModifiers::None);
    }

    /// The items in their order, the selected ones in capitals.
    static std::string Spell(const List& list)
    {
        std::string letters;
        for (int index = 0; index < list.GetCount(); ++index)
        {
            const YStringListBoxItem& item = list.GetItem(index);
            // Subtracting 32 turns 'c' (99) into 'C' (67). This works for the single lower-case
            // letters that Make adds, so a count above 26 would not fit.
            letters += static_cast<char>(item.text[0] - (item.selected ? 'a' - 'A' : 0));
        }
        return letters;
    }
};

TEST_F(ListBox, KeysMoveTheSelectionAndScrollAfterIt)
{
    List& list = Make(10, 4);
    const struct
    {
        YKey key;
        int current;
        int top;
    } steps[] = {{YKey::Up, 0, 0},       {YKey::Down, 1, 0}, {YKey::PageDown, 5, 2}, {YKey::End, 9, 6},
                 {YKey::PageDown, 9, 6}, {YKey::Left, 9, 6}, {YKey::PageUp, 5, 5},   {YKey::Home, 0, 0}};
    // Four of ten rows fit. PageDown goes from 1 to 1 + 4 = 5, and the top becomes 2 so that row 5
    // is the last one in view; End stops at top 10 - 4 = 6; PageUp goes from 9 to 5 and makes it
    // the top row.
    for (const auto& [key, current, top] : steps)
    {
        EXPECT_TRUE(PressKey(key));
        EXPECT_EQ(list.GetCurrent(), current);
        EXPECT_EQ(list.GetTopIndex(), top);
    }
    // Of the eight keys, Up, the second PageDown and Left leave the current item alone and must
    // not raise onSelect.
    EXPECT_EQ(changes, 5);

    Wheel(list, -1);
    EXPECT_GT(list.GetTopIndex(), 0);
    EXPECT_EQ(list.GetCurrent(), 0);
}

TEST_F(ListBox, EqualRowsFillTheColumnsAcrossAndScrollByWholeRows)
{
    List& list = Make(10, 2, 3);
    // Equal rows are filled across: with three columns, index 4 is row 1, column 1. Two rows show
    // items 0 to 5, so item 6 has an empty rectangle.
    EXPECT_EQ(list.GetItemRect(4).GetTopLeft(),
              list.contentRect.GetTopLeft() + (YPoint{list.contentRect.GetWidth() / 3, kRowHeight}));
    EXPECT_EQ(list.ItemFromPoint(Middle(list.GetItemRect(4))), 4);
    EXPECT_TRUE(list.GetItemRect(6).IsEmpty());
    list.SetTopIndex(8);
    // Ten items make four rows of three, and two fit, so the last possible top row is row 2, which
    // starts at item 6.
    EXPECT_EQ(list.GetTopIndex(), 6);
    EXPECT_EQ(list.ItemFromPoint({0, 1000}), 9);

    // Far more columns than pixels leave less than one pixel per column; finding an item must
    // still give a valid index.
    list.SetColumnCount(5000);
    EXPECT_TRUE(list.IsValidIndex(list.ItemFromPoint({50, 5})));
}

TEST_F(ListBox, RowsOfTheirOwnHeightRunDownAndLeaveNoGapAtTheEnd)
{
    List& list = Make(26, 3, 2);
    // Height 0 lets rows take their own height and also turns the filling order: items now run
    // down a column before the next one starts.
    list.SetItemHeight(0);
    const int perColumn = list.contentRect.GetHeight() / list.GetItemHeight(0);
    EXPECT_EQ(list.GetItemRect(perColumn).top, list.contentRect.top);
    PressKey(YKey::Right);
    EXPECT_EQ(list.GetCurrent(), perColumn);

    PressKey(YKey::End);
    // The last two columns are full at the end. If four rows fit, the top index is 26 - 8 = 18 and
    // the columns hold 18 to 21 and 22 to 25.
    EXPECT_EQ(list.GetTopIndex(), 26 - 2 * perColumn);
    for (int index = list.GetTopIndex(); index < 26; ++index)
        EXPECT_EQ(list.ItemFromPoint(Middle(list.GetItemRect(index))), index);
}

TEST_F(ListBox, SelectsAndDragsSeveralItems)
{
    List& list = Make(9, 9);
    list.multiSelect = list.itemMovable = true;
    ClickItem(list, 2);
    ClickItem(list, 5, YModifiers::Shift);
    EXPECT_EQ(Spell(list), "abCDEFghi");
    // A plain click drops the earlier range; the Ctrl clicks then add 3 and 2 to item 7.
    ClickItem(list, 7);
    ClickItem(list, 3, YModifiers::Ctrl);
    ClickItem(list, 2, YModifiers::Ctrl);
    EXPECT_EQ(Spell(list), "abCDefgHi");

    int drops = 0;
    list.onMoveEnd.Connect(&window, [&] { ++drops; });
    // The selected items all move two places: c from 2 to 4, d from 3 to 5, while h would go from
    // 7 to 9 and stops at the last place, 8. Three moved items still raise one onMoveEnd.
    Drag(list, Middle(list.GetItemRect(2)), {0, 2 * kRowHeight});
    EXPECT_EQ(Spell(list), "abefCDgiH");
    EXPECT_EQ(drops, 1);

    PressKey(YKey{'A'}, YModifiers::Ctrl);
    EXPECT_EQ(Spell(list), "ABEFCDGIH");
}

TEST_F(ListBox, CheckBoxesToggleWithoutSelectingAndNeverReportADeletedItem)
{
    List& list = Make(3, 3);
    list.itemChecks = true;
    list.GetItem(2).enabled = false;
    std::vector<YString> checked;
    list.onCheck.Connect(&window, [&](const auto& params) { checked.push_back(params.item->text); });

    Click(list, Middle(list.GetItemBoxRect(1)));
    Click(list, Middle(list.GetItemBoxRect(2)));
    EXPECT_EQ(list.GetCurrent(), 0);
    EXPECT_EQ(list.GetItem(1).GetCheck(), YCheckBoxState::On);

    // Clearing before the wait deletes "a" while its check may still have to be reported. The
    // handler reads params.item, so a late report would touch a deleted item.
    list.ToggleCheck(0, true);
    list.Clear();
    Wait(1);
    EXPECT_EQ(checked, std::vector<YString>{"b"});
    EXPECT_EQ(list.ItemFromPoint({}), List::kNoItem);
}

TEST_F(ListBox, RowsAreScaledOnce)
{
    // The style's metric already includes the scale, while SetItemHeight takes an unscaled height:
    // 8 becomes 16.
    Style().scale = 2;
    auto& list = Place<List>({10, 10, 209, 109}, "list");
    EXPECT_EQ(list.GetRowHeight(), Style().GetMetric(YStdMetric::DefaultListBoxItemHeight));
    list.SetItemHeight(8);
    EXPECT_EQ(list.GetRowHeight(), 16);
}

TEST_F(ListBox, LoadsFromXmlAndKeepsItsStateByText)
{
    InstallLists(windows.popups);
    auto& first = Load<YListBox>(R"(<listbox itemchecks="1" multiselect="1" selected="1"><item text="One" check="2"/>)"
                                 R"(<item text="Two" selected="1"/><item text="Three"/></listbox>)");
    YXMLItem state;
    ASSERT_TRUE(first.SaveState(state));

    // Order and case differ from the first list, so the state has to match by text regardless of
    // case. "Three" starts checked here and must be turned off by the state.
    auto& second = Load<YListBox>(R"(<listbox itemchecks="1" multiselect="1"><item text="Three" check="1"/>)"
                                  R"(<item text="one"/><item text="TWO"/></listbox>)");
    second.LoadState(state);
    EXPECT_EQ(second.GetCurrent(), 2);
    EXPECT_EQ(second.FirstSelectedIndex(), 2);
    EXPECT_EQ(second.GetItem(0).GetCheck(), YCheckBoxState::Off);
    EXPECT_EQ(second.GetItem(1).GetCheck(), YCheckBoxState::Grayed);
}

TEST_F(ListBox, ToleratesNoRoomAndZeroSizes)
{
    InstallLists(windows.popups);
    // The empty text matters for the cases with itemheight 0, where a row's height comes from its
    // content.
    const char* const items = R"(<item text="One"/><item text=""/><item text="Three"/>)";
    const struct
    {
        const char* attributes;
        YSize size;
    } cases[] = {
        {R"(columncount="0")", {100, 60}},
        {R"(columnwidth="0" computecolumncount="1")", {100, 60}},
        {R"(columnwidth="500" computecolumncount="1")", {100, 60}},
        {R"(columncount="5" itemheight="0")", {3, 60}},
        {R"(itemheight="0")", {100, 0}},
        {R"(itemheight="1" columncount="3")", {1, 1}},
    };
    // The cases aim at zero divisors and zero counts: no columns, columns of width 0, a 500 pixel
    // column in a list of 100, and a list without height.
    for (const auto& [attributes, size] : cases)
    {
        SCOPED_TRACE(attributes);
        auto& list = Load<YListBox>("<listbox " + std::string(attributes) + ">" + items + "</listbox>");
        list.position = {10, 10};
        list.size = size;
        Show();
        list.SetFocus();

        Click(list);
        PressKey(YKey::Down);
        PressKey(YKey::Right);
        Wheel(list, -1);
        EXPECT_TRUE(list.IsValidIndex(list.GetCurrent()));
        // Points before and beyond the list must still map to an item, as the list is not empty.
        for (const YPoint point : {YPoint{-5, -5}, YPoint{0, 0}, YPoint{size.width + 5, size.height + 5}})
            EXPECT_TRUE(list.IsValidIndex(list.ItemFromPoint(point)));
        EXPECT_GE(list.GetColumnCount(), 1);
        // Deletes the list before the next case loads its own; the reference must not be used
        // after this.
        window.DeleteChildren();
    }
}
} // namespace
