/*
 * Turns mouse, wheel and key events into steps, resets and text entry for a dial.
 * YDraggableValue::HandleEvent keeps the drag state and passes it in with each event. A press
 * either begins a relative drag or, if it asks for text, begins none, and the release then opens
 * the entry.
 */
#include "gui/controls/values/YRotator.h"

#include "gui/controls/ControlHelp.h"

YRotator::YRotator(YControl* parent, YString rotatorName, YOwnedPointer<YValue> value)
    : YRotator(parent, std::move(rotatorName), YControlType::Rotator, std::move(value))
{
    // Set only here, so a kind that uses the other constructor, such as YKnob, can still stretch
    // across.
    layoutRatio.x = 0;
}

YRotator::YRotator(YControl* parent, YString rotatorName, YControlType type, YOwnedPointer<YValue> value)
    : YDraggableValue(parent, std::move(rotatorName), type, std::move(value))
{
}

bool YRotator::HandleGesture(const YSystemEvent& event, Drag drag)
{
    switch (event.kind)
    {
    case YEventKind::LeftButtonDown:
    case YEventKind::LeftButtonDoubleClick:
        if (!AsksForText(event))
            BeginDrag(Drag::Relative, event);
        return true;
    case YEventKind::RightButtonDown:
        ResetToDefault();
        return true;
    case YEventKind::LeftButtonUp:
        // On a release, `drag` is the one just ended. Without the test for None, a drag that
        // finishes over the text part would open the dialog.
        if (drag == Drag::None && AsksForText(event))
            OpenTextEntry();
        return true;
    case YEventKind::MouseMove:
        if (drag == Drag::Relative)
            ContinueRelativeDrag(event, GetStepsPerPixel(event));
        return true;
    case YEventKind::MouseWheel:
        StepBy(event.GetWheelSteps());
        return true;
    default:
        // The restore keys come first, but count only during a drag; otherwise Escape and
        // Backspace pass on to the general handling.
        return HandleRestoreKey(event) || HandleStepKey(event);
    }
}

YStdCursor YRotator::GetCursor(YPoint localPoint, const YCursor*& /*ownCursor*/) const
{
    return GetDragCursor(localPoint);
}

void YRotator::GetHelp(YXMLItem& document) const
{
    YControl::GetHelp(document);
    DescribeControl(document, "Knob", "Knob is an alternative to trackers, which simulates physical knobs.");
    DescribeSingleValueInput(document);
    DescribeRestoreKeys(document);
    DescribeTextEntry(document);
}
