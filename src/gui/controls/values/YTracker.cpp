/*
 * Turns pointer, wheel and key input into changes of one or two values, and keeps the text width
 * that the style needs for its layout. HandleGesture() sorts the events: a plain press starts an
 * absolute drag, in which the value follows the pointer, while Ctrl or the middle button starts a
 * relative one. Text entry waits for the release of a press that began no drag. Widths are kept at
 * two levels, per tracker and per share, and Actualise() drops both.
 */
#include "gui/controls/values/YTracker.h"

#include "gui/controls/ControlHelp.h"
#include "gui/window/style/YStyle.h"
#include "values/YValue.h"

#include <algorithm>

namespace
{
constexpr int kStepsPerNotch = 4;
}

YTracker::YTracker(YControl* parent, YString trackerName, YOwnedPointer<YValue> value, YOwnedPointer<YValue> upperValue)
    : YDraggableValue(parent, std::move(trackerName), YControlType::Tracker, std::move(value), std::move(upperValue))
{
    repaintOnState = true;
}

YTracker::~YTracker()
{
    // The share holds plain pointers to its trackers, so one that stayed listed after its
    // destruction would still be measured by the others.
    LeaveTextWidthShare();
}

void YTracker::ShareTextWidth(std::span<YTracker* const> trackers)
{
    auto share = std::make_shared<TextWidthShare>();
    for (YTracker* tracker : trackers)
    {
        // Leaving comes first so that the old share neither lists the tracker nor counts its
        // width. It also means that a tracker given twice ends up listed once. No pointer may be
        // null.
        tracker->LeaveTextWidthShare();
        tracker->textWidthShare_ = share;
        share->trackers.push_back(tracker);
    }
}

void YTracker::LeaveTextWidthShare()
{
    if (textWidthShare_ != nullptr)
    {
        std::erase(textWidthShare_->trackers, this);
        // The tracker that leaves may have been the widest, so those that remain must compare
        // again.
        textWidthShare_->widest.reset();
    }
    textWidthShare_.reset();
}

void YTracker::Actualise()
{
    // The widths are dropped before the base class runs, so that nothing it triggers can pick up
    // the old ones.
    ForgetTextWidth();
    YDraggableValue::Actualise();
}

void YTracker::ForgetTextWidth() noexcept
{
    ownTextWidth_.reset();
    // The other trackers keep their own widths. If three have 40, 55 and 48 and the second
    // changes, only its texts are measured again, and the maximum is taken anew.
    if (textWidthShare_ != nullptr)
        textWidthShare_->widest.reset();
}

YTracker::Measure YTracker::GetMeasure() const
{
    constexpr int kScaledLength = 1000;
    const YStyle& style = GetStyle();
    // The scaled length stands for the style's scale, which can change while the style object
    // stays the same. A long length lets small differences survive the rounding to an integer.
    return {&style, &style.GetFont(font), style.ScaleX(kScaledLength)};
}

int YTracker::GetWidestTextWidth() const
{
    if (textWidthShare_ == nullptr)
        return GetOwnWidestTextWidth();

    // Each tracker of a column asks for the width whenever it is painted or placed, so the widest is kept. The trackers
    // of a share lie in one window, whose style they measure in.
    const Measure measure = GetMeasure();
    // A reference into the shared object, so the result stored below serves all trackers of the
    // share.
    std::optional<MeasuredWidth>& widest = textWidthShare_->widest;
    if (!widest || widest->measure != measure)
    {
        int width = 0;
        for (const YTracker* tracker : textWidthShare_->trackers)
            width = std::max(width, tracker->GetOwnWidestTextWidth());
        widest = MeasuredWidth{measure, width};
    }
    return widest->width;
}

int YTracker::GetOwnWidestTextWidth() const
{
    // The 0 is not stored, so a tracker without a value adds nothing to its share and is measured
    // once it has one.
    if (GetValueObject(YRangeEnd::Lower) == nullptr)
        return 0;
    const Measure measure = GetMeasure();
    if (!ownTextWidth_ || ownTextWidth_->measure != measure)
        ownTextWidth_ = MeasuredWidth{measure, MeasureOwnWidestTextWidth()};
    return ownTextWidth_->width;
}

int YTracker::MeasureOwnWidestTextWidth() const
{
    const YValue* const lower = GetValueObject(YRangeEnd::Lower);
    if (lower == nullptr)
        return 0;
    const YValue* const upper = GetValueObject(YRangeEnd::Upper);
    const auto width = [this](const YString& text) {
        return MeasureContent(YContent(text, YContent::kCenteredLabelFlags)).width;
    };
    // Tries the present text and those at both ends of the range, not the ones between. With
    // "-60.0" and "0.0" at the ends and "-12.5" at present, the result is as wide as the wider of
    // "-60.0" and "-12.5".
    const auto widestOf = [&](const YValue& value) {
        YString widest = value.GetText();
        for (const double end : {0.0, 1.0})
        {
            YString text = value.GetTextFromNormalized(end);
            if (width(text) > width(widest))
                widest = std::move(text);
        }
        return widest;
    };
    const int present = MeasureContent(BuildContent()).width;
    // For a range, the widest text of each end is joined as in "-60.0 .. -12.5". The content shown
    // now sets the lower bound, whatever BuildContent() puts in it.
    return std::max(present, width(upper != nullptr ? widestOf(*lower) + " .. " + widestOf(*upper) : widestOf(*lower)));
}

bool YTracker::HandleGesture(const YSystemEvent& event, Drag drag)
{
    switch (event.kind)
    {
    case YEventKind::LeftButtonDown:
    // A double click counts as another press, so quick repeated clicks each move the value.
    case YEventKind::LeftButtonDoubleClick:
        OnButtonDown(event, YRangeEnd::Lower);
        return true;
    case YEventKind::RightButtonDown:
        OnButtonDown(event, YRangeEnd::Upper);
        return true;
    case YEventKind::MiddleButtonDown:
        BeginDrag(Drag::Relative, event);
        return true;
    case YEventKind::LeftButtonUp:
        return OnButtonUp(event, drag, YRangeEnd::Lower);
    case YEventKind::RightButtonUp:
        // With a single value the right button's work was done on the press, and its release is
        // reported as not handled.
        return IsRange() && OnButtonUp(event, drag, YRangeEnd::Upper);
    case YEventKind::MiddleButtonUp:
        return true;
    case YEventKind::MouseMove:
        return OnMove(event, drag);
    case YEventKind::MouseWheel:
        StepBy(kStepsPerNotch * event.GetWheelSteps(), GetTarget(event));
        return true;
    default:
        return HandleRestoreKey(event) || HandleStepKey(event);
    }
}

void YTracker::OnButtonDown(const YSystemEvent& event, YRangeEnd end)
{
    // Ctrl is tested first and so overrides both text entry and the reset: Ctrl with the right
    // button starts a relative drag even on a single value.
    if (event.Has(YModifiers::Ctrl))
    {
        BeginDrag(Drag::Relative, event);
        return;
    }
    // The press begins no drag, which is how OnButtonUp() recognises it and opens the text entry.
    if (AsksForText(event))
        return;

    if (end == YRangeEnd::Upper && !IsRange())
    {
        ResetToDefault();
        return;
    }
    BeginDrag(Drag::Absolute, event);
    // Moves the value at once, so that a click without any movement sets it too.
    FollowPointer(event, end);
}

bool YTracker::OnButtonUp(const YSystemEvent& event, Drag ended, YRangeEnd end)
{
    // The request is tested again at the release, so text entry needs its condition to hold at
    // both moments.
    if (ended == Drag::None && AsksForText(event))
        OpenTextEntry(end);
    return true;
}

bool YTracker::OnMove(const YSystemEvent& event, Drag drag)
{
    if (drag == Drag::Relative)
        ContinueRelativeDrag(event, 1);
    else if (drag == Drag::Absolute)
        FollowPointer(event, leftPressed ? YRangeEnd::Lower : YRangeEnd::Upper);
    return drag != Drag::None;
}

void YTracker::FollowPointer(const YSystemEvent& event, YRangeEnd end)
{
    // Only the horizontal position counts. The style draws the slider, so it also has to translate
    // a position back into a value.
    SetNormalized(GetStyle().GetTrackerValueAt(*this, ToLocal(event.position).x), end);
}

bool YTracker::IsInTextPart(YPoint localPoint) const
{
    return GetStyle().GetTrackerValueButtonRect(*this).Contains(localPoint);
}

YStdCursor YTracker::GetCursor(YPoint localPoint, const YCursor*& ownCursor) const
{
    // There is no event to read modifiers from here, so the present key state is asked for. The
    // text hint comes before the drag cursors.
    if (AsksForText(localPoint, GetMouseKeyState()))
        return YStdCursor::Link;
    if (GetDrag() == Drag::None)
        return YDraggableValue::GetCursor(localPoint, ownCursor);
    return GetDrag() == Drag::Relative ? YStdCursor::Hollow : YStdCursor::Arrow;
}

void YTracker::GetHelp(YXMLItem& document) const
{
    YControl::GetHelp(document);
    DescribeControl(document, IsRange() ? "Interval tracker" : "Tracker",
                    "Tracker (also known as slider) is an alternative to common knob control. However the tracker is "
                    "typically quite small, easy to use and capable of quite high precision and in most cases provides "
                    "immediate text or similar representation of value you are editing.");
    // A range has its own text for each button and end, so the descriptions for a single value are
    // skipped.
    if (IsRange())
    {
        DescribeRangeInput(document);
        return;
    }
    DescribeSingleValueInput(document);
    DescribeRestoreKeys(document);
    DescribeTextEntry(document);
}

void YTracker::DescribeRangeInput(YXMLItem& document) const
{
    AddHelpItem(document, "<control>Click/drag using left mouse button</control> to change the bottom limit.");
    if (textEntryEnabled)
        AddHelpItem(document, "<control>Shift + left mouse button</control> lets you edit the bottom value as text.");
    AddHelpItem(document, "<control>Click/drag using right mouse button</control> to change the top limit.");
    if (textEntryEnabled)
        AddHelpItem(document, "<control>Shift + right mouse button</control> lets you edit the top value as text.");
    AddHelpItem(document, "<control>Mouse wheel</control>, <control>arrow keys</control> and vertical drag using "
                          "<control>middle mouse button</control> or using <control>left mouse button while holding "
                          "Ctrl</control> modifies the bottom limit more accurately.");
    DescribeRestoreKeys(document);
    AddHelpItem(
        document,
        "<control>Home key</control> configures minimal possible value, conversely <control>End key</control> sets up "
        "maximal one to the bottom limit. Hold <control>Alt key</control> to apply remarked tasks to the top limit.");
}
