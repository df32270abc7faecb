/*
 * Steps through a value by arrow buttons, arrow keys or the wheel, and opens a menu of its items
 * if it is discrete. The buttons and the keys meet in StepOnce(), while the wheel goes through the
 * inherited StepBy(). What neither HandleEvent() nor HandleKey() claims is passed to
 * YControlValue.
 */
#include "gui/controls/values/YSwitcher.h"

#include "gui/controls/ControlHelp.h"
#include "gui/controls/buttons/YRepeaterButton.h"
#include "gui/window/layouts/YLayoutSide.h"

YSwitcher::YSwitcher(YControl* parent, YString switcherName, YOwnedPointer<YValue> value)
    : YControlValue(parent, std::move(switcherName), std::move(value))
{
    controlType = YControlType::Switcher;
    AddArrowButton("Up", YStdIcon::Right, 1);
    AddArrowButton("Down", YStdIcon::Left, -1);
    layoutRatio.y = 0;
    InitDefaultSize();
}

void YSwitcher::AddArrowButton(YString buttonName, YStdIcon icon, int direction)
{
    auto& button = AddChild<YRepeaterButton>(std::move(buttonName), icon);
    button.SetShowBackground(false);
    button.useParentHelp = true;
    // The direction is captured by value because the handler outlives this call.
    button.onClick.Connect(this, [this, direction] { StepOnce(direction); });
    AddLayout<YLayoutRight>().AddLoaded(button);
}

void YSwitcher::StepOnce(int direction)
{
    const auto lock = LockForWriting();
    // Without a value, or when StepAccelerated() returns false, no change is reported.
    if (YValue* const value = GetValueObject(); value != nullptr && value->StepAccelerated(direction, 0))
        ReportChange();
}

bool YSwitcher::HandleEvent(const YSystemEvent& event)
{
    // The menu opens on release, and only if the pointer is still over the content. Any other
    // release goes on to the base class.
    if (event.kind == YEventKind::LeftButtonUp && contentRect.Contains(ToLocal(event.position)) && IsDiscrete())
    {
        ShowValueMenu();
        return true;
    }
    if (event.kind == YEventKind::MouseWheel)
    {
        StepBy(event.GetWheelSteps());
        return true;
    }
    return HandleKey(event) || YControlValue::HandleEvent(event);
}

bool YSwitcher::HandleKey(const YSystemEvent& event)
{
    const bool opensMenu = event.IsKey(YKey::Enter) && IsDiscrete();
    const bool steps = event.IsKey(YKey::Up) || event.IsKey(YKey::Down);
    if (event.kind == YEventKind::KeyDown && opensMenu)
        ShowValueMenu();
    else if (event.kind == YEventKind::KeyDown && steps)
        StepOnce(event.key == YKey::Up ? 1 : -1);
    // The result does not depend on the kind of event, so a key's release is consumed as well,
    // without a second step. Enter is left to the base class when the value is not discrete.
    return opensMenu || steps;
}

YStdCursor YSwitcher::GetCursor(YPoint localPoint, const YCursor*& ownCursor) const
{
    // Uses the same test as the click in HandleEvent(), so the link cursor shows where a menu can
    // open.
    return IsDiscrete() ? YStdCursor::Link : YControlValue::GetCursor(localPoint, ownCursor);
}

void YSwitcher::GetHelp(YXMLItem& document) const
{
    YControl::GetHelp(document);
    DescribeControl(document, "Switcher",
                    "Switcher is an alternative to tracker or knob controls, but it has only a limited set of values.");
    AddHelpItem(document,
                "<control>Left mouse button</control> shows a menu with list of all possible values. This function "
                "might be unavailable in certain cases when the number of possible values is too high.");
    AddHelpItem(document, "<control>Up</control> and <control>down</control> arrow keys, <control>buttons</control> in "
                          "the control and <control>mouse-wheel</control> increase or decrease the value.");
}
