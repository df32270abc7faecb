#include "gui/controls/scrolling/YWorkAreaScroller.h"

#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/window/system/YWindowSystem.h"

#include <algorithm>

YWorkAreaScroller::YWorkAreaScroller(YControl* window, YString scrollerName)
    : YScroller(window, std::move(scrollerName), YScrollBars::None)
{
}

void YWorkAreaScroller::FitWindowToWorkArea(int reservedHeight)
{
    YControl& window = GetWindow();
    // The window keeps its help button for the texts of the body, as it would if it held the body's controls itself.
    hasBuiltInHelp = std::ranges::any_of(GetContainer().GetChildren(), [](const YControl* child) {
        return child->visible && (child->hasBuiltInHelp || !child->help.IsEmpty());
    });

    SetHeightLimit({});
    window.CalculateMinimalSize();
    const YControl* const owner = window.GetOwnerWindow();
    const YRect area = window.embeddedInHost ? window.GetScreenWorkArea()
                       : owner != nullptr    ? owner->GetScreenWorkArea()
                                             : YWindowSystem::Get().GetWorkArea();
    const int room = area.GetHeight() - reservedHeight;
    const int excess = window.minimalSize.height - room;
    if (excess <= 0)
        return;

    SetHeightLimit(std::max(GetContainer().minimalSize.height - excess, 0));
    window.CalculateMinimalSize();
    // A window that grows downwards may have been given, or have kept from its last session, more than the screen.
    // One that measuring does not size is sized by its owner, which has just measured it here.
    if (window.growsToMinimal && window.size.height > room)
        window.Resize({window.size.width, std::max(room, window.minimalSize.height)});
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
    const YSize needed = GetContainer().minimalSize;
    if (!limit_)
        return needed;
    return {needed.width + GetBarSpacing(), std::min(needed.height, *limit_)};
}

YStretch YWorkAreaScroller::GetStretchDirections() const
{
    return GetContainer().GetStretchDirections();
}

void YWorkAreaScroller::UpdatePlacement()
{
    YScroller::UpdatePlacement();
    if (limit_)
        return;
    // Without a bar the body fills the window as it would without the scroller, from its top: an offset that was
    // scrolled to before the window had room would keep the top cut off.
    YContainer& body = GetContainer();
    body.size = clientRect.GetSize();
    body.scrollOffset.y = 0;
    GetVerticalBar().ResetAndDisable();
}

void YWorkAreaScroller::SetHeightLimit(std::optional<int> limit)
{
    limit_ = limit;
    GetVerticalBar().visible = limit.has_value();
}
