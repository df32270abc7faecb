#include "gui/controls/scrolling/YWorkAreaScroller.h"

#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/window/system/YWindowSystem.h"

#include <algorithm>

namespace
{
/// A body held to what the window can spare along one side, given the window's `excess` there at the present limit.
std::optional<int> Reduced(std::optional<int> limit, int whole, int excess)
{
    if (excess <= 0)
        return limit;
    return std::max(limit.value_or(whole) - excess, 0);
}
} // namespace

YWorkAreaScroller::YWorkAreaScroller(YControl* window, YString scrollerName)
    : YScroller(window, std::move(scrollerName), YScrollBars::None)
{
}

void YWorkAreaScroller::MeasureWindowWhole()
{
    // The window keeps its help button for the texts of the body, as it would if it held the body's controls itself.
    hasBuiltInHelp = std::ranges::any_of(GetContainer().GetChildren(), [](const YControl* child) {
        return child->visible && (child->hasBuiltInHelp || !child->help.IsEmpty());
    });
    SetLimit({});
    GetWindow().CalculateMinimalSize();
}

void YWorkAreaScroller::FitWindowToWorkArea(int reservedHeight)
{
    YControl& window = GetWindow();
    MeasureWindowWhole();
    const YControl* const owner = window.GetOwnerWindow();
    const YRect area = window.embeddedInHost ? window.GetScreenWorkArea()
                       : owner != nullptr    ? owner->GetScreenWorkArea()
                                             : YWindowSystem::Get().GetWorkArea();
    const int room = area.GetHeight() - reservedHeight;
    const int excess = window.minimalSize.height - room;
    if (excess <= 0)
        return;

    SetLimit({.height = Reduced({}, GetContainer().minimalSize.height, excess)});
    window.CalculateMinimalSize();
    // A window that grows downwards may have been given, or have kept from its last session, more than the screen.
    // One that measuring does not size is sized by its owner, which has just measured it here.
    if (window.growsToMinimal && window.size.height > room)
        window.Resize({window.size.width, std::max(room, window.minimalSize.height)});
}

void YWorkAreaScroller::FitWindowInto(std::optional<YSize> room)
{
    YControl& window = GetWindow();
    MeasureWindowWhole();
    if (!room)
        return;

    // The bar along one side takes room across the other: a second round may hold that side too, and a third gives
    // the first side's body up to the room of the second bar.
    constexpr int kRounds = 3;
    const YSize whole = GetContainer().minimalSize;
    for (int round = 0; round < kRounds; ++round)
    {
        const YSize needed = window.minimalSize;
        if (needed.width <= room->width && needed.height <= room->height)
            return;
        SetLimit({.width = Reduced(limit_.width, whole.width, needed.width - room->width),
                  .height = Reduced(limit_.height, whole.height, needed.height - room->height)});
        window.CalculateMinimalSize();
    }
}

void YWorkAreaScroller::RefitShownWindow()
{
    FitWindowToWorkArea();
    YControl& window = GetWindow();
    if (!window.embeddedInHost)
        window.PlaceWindowAt(window.GetScreenOrigin());
}

YSize YWorkAreaScroller::GetContentSize() const
{
    // A bar along one side takes room beside the body on the other.
    const YSize needed = GetContainer().minimalSize;
    const int spacing = GetBarSpacing();
    return {(limit_.width ? std::min(needed.width, *limit_.width) : needed.width) + (limit_.height ? spacing : 0),
            (limit_.height ? std::min(needed.height, *limit_.height) : needed.height) + (limit_.width ? spacing : 0)};
}

YStretch YWorkAreaScroller::GetStretchDirections() const
{
    return GetContainer().GetStretchDirections();
}

void YWorkAreaScroller::UpdatePlacement()
{
    YScroller::UpdatePlacement();
    // Along a side without a bar the body fills the window as it would without the scroller, from its start: an
    // offset that was scrolled to before the window had room would keep the start cut off.
    YContainer& body = GetContainer();
    if (!limit_.width)
    {
        body.size.width = clientRect.GetWidth();
        body.scrollOffset.x = 0;
        GetHorizontalBar().ResetAndDisable();
    }
    if (!limit_.height)
    {
        body.size.height = clientRect.GetHeight();
        body.scrollOffset.y = 0;
        GetVerticalBar().ResetAndDisable();
    }
}

void YWorkAreaScroller::SetLimit(Limit limit)
{
    limit_ = limit;
    GetHorizontalBar().visible = limit.width.has_value();
    GetVerticalBar().visible = limit.height.has_value();
}
