#include "gui/controls/values/YDraggableValue.h"

#include "gui/controls/ControlHelp.h"

namespace
{
constexpr int kCoarseStepsPerPixel = 4;
}

YDraggableValue::YDraggableValue(YControl* parent, YString controlName, YControlType type, YOwnedPointer<YValue> value,
                                 YOwnedPointer<YValue> upperValue)
    : YControlValue(parent, std::move(controlName), std::move(value), std::move(upperValue))
{
    controlType = type;
    layoutRatio.y = 0;
    InitDefaultSize();
}

bool YDraggableValue::HandleEvent(const YSystemEvent& event)
{
    // The release of any button ends the capture, and a lost capture arrives as the mouse leaving.
    const bool endsDrag =
        event.IsButtonUp() || event.kind == YEventKind::MouseLeave || event.kind == YEventKind::Hidden;
    return HandleGesture(event, endsDrag ? std::exchange(drag_, Drag::None) : drag_);
}

void YDraggableValue::BeginDrag(Drag drag, const YSystemEvent& event)
{
    drag_ = drag;
    dragStart_ = ToLocal(event.position);
    savedLower_ = GetNormalized(YRangeEnd::Lower);
    savedUpper_ = GetNormalized(YRangeEnd::Upper);
}

void YDraggableValue::ContinueRelativeDrag(const YSystemEvent& event, int stepsPerPixel)
{
    const YPoint point = ToLocal(event.position);
    if (point == dragStart_)
        return;

    StepBy(stepsPerPixel * (dragStart_.y - point.y), GetTarget(event));

    // The pointer goes back to where the drag started, so that it never meets the screen's edge. Some systems accept
    // that request and leave the pointer where it is: the next step is then measured from here. A pointer found
    // anywhere else has been moved on since by the user or by the system itself, and that move counts from the start.
    const bool stayed = !SetMousePosition(dragStart_) || GetMousePositionInControl() == point;
    if (stayed)
        dragStart_ = point;
}

int YDraggableValue::GetStepsPerPixel(const YSystemEvent& event) const noexcept
{
    return event.Has(YModifiers::Ctrl) || middlePressed ? 1 : kCoarseStepsPerPixel;
}

bool YDraggableValue::HandleRestoreKey(const YSystemEvent& event)
{
    if (drag_ == Drag::None || !(event.IsKey(YKey::Escape) || event.IsKey(YKey::Backspace)))
        return false;
    if (event.kind == YEventKind::KeyUp || GetValueObject() == nullptr)
        return true;

    // Both ends, since one that is dragged past the other moves that too.
    const auto lock = LockForWriting();
    for (const auto& [end, saved] :
         {std::pair{YRangeEnd::Lower, savedLower_}, std::pair{YRangeEnd::Upper, savedUpper_}})
    {
        if (YValue* const value = GetValueObject(end); value != nullptr && value->GetNormalized() != saved)
            value->SetNormalized(saved);
    }
    ReportChange();
    return true;
}

bool YDraggableValue::HandleStepKey(const YSystemEvent& event)
{
    const YKey key = event.key;
    if (!event.IsKey(key) || key < YKey::End || key > YKey::Down)
        return YControlValue::HandleEvent(event);
    if (event.kind == YEventKind::KeyUp)
        return true;

    if (key == YKey::Home || key == YKey::End)
        SetNormalized(key == YKey::End ? 1.0 : 0.0, GetTarget(event));
    else
        StepBy(key == YKey::Up || key == YKey::Right ? 1 : -1, GetTarget(event));
    return true;
}

YRangeEnd YDraggableValue::GetTarget(const YSystemEvent& event) const noexcept
{
    return IsRange() && event.Has(YModifiers::Alt) ? YRangeEnd::Upper : YRangeEnd::Lower;
}

bool YDraggableValue::AsksForText(YPoint localPoint, YModifiers keys) const
{
    return textEntryEnabled && (HasFlags(keys, YModifiers::Shift) || IsInTextPart(localPoint));
}

YStdCursor YDraggableValue::GetDragCursor(YPoint localPoint) const
{
    if (AsksForText(localPoint, GetMouseKeyState()))
        return YStdCursor::Link;
    return drag_ == Drag::Relative ? YStdCursor::Hollow : YStdCursor::ArrowUD;
}

void YDraggableValue::DescribeSingleValueInput(YXMLItem& document)
{
    AddHelpItem(document, "<control>Click/drag using left mouse button</control> to change the value.");
    AddHelpItem(document, "<control>Right mouse button</control> selects default value.");
    AddHelpItem(document, "<control>Mouse wheel</control>, <control>arrow keys</control> and vertical drag using "
                          "<control>middle mouse button</control> or using <control>left mouse button while holding "
                          "Ctrl</control> modifies the value more accurately.");
    AddHelpItem(document, "<control>Home key</control> configures minimal possible value, conversely <control>end "
                          "key</control> sets up a maximal one.");
}

void YDraggableValue::DescribeRestoreKeys(YXMLItem& document)
{
    AddHelpItem(document,
                "<control>Esc or Backspace keys</control> restore the original value when hit during dragging.");
}

void YDraggableValue::DescribeTextEntry(YXMLItem& document) const
{
    if (textEntryEnabled)
        AddHelpItem(document, "<control>Shift + left mouse button</control> lets you edit the value as text.");
}
