/*
 * Gives control tests a style with fixed measures, and popups that record what they are asked to
 * show. The constructor replaces the window system's factories for menus and value entries, so a
 * test can look at the last menu or entry and answer it itself.
 */
#include "support/gui/controls/ControlTest.h"

#include "data/streams/YMemoryStream.h"
#include "gui/controls/ControlCreators.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/window/content/YContent.h"
#include "values/YValue.h"

void FixedControlStyle::PaintControl(YControl& control, YDrawer& drawer) const
{
    FixedStyle::PaintControl(control, drawer);
    // Scroll bars get their thumb on top of the common painting; for other controls the cast gives
    // null.
    if (auto* const bar = dynamic_cast<YScrollBar*>(&control))
        drawer.FillRectangle(bar->UpdateThumb(kArrowLength, kMinimalThumbLength), control.GetColor(YStdColor::Shape));
}

void FixedControlStyle::HandleScrollBarMouse(YControl& scrollBar, const YSystemEvent& event) const
{
    // A reference cast throws std::bad_cast if the control is not a scroll bar.
    dynamic_cast<YScrollBar&>(scrollBar).TrackMouse(kArrowLength, event);
}

YStdCursor FixedControlStyle::GetScrollBarCursor(const YControl& scrollBar, YPoint point) const
{
    return dynamic_cast<const YScrollBar&>(scrollBar).GetPartCursor(kArrowLength, point);
}

YRect FixedControlStyle::GetTrackerValueButtonRect(const YControl& tracker) const
{
    YRect rect = tracker.GetLocalRect();
    // Leaves a strip at the right end: a width of 200 and a text part of 40 would put the left
    // edge at 160.
    rect.left = rect.GetWidth() - kTextPartWidth;
    return rect;
}

void ControlTest::Menu::AddChoice(const YContent& content, int choice, bool enabled)
{
    // The three lists grow together, so one index stands for the same item in each.
    texts.push_back(content.GetText());
    choices.push_back(choice);
    enabledChoices.push_back(enabled);
}

ControlTest::ControlTest() : WindowTest(std::make_unique<FixedControlStyle>())
{
    RegisterControlCreators();
    windows.popups.createMenu = [this](const YString&) {
        auto created = std::make_unique<Menu>();
        created->window.autoSaveState = false;
        // The caller owns the menu; this pointer is good only while that menu lives.
        menu = created.get();
        return created;
    };
    windows.popups.openValueEntry = [this](YControl&, const YString& caption, const YValue& value, auto onEntered) {
        // Keeps the callback, so that the test can enter a value later.
        entry = {caption, value.GetText(), std::move(onEntered)};
        return std::make_unique<YControl>();
    };
}

YXMLItem ControlTest::ParseXml(std::string_view text)
{
    YMemoryStream stream(text.data(), static_cast<std::int32_t>(text.size()));
    YXMLItem item;
    item.LoadFromStream(stream);
    return item;
}

void ControlTest::Pick(std::size_t item)
{
    // The item counts from 0 in the order added, and at() throws beyond the end. A menu must have
    // been opened, and the choice is set before the window closes.
    menu->picked = menu->choices.at(item);
    menu->window.AcceptAndClose();
    screen.Settle();
}
