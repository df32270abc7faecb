/*
 * Drives the areas editor through simulated clicks, typing and drags, and checks the graph that it
 * edits. The fixture owns one graph and one modeless editor bound to it, so a test either acts on
 * a control and reads the graph, or fills the graph and calls Actualise so that the controls
 * follow. Preset tests go through the editor's preset target, which reads XML into the graph and
 * writes it back. The menu test opens modal windows, so its clicks are queued before the call that
 * blocks. A gallery test at the end saves a picture of the filled editor.
 */
#include "products/equalizer/TolvanetAreasEditor.h"

#include "data/streams/YMemoryStream.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBoxWithInfo.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/controls/values/YTracker.h"
#include "gui/lists/InstallLists.h"
#include "gui/lists/listbox/YListBoxT.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YPanel.h"
#include "support/gui/dialogs/DialogTest.h"
#include "support/gui/styles/GalleryTest.h"

#include <cmath>
#include <string_view>

namespace
{
using Item = YFrequencyAreasGraph::Item;

// Takes the edges in hertz and stores their base-10 logarithms, the scale that the area's values
// hold: 40 Hz becomes about 1.602. Both must be above zero, since the logarithm has no finite
// value there. The returned reference lets a caller adjust the new area further, as the gallery
// test does with its flags.
Item& AddArea(YFrequencyAreasGraph& graph, const char* name, double from, double to, YColor color, int row)
{
    Item& area = graph.areas.Emplace();
    area.name = name;
    area.from.SetValue(std::log10(from));
    area.to.SetValue(std::log10(to));
    area.color = color;
    area.row = row;
    return area;
}

// The graph is declared before the editor because members are built in that order and the editor's
// initializer takes the graph; destruction runs in reverse, so the graph also outlives the editor.
class AreasEditorTest : public DialogTest
{
protected:
    AreasEditorTest()
    {
        InstallLists(windows.popups);
        Show();
        // Connected before the editor is shown, so the count also takes in any notice sent while
        // it opens. The first test relies on there being none, as it expects exactly 2 after two
        // additions.
        editor.onChange.Connect(&window, [this] { ++changes; });
        editor.ShowModeless(&window);
        screen.Settle();
    }

    /// The editor's list box, whose rows are the graph's areas.
    YListBoxBase& List() { return Find<YListBoxBase>(editor, "ListBox"); }
    // Looks the button up by name, so that the tests do not depend on the order of the buttons. An
    // unknown name throws, which fails the test at once.
    YCaptionButton& ListButton(const char* name)
    {
        for (YCaptionButton& button : List().GetCaptionButtons())
        {
            if (button.name == name)
                return button;
        }
        throw YException("no such button");
    }

    void ClickListButton(const char* name) { Click(*style.GetCaptionButtonControl(ListButton(name))); }

    YFrequencyAreasGraph graph;
    TolvanetAreasEditor editor{window, "TolvanetAreasEditor", graph};
    int changes = 0;
};

TEST_F(AreasEditorTest, AddingGivesNamedAreasToTypeOverAndDeletingTheLastEmptiesTheProperties)
{
    EXPECT_FALSE(Find<YPanel>(editor, "Properties").enabled);

    ClickListButton("Add");
    ClickListButton("Add");
    ASSERT_EQ(graph.areas.GetCount(), 2);
    EXPECT_EQ(graph.areas[0].name, "Undefined");
    EXPECT_EQ(graph.areas[1].name, "Undefined");
    // The newest area becomes the current row, so the properties below belong to index 1 and the
    // edits that follow must leave index 0 alone.
    EXPECT_EQ(List().GetCurrent(), 1);
    auto& name = Find<YEdit>(editor, "Name");
    EXPECT_TRUE(name.IsFocusedControl());
    EXPECT_TRUE(Find<YPanel>(editor, "Properties").enabled);
    EXPECT_EQ(changes, 2);

    // Nothing is clicked or cleared first: adding has already focused the name field and selected
    // its text, so the typed letters replace "Undefined" instead of joining it.
    Type("Bass");
    EXPECT_EQ(graph.areas[1].name, "Bass") << "the selected name is typed over";
    Find<YControlValue>(editor, "Max").SetNormalized(1.0);
    // Rows run from 0 to 16, so the middle of the control gives 16 * 0.5 = 8.
    Find<YControlValue>(editor, "Row").SetNormalized(0.5);
    screen.Settle();
    EXPECT_EQ(graph.areas[1].to.GetValue(), YValueFrequencyLog::kLog20kHz);
    EXPECT_EQ(graph.areas[1].row, 8);
    EXPECT_EQ(graph.areas[0].row, 0);

    // Selecting the first area shows its own values.
    List().SetSelected(0, true);
    screen.Settle();
    EXPECT_EQ(name.GetText(), "Undefined");
    EXPECT_EQ(Find<YControlValue>(editor, "Row").GetNormalized(), 0.0);

    ClickListButton("Delete");
    ClickListButton("Delete");
    EXPECT_TRUE(graph.areas.IsEmpty());
    EXPECT_EQ(name.GetText(), "");
    // With no area left, the control must let go of the value object, which lived inside the
    // deleted area; a pointer kept here would dangle.
    EXPECT_EQ(Find<YControlValue>(editor, "Min").GetValueObject(), nullptr);
    EXPECT_FALSE(Find<YPanel>(editor, "Properties").enabled);
    // A third deletion, on an empty list, must change nothing.
    ClickListButton("Delete");
    EXPECT_TRUE(graph.areas.IsEmpty());
}

TEST_F(AreasEditorTest, TheCheckBoxHidesAnAreaAndShowsItAgain)
{
    ClickListButton("Add");
    // The mask covers two bits. A new area has both set, unchecking clears both, and checking
    // again sets only the lower one, so the value goes 3, 0, 1. Code that compares with 3 would
    // take an area that was checked again for a hidden one.
    EXPECT_EQ(graph.areas[0].flags & Item::kEnabledMask, 3);
    List().ToggleCheck(0, true);
    screen.Settle();
    EXPECT_EQ(graph.areas[0].flags & Item::kEnabledMask, 0);
    EXPECT_FALSE(graph.areas[0].IsEnabled());
    List().ToggleCheck(0, true);
    EXPECT_EQ(graph.areas[0].flags & Item::kEnabledMask, 1);
}

TEST_F(AreasEditorTest, DraggingARowMovesItsAreaInTheGraph)
{
    AddArea(graph, "Low", 40, 120, YColor::FromRGB(200, 40, 40, 100), 0);
    AddArea(graph, "Middle", 300, 3400, YColor::FromRGB(40, 160, 40, 100), 1);
    AddArea(graph, "High", 5000, 9000, YColor::FromRGB(40, 40, 200, 100), 2);
    // The areas were added to the graph directly, behind the editor's back, so the list has no
    // rows to measure or drag until it is brought up to date.
    editor.Actualise();
    screen.Settle();
    YListBoxBase& list = List();
    const YRect first = list.GetItemRect(0);
    const YRect third = list.GetItemRect(2);
    const YPoint grip{(first.left + first.right) / 2 + 20, (first.top + first.bottom) / 2};
    // The last argument is an offset from the grip, not a target: straight down by the distance
    // between the centres of the first and third rows. "Low" thus lands at index 2 and the other
    // two each move up by one.
    Drag(list, grip, {0, (third.top + third.bottom) / 2 - grip.y});
    ASSERT_EQ(graph.areas.GetCount(), 3);
    EXPECT_EQ(graph.areas[0].name, "Middle");
    EXPECT_EQ(graph.areas[1].name, "High");
    EXPECT_EQ(graph.areas[2].name, "Low");
    // Only a lower bound, so the test does not fix how many notices a single drag sends.
    EXPECT_GE(changes, 1);
}

TEST_F(AreasEditorTest, GlobalsEditTheGraphAndPresetsLeaveTheirDefaultsOut)
{
    auto& rowHeight = Find<YControlValue>(editor, "RowHeight");
    rowHeight.SetNormalized(0.0);
    EXPECT_EQ(graph.rowHeight, 2);
    rowHeight.SetNormalized(1.0);
    EXPECT_EQ(graph.rowHeight, 64);
    Click(Find<YCheckBoxWithInfo>(editor, "InvertRows"));
    EXPECT_TRUE(graph.invertRows);

    YXMLItem preset("preset");
    // Puts the height back from 64 to its default, since only a setting that differs from its
    // default is written. The alpha of 0.5 set next is left out for the same reason, while 0.25 is
    // stored.
    rowHeight.ResetToDefault();
    graph.alpha = 0.5;
    editor.GetPresets().GetTarget().StorePreset(preset);
    EXPECT_FALSE(preset.HasAttribute("RowHeight"));
    EXPECT_FALSE(preset.HasAttribute("Alpha"));
    graph.alpha = 0.25;
    editor.GetPresets().GetTarget().StorePreset(preset);
    EXPECT_EQ(preset.GetAttribute("Alpha"), "0.25");
}

TEST_F(AreasEditorTest, AnotherGraphsEditorShowsThatGraphWhateverTheLastEditorLeft)
{
    // Settings that an editor of this kind writes to its file as it closes.
    Find<YControlValue>(editor, "RowHeight").SetNormalized(0.0);
    Click(Find<YCheckBoxWithInfo>(editor, "InvertRows"));
    ASSERT_TRUE(graph.invertRows);
    editor.HideWindow();

    YFrequencyAreasGraph other;
    // A freshly built graph supplies the expected defaults, so the test holds even if those
    // defaults change.
    const YFrequencyAreasGraph untouched;
    // Has the same name as the first editor, so settings kept under that name would be found here.
    // They must not overwrite the values of the graph that this editor is given.
    TolvanetAreasEditor second{window, "TolvanetAreasEditor", other};
    second.ShowModeless(&window);
    screen.Settle();
    EXPECT_EQ(other.rowHeight, untouched.rowHeight);
    EXPECT_EQ(other.invertRows, untouched.invertRows);
    EXPECT_EQ(Find<YCheckBoxWithInfo>(second, "InvertRows").IsChecked(), untouched.invertRows);
}

TEST_F(AreasEditorTest, AnAreaSetReadsBackAndWritesOutAsItAlwaysHas)
{
    // An area set as the editor stores it: every global setting away from its default, a hidden area.
    constexpr std::string_view kPreset =
        R"(<preset Alpha="0.35" InvertRows="1" RowHeight="12">)"
        R"(<Item Color="C8282864" Enabled="3" Height="2" Name="Kick" Row="0"><Min value="1.60205999133"/>)"
        R"(<Max value="2.07918124605"/></Item>)"
        R"(<Item Color="28A02864" Enabled="0" Height="1" Name="Voice &amp; air" Row="3"><Min value="2.47712125472"/>)"
        R"(<Max value="4.30102999566"/></Item></preset>)";
    YMemoryStream text(kPreset.data(), static_cast<std::int32_t>(kPreset.size()));
    YXMLItem preset;
    preset.Load(text);
    ASSERT_TRUE(editor.GetPresets().GetTarget().LoadPreset(preset));
    EXPECT_EQ(graph.areas.GetCount(), 2);

    YXMLItem stored("preset");
    editor.GetPresets().GetTarget().StorePreset(stored);
    YMemoryStream written;
    stored.Save(written, YXMLLayout::Compact);
    // Compared character by character, so the order of attributes, the twelve significant digits,
    // the escaped ampersand and the line break after each item are all part of the format. The
    // input has no declaration or line breaks; the writer adds them.
    EXPECT_EQ(written.GetChars(),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              R"(<preset Alpha="0.35" InvertRows="1" RowHeight="12">)"
              R"(<Item Color="C8282864" Enabled="3" Height="2" Name="Kick" Row="0"><Min value="1.60205999133"/>)"
              R"(<Max value="2.07918124605"/></Item>)"
              "\n"
              R"(<Item Color="28A02864" Enabled="0" Height="1" Name="Voice &amp; air" Row="3">)"
              R"(<Min value="2.47712125472"/><Max value="4.30102999566"/></Item>)"
              "\n</preset>\n");
}

TEST_F(AreasEditorTest, AnAreaSetFromOutsideIsBroughtIntoTheRangesOfTheControls)
{
    YXMLItem preset("preset");
    preset.SetAttribute("Alpha", "3");
    preset.SetAttribute("RowHeight", "-5");
    YXMLItem& area = preset.AddSubItem("Item");
    area.SetAttribute("Row", "99999");
    area.SetAttribute("Height", "0");
    area.GetOrAddSubItem("Max").SetAttribute("value", "7");
    // Values out of range are clamped and the load still succeeds: an alpha of 3 becomes 1, a row
    // height of -5 becomes 2, row 99999 becomes 16, height 0 becomes 1, and an upper edge of 7,
    // which would be 10 MHz, becomes 20 kHz.
    ASSERT_TRUE(editor.GetPresets().GetTarget().LoadPreset(preset));

    EXPECT_EQ(graph.alpha, 1.0);
    EXPECT_EQ(graph.rowHeight, 2);
    ASSERT_EQ(graph.areas.GetCount(), 1);
    EXPECT_EQ(graph.areas[0].row, 16);
    EXPECT_EQ(graph.areas[0].height, 1);
    EXPECT_EQ(graph.areas[0].to.GetValue(), YValueFrequencyLog::kLog20kHz);
}

TEST_F(AreasEditorTest, AStoredAreaSetLoadsFromTheMenuWithoutTheEditor)
{
    AddArea(graph, "Kick", 40, 120, YColor::FromRGB(200, 40, 40, 100), 0);
    AddArea(graph, "Voice", 300, 3400, YColor::FromRGB(40, 160, 40, 100), 1);
    ASSERT_TRUE(editor.GetPresets().AddPreset([](const YString&) { return std::optional<YString>("Mix"); }));
    const std::optional<YXMLItem> store = editor.GetPresets().GetStore().TryRead();
    ASSERT_TRUE(store);
    const YXMLItem* stored = store->FindSubItem("preset");
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->HasAttribute("compressed")) << "the areas are the element's text";
    EXPECT_EQ(stored->FindSubItem("Item"), nullptr);
    graph.areas.Clear();
    // A different area stands in the graph before the load, so the count of 2 afterwards shows
    // that a preset replaces the areas and does not add to them.
    AddArea(graph, "Other", 1000, 2000, YColor::FromRGB(0, 0, 255, 100), 2);

    YButton& button = window.AddChild<YButton>("Areas", "Areas");
    window.UpdateLayout();
    screen.Settle();
    int repaints = 0;
    std::unique_ptr<TolvanetAreasEditor> opened;
    std::vector<int> rows;
    // Queued first because OpenAreasEditor returns only once its menu has closed. The callback
    // holds references to locals, which must outlive that call.
    WhenWaiting([&] {
        auto& menu = dynamic_cast<YMenu&>(ActiveWindow());
        rows.push_back(menu.GetCount());
        Click(menu, menu.GetItemRect(0).GetTopLeft() + YPoint{3, 2});
    });
    EXPECT_EQ(OpenAreasEditor(
                  button, graph, [&repaints] { ++repaints; }, opened),
              YModalValue::Ok);
    screen.Settle();
    // Comparing the whole vector also proves that the callback ran exactly once.
    EXPECT_EQ(rows, std::vector{4}) << "the preset, Add, Edit and Close";
    ASSERT_EQ(graph.areas.GetCount(), 2);
    EXPECT_EQ(graph.areas[1].name, "Voice");
    EXPECT_NEAR(graph.areas[1].to.GetValue(), std::log10(3400.0), 1e-9);
    EXPECT_EQ(graph.areas[1].row, 1);
    EXPECT_GE(repaints, 1);

    // "Edit" opens the editor on the graph.
    bool shown = false;
    WhenWaiting([&] {
        auto& menu = dynamic_cast<YMenu&>(ActiveWindow());
        Click(menu, menu.GetItemRect(2).GetTopLeft() + YPoint{3, 2});
    });
    // Second in the queue, for the editor that the click on "Edit" brings up once the menu is
    // gone. It must press the button, or the call below would not return.
    WhenWaiting([&] {
        shown = ActiveWindow().name == "TolvanetAreasEditor";
        EXPECT_EQ(Find<YListBoxBase>(ActiveWindow(), "ListBox").GetCount(), 2);
        Click(Find(ActiveWindow(), "okbutton"));
    });
    EXPECT_EQ(OpenAreasEditor(
                  button, graph, [&repaints] { ++repaints; }, opened),
              YModalValue::Ok);
    EXPECT_TRUE(shown);
}

using AreasEditorGallery = GalleryTest;
INSTANTIATE_GALLERY(AreasEditorGallery);

TEST_P(AreasEditorGallery, FourAreas)
{
    YFrequencyAreasGraph graph;
    AddArea(graph, "Kick drum", 40, 120, YColor::FromRGB(220, 60, 50, 100), 0);
    AddArea(graph, "Bass", 60, 400, YColor::FromRGB(230, 150, 40, 100), 1);
    AddArea(graph, "Voice", 300, 3400, YColor::FromRGB(60, 170, 70, 100), 2);
    // The hidden area of the picture. It shares row 0 with the kick drum, whose range ends at 120
    // Hz, far below its own start at 10 kHz, so the two do not overlap.
    AddArea(graph, "Air", 10000, 20000, YColor::FromRGB(60, 120, 220, 100), 0).flags &= ~Item::kEnabledMask;
    TolvanetAreasEditor editor(window, "TolvanetAreasEditor", graph);
    Find<YListBoxBase>(editor, "ListBox").SetSelected(2);
    editor.Actualise();
    SavePage("equalizer-areas-editor", editor);
}
} // namespace
