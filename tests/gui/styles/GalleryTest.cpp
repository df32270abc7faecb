/*
 * Builds pages of controls in the fixture's window and has each page saved as a picture, so that a
 * style can be looked at part by part. A test adds rows, each with a setup function for the
 * controls in it, and calls SavePage once the page is complete. Parts of a style that no ordinary
 * control shows by itself are painted by Canvas, which hands its drawer to a function given by the
 * test. The Items test also reads pixels back from the screen after saving, to check that item
 * states can be told apart.
 */
#include "support/gui/styles/GalleryTest.h"

#include "gui/controls/buttons/YButtonGroup.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/buttons/YColorButton.h"
#include "gui/controls/edit/YKeyboardControl.h"
#include "gui/controls/edit/YMultiLineEdit.h"
#include "gui/controls/labels/YProgressBar.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/panels/YSplitter.h"
#include "gui/controls/panels/YTabSet.h"
#include "gui/controls/piano/YPiano.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/controls/scrolling/YZoomer.h"
#include "gui/controls/values/YKnob.h"
#include "gui/controls/values/YSelector.h"
#include "gui/controls/values/YSwitcher.h"
#include "gui/controls/values/YTracker.h"
#include "gui/controls/values/YValueButton.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "support/gui/styles/CaptionButtons.h"
#include "values/numbers/YValuePercents.h"

#include <list>
#include <stdexcept>

namespace
{
// Takes the base class, so this one setup serves every control type whose constructor arguments
// already say all there is to show.
constexpr auto kAsItIs = [](YControl&) {};

auto Showing(double value)
{
    // The number is captured by copy and a new value object is made on each call, so controls set
    // up by the same function do not share a value.
    return [value](YControlValue& control) { control.SetValueObject(std::make_unique<YValuePercents>(value)); };
}

/// Draws what a test gives it, for the parts of a style that controls ask for one by one.
struct Canvas : YControl
{
    using YControl::YControl;

    void Set(YControlType type, YSize least, std::function<void(YDrawer&)> painter)
    {
        // Call this before the first painting: PaintContent calls the painter unconditionally, and
        // an empty std::function throws when called.
        controlType = type;
        minimalClientSize = least;
        paint = std::move(painter);
    }

    void PaintContent(YDrawer& drawer) override { paint(drawer); }

    std::function<void(YDrawer&)> paint;
};

// Paints three rows from the top of the content area: plain, selected, and selected as well as
// current. The control type of the canvas decides whether a row gets tree lines with an expander
// or a check mark. The Items test finds these rows again by their order and height, so changes
// here must be matched there.
void PaintItems(const Canvas& canvas, YDrawer& drawer)
{
    const YStyle& style = canvas.GetStyle();
    const int height = style.GetMetric(YStdMetric::DefaultListBoxItemHeight);
    const int side = style.GetMetric(YStdMetric::ListBoxItemCheckBoxSize); // of a list's check mark, as it draws it
    // The look holds the check state, then enabled, then selected. Grayed does double duty: it is
    // a mark to draw, and it tells the loop below which row is the current one.
    const std::pair<const char*, YItemLook> items[] = {{"Plain", {}},
                                                       {"Selected", {YCheckBoxState::On, true, true}},
                                                       {"Current", {YCheckBoxState::Grayed, true, true}}};
    YRect row = YRect::FromSize(canvas.contentRect.GetTopLeft(), {canvas.contentRect.GetWidth(), height});
    for (const auto& [text, look] : items)
    {
        // Centre of the mark, one pixel in from the left edge. With a side of 16 and a height of
        // 20 it lies 9 right of and 10 below the corner of the row, so the check mark starts at 1,
        // 2.
        const YPoint middle{row.left + 1 + side / 2, row.top + height / 2};
        style.PaintListItem(canvas, drawer, row, look, look.check == YCheckBoxState::Grayed);
        if (canvas.controlType == YControlType::TreeControl)
        {
            // The line spans the full height of its row, so the lines of successive rows join into
            // one. It has to come before the expander, which is painted over it.
            style.PaintTreeLines(canvas, drawer, {middle.x, row.top}, {middle.x, row.bottom});
            const int cross = style.ScaleX(16); // as a tree scales its expander
            // An even square has no middle pixel: with a cross of 16 the corner lies 7 before the
            // middle, and the square reaches from 7 before it to 8 after it.
            const YPoint corner = middle - YPoint{cross / 2 - 1, cross / 2 - 1};
            // The last argument says whether the expander is open, so the plain row shows a closed
            // one and the two selected rows show open ones.
            style.PaintTreeCross(canvas, drawer, YRect::FromSize(corner, {cross, cross}), middle, look.selected);
        }
        else
        {
            style.DrawCheckIcon(canvas, drawer, look,
                                YRect::FromSize(middle - YPoint{side / 2, side / 2}, {side, side}));
        }
        YContent(text, YStdIcon::Directory).Draw(drawer, {row.left + side + 2, row.top, row.right, row.bottom});
        row = row.Translated({0, height});
    }
}

void PaintCurves(const Canvas& canvas, YDrawer& drawer)
{
    const YRect area = canvas.contentRect;
    double phase = 0.0;
    for (const YStdColor color : {YStdColor::Shape, YStdColor::Red, YStdColor::Green, YStdColor::Blue})
    {
        const auto pointAt = [&](int x) {
            // The factor stays between 0.2 and 0.8, which keeps the curve inside the area: at a
            // height of 100 it runs from 20 to 80 below the top. The sine covers 12 radians over
            // the width, a little under two waves.
            return YPointF{1.0 * x,
                           area.top + area.GetHeight() * (0.5 + 0.3 * std::sin(x * 12.0 / area.GetWidth() + phase))};
        };
        // The pen has to be put at the start of each curve, or the next colour would begin with a
        // line from the end of the one before.
        drawer.MoveToF(pointAt(area.left));
        // Steps of four pixels may stop up to three short of the right edge: from 0 to 129 the
        // last point is at 128.
        for (int x = area.left; x <= area.right; x += 4)
            drawer.LineToF(pointAt(x), drawer.GetStdColor(color));
        // Shifts the next curve sideways, so the four colours do not cover one another. The lambda
        // reads phase by reference and sees the change.
        phase += 0.5;
    }
    // Drawn last so that the label lies on top of the curves.
    YContent("-12 dB", TextLayoutFlags::TopLeft).Draw(drawer, area);
}

YControl& PresetsButtonOf(YPanel& panel)
{
    // Looks the button up by the name that the Frames test gives it; the two strings must stay
    // equal.
    YButton* const button = FindCaptionButton(panel, "Presets");
    // Throwing makes the test fail with a clear message where returning the reference would
    // dereference null.
    if (button == nullptr)
        throw std::logic_error("the panel shows no Presets button");
    return *button;
}

using StyleGallery = GalleryTest;
INSTANTIATE_GALLERY(StyleGallery);

TEST_P(StyleGallery, Controls)
{
    // A list keeps its elements in place as it grows, so a group stays at the same address after
    // boxes have joined it. It is declared ahead of the rows to live until the page has been
    // saved. Each radio box opens a new group and the other radio boxes join the newest one, so
    // the "Radio" row must come first: back() on an empty list is undefined.
    std::list<YButtonGroup> groups;
    AddRow<YButton>("Button", kAsItIs, YContent("Presets"));
    AddRow<YButton>("With icon", kAsItIs, YStandardButton::Ok);
    AddRow<YButton>(
        "Switched on", [](YButton& button) { button.BindSwitched(true); }, YContent("Bypass", YStdIcon::Enable));
    AddRow<YButton>(
        "No background", [](YButton& button) { button.SetShowBackground(false); }, YContent("Reset"));
    AddRow<YColorButton>("Colour", kAsItIs, YBinding<YColor>(YColor::FromRGB(18, 163, 241)));
    AddRow<YCheckBox>("Check box", kAsItIs, YContent("Off"));
    AddRow<YCheckBox>("Checked", kAsItIs, YContent("On"), YCheckBinding(true));
    AddRow<YCheckBox>("Grayed", kAsItIs, YContent("Mixed"), YCheckBinding(YCheckBoxState::Grayed));
    AddRow<YCheckBox>(
        "Radio", [&](YCheckBox& box) { groups.emplace_back().Add(box); }, YContent("Chosen"), YCheckBinding(true));
    AddRow<YCheckBox>(
        "Other radio", [&](YCheckBox& box) { groups.back().Add(box); }, YContent("Other"));
    AddRow<YTracker>("Tracker", Showing(0.6));
    // A range needs two value objects: the ordinary one at 0.25 and a second one at the upper end
    // at 0.75.
    AddRow<YTracker>("Range", [](YTracker& tracker) {
        Showing(0.25)(tracker);
        tracker.SetValueObject(std::make_unique<YValuePercents>(0.75), YRangeEnd::Upper);
        tracker.showTextPart = false;
    });
    AddRow<YKnob>("Knob", [](YKnob& knob) {
        Showing(0.3)(knob);
        knob.SetContent("Depth");
    });
    // The lambda keeps its own counter and raises it before use, so successive calls show 0, 0.25,
    // 0.5 and so on. It starts at -0.25 to make the first one zero.
    AddRow<YRotator>("Rotator", [turn = -0.25](YRotator& rotator) mutable { Showing(turn += 0.25)(rotator); });
    AddRow<YValueButton>("Value button", Showing(0.4));
    AddRow<YSwitcher>("Switcher", Showing(0.5));
    AddRow<YSelector>("Selector", [](YSelector& selector) {
        for (const char* item : {"Left", "Mid", "Right"})
            selector.AddItem(item);
    });
    AddRow<YProgressBar>("Progress bar", [](YProgressBar& bar) { bar.SetValue(35); });
    // The numbers are minimum, maximum, position and page size.
    AddRow<YScrollBar>("Scroll bar", kAsItIs, YDirection::Across, 0, 99, 20, 30);
    AddRow<YZoomer>(
        "Zoomer", [](YZoomer& zoomer) { zoomer.SetViewSize(0.5); }, YDirection::Across, 0.0, 1.0, YZoomButtons::All,
        0.1);
    SavePage("controls");
}

TEST_P(StyleGallery, Items)
{
    // A list's items show its focus; a menu's show none, and the mouse picks the current one.
    const auto items = [](YControlType type) {
        return [type](Canvas& canvas) {
            // The painter is stored in the very canvas it refers to, so the reference lives as
            // long as the painter does. The type is captured by value because the outer function
            // has returned by the time the row is set up.
            canvas.Set(type, {130, 60}, [&canvas](YDrawer& drawer) { PaintItems(canvas, drawer); });
        };
    };
    // The flag says whether the row includes a focused state. Without it no control with the
    // suffix "Focused" exists, which the menu check further down relies on.
    AddFocusRow<Canvas>("List items", true, items(YControlType::ListBox));
    AddFocusRow<Canvas>("Tree items", true, items(YControlType::TreeControl));
    AddFocusRow<Canvas>("Menu items", false, items(YControlType::Menu));
    SavePage("items");

    // The pixels of an item as the page shows it, and the colour behind its end, where no text reaches.
    const YBitmap& page = screen.GetScreenPicture(window);
    const int height = style.GetMetric(YStdMetric::DefaultListBoxItemHeight);
    // Controls are found by row title followed by state, such as "List itemsNormal". The rectangle
    // repeats the arithmetic of PaintItems in window coordinates: with a height of 20, item 2
    // starts 40 below the top of the content.
    const auto rowOf = [&](const char* row, const char* state, int item) {
        const YControl& canvas = Find(window, YString(row) + state);
        return YRect::FromSize(canvas.positionInWindow + canvas.contentRect.GetTopLeft() + YPoint{0, item * height},
                               {canvas.contentRect.GetWidth(), height});
    };
    const auto pixels = [&](const char* row, const char* state, int item) {
        const YRect rect = rowOf(row, state, item);
        std::vector<YColor> colors;
        // Right and bottom belong to the rectangle, hence the inclusive loops.
        for (int y = rect.top; y <= rect.bottom; ++y)
        {
            for (int x = rect.left; x <= rect.right; ++x)
                colors.push_back(page.GetColorAt(x, y));
        }
        return colors;
    };
    const auto behindEnd = [&](const char* row, const char* state, int item) {
        const YRect rect = rowOf(row, state, item);
        return page.GetColorAt(rect.right - style.ScaleX(8), (rect.top + rect.bottom) / 2);
    };
    constexpr int kPlain = 0, kSelected = 1, kCurrent = 2;
    for (const char* row : {"List items", "Tree items", "Menu items"})
    {
        for (const int item : {kPlain, kSelected, kCurrent})
        {
            // Compares whole items, text and marks included, so a style passes if any part of the
            // item changes when disabled.
            EXPECT_NE(pixels(row, "Normal", item), pixels(row, "Disabled", item)) << row << " " << item;
        }
    }
    for (const char* row : {"List items", "Tree items"})
    {
        // Only the current item may change with the focus; the other two have to stay identical to
        // the pixel.
        EXPECT_EQ(pixels(row, "Normal", kPlain), pixels(row, "Focused", kPlain)) << row;
        EXPECT_EQ(pixels(row, "Normal", kSelected), pixels(row, "Focused", kSelected)) << row;
        EXPECT_NE(pixels(row, "Normal", kCurrent), pixels(row, "Focused", kCurrent)) << row << ": the focus";
    }
    EXPECT_ANY_THROW(Find(window, "Menu itemsFocused")) << "a menu draws no focus";
    // Whole items would differ by their texts and marks alone, so the menu items are compared by a
    // single background pixel near the right end.
    const YColor plain = behindEnd("Menu items", "Normal", kPlain);
    const YColor selected = behindEnd("Menu items", "Normal", kSelected);
    const YColor current = behindEnd("Menu items", "Normal", kCurrent);
    EXPECT_NE(selected, plain);
    EXPECT_NE(current, plain) << "the item under the mouse";
    EXPECT_NE(current, selected) << "the item under the mouse";
}

TEST_P(StyleGallery, Frames)
{
    // These frames look the same under the mouse and pressed; the parts in them do not.
    AddPartRow<Canvas>(
        "Graph",
        [](Canvas& canvas) {
            canvas.Set(YControlType::Control, {130, 60}, [&canvas](YDrawer& drawer) { PaintCurves(canvas, drawer); });
            canvas.SetCaption("Shape", YCaptionType::Small);
            // The name "bar" is what the part function below searches for, so that the states of
            // the row go to the scroll bar and not to the frame.
            canvas.AddLayout<YLayoutRight>().Add(canvas.AddChild<YScrollBar>("bar", YDirection::Down, 0, 99, 0, 50));
        },
        std::function([](Canvas& canvas) -> YControl& { return Find(canvas, "bar"); }));
    // A menu bar draws the item under the mouse as chosen; here the mouse is over "File".
    AddPartRow<Canvas>(
        "Menu bar",
        [](Canvas& canvas) {
            canvas.Set(YControlType::MenuBar, {130, 24}, [&canvas](YDrawer& drawer) {
                YRect item{0, 0, canvas.ScaleWidth(40), canvas.size.height - 1};
                for (const char* title : {"File", "Edit"})
                {
                    // Only the first title starts at 0, so hovering anywhere on the canvas marks
                    // "File" and never "Edit".
                    const bool underMouse = canvas.hovered && item.left == 0;
                    canvas.GetStyle().PaintMenuBarItem(canvas, drawer, item, underMouse, true);
                    YContent(title, YContent::kCenteredLabelFlags).Draw(drawer, item);
                    // Moving by the full width puts the next title directly beside this one.
                    item = item.Translated({item.GetWidth(), 0});
                }
            });
        },
        std::function([](Canvas& canvas) -> YControl& { return canvas; }));
    for (const YCaptionType type : {YCaptionType::Small, YCaptionType::Normal, YCaptionType::Large})
    {
        // One row for each caption size, with the states applied to the Presets button inside the
        // caption.
        AddPartRow<YPanel>(
            GetEnumName(type) + " caption",
            [type](YPanel& panel) {
                panel.SetCaption("Filter", type);
                panel.minimalClientSize = {160, 0};
                panel.collapsable = true;
                panel.AddCaptionButton(std::make_unique<YCaptionButton>("On", YStdIcon::Enable, true, true));
                panel.AddCaptionButton(std::make_unique<YCaptionButton>("Presets", "Presets"));
                panel.AddLayout<YLayoutTop>().Add(panel.AddChild<YCheckBox>("link", "Link", true));
            },
            std::function(PresetsButtonOf));
    }
    SavePage("frames");
}

TEST_P(StyleGallery, EditsAndTabs)
{
    const auto tabs = [](YTabSet& set) {
        for (const char* title : {"Shape", "Steps", "Sample"})
            set.AddTab({title, YContent::kCenteredLabelFlags});
        set.SetValue(1);
    };
    // The selection covers the first four characters, "Warm", so selected and ordinary text are
    // seen side by side.
    AddRow<YEdit>(
        "Edit", [](YEdit& edit) { edit.SetSelection(0, 4); }, YString("Warm plate"));
    AddRow<YEdit>(
        "Placeholder", [](YEdit& edit) { edit.placeholder = "Search"; }, YString(), false);
    // Four lines, the first of them long, are more than the three rows can show at once.
    AddRow<YMultiLineEdit>(
        "Text", [](YEdit& edit) { edit.rows = 3; }, YString("A note that is long enough to wrap.\nTwo\nThree\nFour"));
    AddRow<YTabSet>("Tabs", tabs, true);
    AddRow<YSplitter>("Splitter", [](YSplitter& splitter) {
        splitter.SetGridSize({2, 2});
        // The four cells fill the 2 by 2 grid. The panes are children of the splitter, which is
        // handed plain pointers to them.
        for (const YPoint cell : {YPoint{0, 0}, {1, 0}, {0, 1}, {1, 1}})
            splitter.SetCell(cell, &splitter.AddChild<YButton>("", "Pane"));
    });
    AddRow<YPiano>("Piano", [](YPiano& piano) { piano.BindNote(4); });
    window.AddLayout<YLayoutTop>().Add(window.AddChild<YKeyboardControl>("keyboard", nullptr, true));
    SavePage("edits");
}

TEST_P(StyleGallery, Pictures)
{
    constexpr int kColumns = 20;
    // The same pictures go on two kinds of background, since one that stands out on a panel may
    // vanish on a control.
    for (const YControlType type : {YControlType::Panel, YControlType::Control})
    {
        auto& panel = window.AddChild<YPanel>();
        panel.controlType = type;
        window.AddLayout<YLayoutTop>().Add(panel);
        auto& grid = panel.AddLayout<YLayoutGrid>(kColumns);
        const auto add = [&](const YContent& content) { grid.AddLoaded(panel.AddChild<YStatic>("", content)); };

        // Walking the enumerations brings new icons, bitmaps and cursors onto the page without a
        // change here.
        for (const YStdIcon icon : EnumValues<YStdIcon>())
            add(icon);
        for (const YStdBitmap bitmap : EnumValues<YStdBitmap>())
            add(bitmap);
        // The content gets the address of the cursor's own image, so the style must keep its
        // cursors until the page is saved.
        for (const YStdCursor cursor : EnumValues<YStdCursor>())
            add(YContent(&style.GetCursor(cursor).GetImage()));
    }

    auto& fonts = window.AddLayout<YLayoutTop>();
    for (const YStdFont font : EnumValues<YStdFont>())
    {
        // Each label spells the name of the font it is drawn in.
        auto& label = window.AddChild<YStatic>("", GetEnumName(font));
        label.font = font;
        fonts.Add(label);
    }
    SavePage("pictures");
}
} // namespace
