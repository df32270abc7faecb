/*
 * Shows a container through a space that may be smaller than it. For each visible bar, placement
 * sets the container's needed length as the range and the room as the page, then takes the bar's
 * position, negated, as the container's offset. A moved bar asks for a new layout through its
 * onChange, so the bars hold the scroll position and the offset is derived from it. Placement and
 * content size both rely on the container's minimal size having been measured before.
 */
#include "gui/controls/scrolling/YScroller.h"

#include "data/xml/YXMLItem.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/window/layouts/YLayoutCorner.h"
#include "gui/window/style/YStyle.h"
#include "gui/window/system/YWindows.h"

namespace
{
constexpr int kPixelsPerStep = 16;

/// Sets the bar of one axis, and with it the container's length and offset along that axis.
void PlaceAlong(YScrollBar& bar, int room, int needed, int& length, int& offset)
{
    // Without a bar the container gets exactly the room, and its offset stays as it was.
    length = room;
    if (!bar.visible)
        return;

    // Neither call notifies, because onChange would ask for another layout from within this one.
    if (needed > room)
        bar.SetRange(0, needed, bar.GetPosition(), room);
    else
        bar.ResetAndDisable();
    length = std::max(room, needed);
    // Read after the range is set, which may have moved the position to fit. With a room of 100, a
    // need of 300 and position 50, the length is 300 and the offset -50.
    offset = -bar.GetPosition();
}
} // namespace

YScroller::YScroller(YControl* parent, YString scrollerName, YScrollBars bars, YControlType type)
    : YControl(parent, std::move(scrollerName)),
      frame_(AddLayout<YLayoutCorner>()),
      horizontalBar_(AddBar("hscrollbar", YDirection::Across, HasFlags(bars, YScrollBars::Horizontal))),
      verticalBar_(AddBar("vscrollbar", YDirection::Down, HasFlags(bars, YScrollBars::Vertical))),
      container_(AddChild<YContainer>("container"))
{
    frame_.AddAt(horizontalBar_, YCornerTarget::Bottom);
    frame_.AddAt(verticalBar_, YCornerTarget::Right);
    frame_.space = GetStyle().GetMetric(YStdMetric::ScrollerLayoutSpace);
    container_.hasBuiltInHelp = true;

    controlType = type;
    tabStop = false;
    passive = true;
    freeChildrenInContentSize = false;
    InitDefaultSize();
}

YScrollBar& YScroller::AddBar(YString barName, YDirection orientation, bool isVisible)
{
    auto& bar = AddChild<YScrollBar>(std::move(barName), orientation);
    bar.step = kPixelsPerStep;
    bar.visible = isVisible;
    bar.onChange.Connect(this, &YControl::UpdateLayout);
    return bar;
}

void YScroller::Actualise()
{
    // Must come first, since the layout reads the minimal size that this measures.
    container_.CalculateMinimalSize();
    UpdateLayout();
}

void YScroller::LoadAttributes(const YXMLItem& element)
{
    YControl::LoadAttributes(element);
    if (bool isVisible = false; element.ReadAttribute("hscrollbar", isVisible))
        horizontalBar_.SetVisible(isVisible);
    if (bool isVisible = false; element.ReadAttribute("vscrollbar", isVisible))
        verticalBar_.SetVisible(isVisible);
}

YSize YScroller::GetContentSize() const
{
    const YSize needed = container_.minimalSize;
    // An axis with a bar asks for nothing, as the bar can make up for whatever room is lacking.
    return {horizontalBar_.visible ? 0 : needed.width, verticalBar_.visible ? 0 : needed.height};
}

void YScroller::UpdatePlacement()
{
    YControl::UpdatePlacement();
    if (!horizontalBar_.visible && !verticalBar_.visible)
        return;

    // Taken after the base placement.
    const YSize room = clientRect.GetSize();
    const YSize needed = container_.minimalSize;
    PlaceAlong(horizontalBar_, room.width, needed.width, container_.size.width, container_.scrollOffset.x);
    PlaceAlong(verticalBar_, room.height, needed.height, container_.size.height, container_.scrollOffset.y);
}

int YScroller::GetBarSpacing() const
{
    // As the frame places: by the default style's spacing, whatever the window's style is.
    return YWindows::Get().GetDefaultStyle().GetMetric(YStdMetric::DefLayoutSpace) + frame_.space;
}

bool YScroller::HandleEvent(const YSystemEvent& event)
{
    return event.kind == YEventKind::MouseWheel ? verticalBar_.HandleEvent(event) : YControl::HandleEvent(event);
}
