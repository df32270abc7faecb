/*
 * Changes a value by a relative drag or, in menu and cycle mode, by clicks. The work of the left
 * button is split: the press starts a drag only if neither mode is set and no text entry is asked
 * for, and a release without a drag goes to OnLeftClick(), which chooses the action. Both modes
 * are public flags that are read at each event, so they can be switched at any time.
 */
#include "gui/controls/values/YValueButton.h"

#include "gui/controls/ControlHelp.h"
#include "gui/controls/values/ValueItems.h"

namespace
{
constexpr int kMostMenuItems = 19;
constexpr std::uint8_t kBarAlpha = 50;
} // namespace

YValueButton::YValueButton(YControl* parent, YString buttonName, YOwnedPointer<YValue> value)
    : YDraggableValue(parent, std::move(buttonName), YControlType::Edit, std::move(value))
{
    // IsDiscrete() must come first, as the value is then used without a null check. The mode is
    // decided once, here: 19 items give a menu, 20 a drag.
    menuMode = IsDiscrete() && GetValueObject()->GetCount() <= kMostMenuItems;
    valueBarAlpha = kBarAlpha;
    repaintOnState = true;
}

void YValueButton::Cycle(int direction)
{
    const auto lock = LockForWriting();
    if (!IsDiscrete())
        return;

    const YValue& value = *GetValueObject();
    const std::int64_t count = value.GetCount();
    const std::int64_t next = std::int64_t{GetNearestItem(value)} + direction;
    // The remainder of a negative number is negative in C++, so the count is added before the
    // second one. With 5 items, -1 from index 0 gives -1, then 4; +1 from index 4 gives 0. The
    // 64-bit type keeps the sums from overflowing.
    PickItem(static_cast<int>((next % count + count) % count));
}

bool YValueButton::HandleGesture(const YSystemEvent& event, Drag drag)
{
    switch (event.kind)
    {
    case YEventKind::LeftButtonDown:
        if (!menuMode && !cycleMode && !AsksForText(event))
            BeginDrag(Drag::Relative, event);
        // The press is claimed even without a drag; the release then acts as a click.
        return true;
    case YEventKind::MiddleButtonDown:
        BeginDrag(Drag::Relative, event);
        return true;
    case YEventKind::RightButtonDown:
        // Ctrl gives the right button its reset back in cycle mode.
        if (cycleMode && !event.Has(YModifiers::Ctrl))
            Cycle(-1);
        else
            ResetToDefault();
        return true;
    case YEventKind::LeftButtonUp:
        if (drag == Drag::None)
            OnLeftClick(event);
        return true;
    case YEventKind::MiddleButtonUp:
        return true;
    case YEventKind::LeftButtonDoubleClick:
        if (!textEntryEnabled)
            return false;
        OpenTextEntry();
        return true;
    case YEventKind::MouseMove:
        if (drag == Drag::Relative)
            ContinueRelativeDrag(event, GetStepsPerPixel(event));
        // Moves outside a drag are reported as not handled.
        return drag == Drag::Relative;
    case YEventKind::MouseWheel:
        StepBy(event.GetWheelSteps());
        return true;
    default:
        return HandleStepKey(event);
    }
}

void YValueButton::OnLeftClick(const YSystemEvent& event)
{
    // Cycling goes before the menu, and the menu before text entry. With Ctrl held, a button that
    // has both modes opens its menu.
    if (cycleMode && !event.Has(YModifiers::Ctrl))
        Cycle(1);
    else if (menuMode)
        ShowValueMenu();
    else if (AsksForText(event))
        OpenTextEntry();
}

YStdCursor YValueButton::GetCursor(YPoint localPoint, const YCursor*& /*ownCursor*/) const
{
    return menuMode || cycleMode ? YStdCursor::Link : GetDragCursor(localPoint);
}

void YValueButton::GetHelp(YXMLItem& document) const
{
    YControl::GetHelp(document);
    DescribeControl(document, "Value button",
                    "Value button is an alternative to the tracker and its main advantage is that it is very small. In "
                    "some cases the button simply serves as a clickable item and a menu is shown when clicked. However "
                    "mouse wheel and other controls still do work.");
    DescribeSingleValueInput(document);
    if (textEntryEnabled)
        AddHelpItem(document, "<control>Shift + left mouse button</control> or <control>double-click using left mouse "
                              "button</control> lets you edit the value as text.");
}
