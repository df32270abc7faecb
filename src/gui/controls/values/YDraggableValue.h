#pragma once

#include "gui/controls/values/YControlValue.h"

/// What the value controls that are dragged have in common: the drag itself, the wheel and the keys.
class YDraggableValue : public YControlValue
{
public:
    /// Ends the drag when any button is released or the mouse is lost, whatever the kind makes of that event.
    bool HandleEvent(const YSystemEvent& event) override;
    bool IsFocusable() const override { return true; }

protected:
    enum class Drag
    {
        None,
        Relative, ///< steps by the vertical movement, while the pointer is held in place
        Absolute, ///< the value follows the pointer
    };

    /// The control stretches across only, and has the style's default size for its type.
    YDraggableValue(YControl* parent, YString controlName, YControlType type, YOwnedPointer<YValue> value,
                    YOwnedPointer<YValue> upperValue = {});

    /// The kind's own handling. For a release, `drag` is the one that it has just ended.
    virtual bool HandleGesture(const YSystemEvent& event, Drag drag) = 0;

    /// Remembers the point and the positions of the values.
    void BeginDrag(Drag drag, const YSystemEvent& event);
    Drag GetDrag() const noexcept { return drag_; }

    /// Follows a move of a relative drag. Upwards increases the value.
    void ContinueRelativeDrag(const YSystemEvent& event, int stepsPerPixel);

    /// 4, or 1 with Ctrl or the middle button.
    int GetStepsPerPixel(const YSystemEvent& event) const noexcept;

    /// During a drag, Escape and Backspace return to where it began. False for any other event.
    bool HandleRestoreKey(const YSystemEvent& event);

    /// The arrows step, and Home and End go to the ends. Any other event gets the handling of YControl.
    bool HandleStepKey(const YSystemEvent& event);

    /// The value that the wheel, the keys and a relative drag act on: in a range, Alt selects the upper one.
    YRangeEnd GetTarget(const YSystemEvent& event) const noexcept;

    /// Whether a click at this local point, with these keys down, is one that opens the text entry.
    bool AsksForText(YPoint localPoint, YModifiers keys) const;
    bool AsksForText(const YSystemEvent& event) const { return AsksForText(ToLocal(event.position), event.modifiers); }

    /// Whether a click there opens the text entry even without Shift.
    virtual bool IsInTextPart(YPoint /*localPoint*/) const { return false; }

    /// That of a control which is dragged vertically.
    YStdCursor GetDragCursor(YPoint localPoint) const;

    // Parts of GetHelp()
    static void DescribeSingleValueInput(YXMLItem& document);
    static void DescribeRestoreKeys(YXMLItem& document);
    void DescribeTextEntry(YXMLItem& document) const;

private:
    Drag drag_ = Drag::None;
    YPoint dragStart_; ///< local
    double savedLower_ = 0.0;
    double savedUpper_ = 0.0;
};
