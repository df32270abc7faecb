/*
 * Keeps a scroll position within a range and lets the user move it with the mouse, the wheel and
 * the keys. Mouse presses, releases and drags go to the style, while TrackMouse and GetPartAt take
 * the arrow length as a parameter and do the hit testing. UpdateThumb stores the edges of the
 * thumb that hit testing and dragging rely on, so it has to run before them whenever the position,
 * range or size has changed. User actions end in SetPosition, which clamps and posts the change
 * event.
 */
#include "gui/controls/scrolling/YScrollBar.h"

#include "core/math/Rounding.h"
#include "data/xml/YXMLItem.h"
#include "gui/window/style/YStyle.h"

YScrollBar::YScrollBar(YControl* parent, YString barName, YDirection orientation, int minimum, int maximum,
                       int scrollPosition, int pageSize, int stepSize)
    : YControl(parent, std::move(barName)), step(stepSize), minimum_(minimum), maximum_(maximum), pageSize_(pageSize)
{
    SetOrientation(orientation);
    ignoresScrollOffset = true;
    repaintOnState = true;
    useParentHelp = true;
    tabStop = false;
    placement = YAlignment::Center;
    // Comes after the range has been stored, because the position is clamped to it.
    SetPosition(scrollPosition);
}

void YScrollBar::SetOrientation(YDirection orientation)
{
    const auto lock = LockForWriting();
    SetControlType(orientation == YDirection::Across ? YControlType::HScrollBar : YControlType::VScrollBar);
    layoutRatio = IsHorizontal() ? YPoint{100, 0} : YPoint{0, 100};
    InitDefaultSize();
}

void YScrollBar::SetRange(int minimum, int maximum, int scrollPosition, int pageSize, bool notify)
{
    const auto lock = LockForWriting();
    minimum_ = minimum;
    maximum_ = maximum;
    pageSize_ = std::max(std::min(pageSize, SaturateCoordinate(GetUnitCount())), 0);
    // The lower bound is applied last, so the minimum wins if the last position lies before it.
    scrollPosition_ = std::max(std::min(scrollPosition, GetLastPosition()), minimum_);
    // A page that covers all the units leaves nothing to scroll.
    SetEnabled(pageSize_ < GetUnitCount());
    Invalidate();
    // Unlike SetPosition, this posts the event even if the position has stayed the same.
    if (notify)
        PostChangeEvent();
}

void YScrollBar::ResetAndDisable(bool notify)
{
    SetRange(0, 100, 0, 100, notify);
    // Has to follow SetRange, which decides for itself whether the bar is enabled.
    SetEnabled(false);
}

void YScrollBar::SetPosition(std::int64_t scrollPosition, bool notify)
{
    const auto lock = LockForWriting();
    // The comparison with the minimum is done in 64 bits, before the value is narrowed. With a
    // minimum of 0 and a last position of 700, -5 becomes 0 and 900 becomes 700.
    const int clamped =
        scrollPosition < minimum_ ? minimum_ : std::min(SaturateCoordinate(scrollPosition), GetLastPosition());
    if (std::exchange(scrollPosition_, clamped) == clamped)
        return;
    Invalidate();
    if (notify)
        PostChangeEvent();
}

void YScrollBar::MoveBy(std::int64_t distance, bool notify)
{
    const auto lock = LockForWriting();
    // The sum is formed in 64 bits, so a large distance cannot overflow before SetPosition clamps
    // it.
    SetPosition(scrollPosition_ + distance, notify);
}

int YScrollBar::GetLength() const noexcept
{
    return IsHorizontal() ? GetCurrentSize().width : GetCurrentSize().height;
}

YRect YScrollBar::UpdateThumb(int arrowLength, int minimalThumbLength)
{
    const double track = GetLength() - 2 * arrowLength;
    double start = 0.0;
    double end = track;
    // Without units the thumb fills the track. Otherwise a bar of 240 pixels with arrows of 20 has
    // a track of 200, and position 100 with a page of 200 out of 1000 units gives 20 to 60, stored
    // as 40 to 80 with the arrow added.
    if (const auto units = static_cast<double>(GetUnitCount()); units > 0.0)
    {
        const double first = static_cast<double>(scrollPosition_) - minimum_;
        start = std::clamp(first / units, 0.0, 1.0) * track;
        end = std::clamp((first + pageSize_) / units, 0.0, 1.0) * track;
    }

    // A short thumb grows on both sides, and is pushed back into the track.
    if (const double lack = minimalThumbLength - (end - start + 1.0); lack > 0.0)
    {
        // What sticks out at one end is added at the other. On a track of 200 with a minimum of
        // 11, a thumb from 0 to 4 lacks 6 pixels: it grows to -3 and 7, then shifts to 0 and 10.
        // One from 196 to 200 ends up at 190 to 200.
        start -= lack / 2.0;
        end += lack / 2.0 - std::min(start, 0.0);
        start = std::max(std::max(start, 0.0) - std::max(end - track, 0.0), 0.0);
        end = std::min(end, track);
    }

    thumbStart_ = RoundHalfUpToInt(start) + arrowLength;
    thumbEnd_ = RoundHalfUpToInt(end) + arrowLength;
    const YRect bar = GetLocalRect();
    return IsHorizontal() ? YRect{thumbStart_, 0, thumbEnd_, bar.bottom} : YRect{0, thumbStart_, bar.right, thumbEnd_};
}

YScrollBar::Part YScrollBar::GetPartAt(int arrowLength, int pixel) const noexcept
{
    // The arrows are tested first, so they win where a thumb would overlap them. Both edge pixels
    // belong to the thumb.
    if (pixel < arrowLength)
        return Part::BackArrow;
    if (pixel > GetLength() - arrowLength)
        return Part::ForwardArrow;
    if (pixel < thumbStart_)
        return Part::TrackBefore;
    return pixel > thumbEnd_ ? Part::TrackAfter : Part::Thumb;
}

void YScrollBar::TrackMouse(int arrowLength, const YSystemEvent& event)
{
    const auto lock = LockForWriting();
    // A pointer beyond the bar counts as being at its nearest end, so a drag can go on outside.
    const int pixel = std::max(std::min(Along(ToLocal(event.position)), GetLength() - 1), 0);
    const int track = GetLength() - 2 * arrowLength;
    if (event.kind == YEventKind::LeftButtonDown)
    {
        PressPart(GetPartAt(arrowLength, pixel), pixel);
    }
    else if (event.kind == YEventKind::MouseMove && dragOffset_ && track > 0)
    {
        // The inverse of UpdateThumb: the offset of the grab is taken off, so the thumb does not
        // jump to the pointer. With 1000 units from 0, a track of 200, arrows of 20 and an offset
        // of 5, pixel 75 gives 1000 * 50 / 200 = 250.
        SetPosition(minimum_ + GetUnitCount() * (pixel - *dragOffset_ - arrowLength) / track, true);
    }
}

void YScrollBar::PressPart(Part part, int pixel)
{
    switch (part)
    {
    case Part::BackArrow:
        return StepBackward(true);
    case Part::TrackBefore:
        return PageBackward(true);
    case Part::Thumb:
        // Starts a drag but does not scroll. A set offset is what marks a drag in progress.
        dragOffset_ = pixel - thumbStart_;
        return;
    case Part::TrackAfter:
        return PageForward(true);
    case Part::ForwardArrow:
        return StepForward(true);
    }
}

YStdCursor YScrollBar::GetPartCursor(int arrowLength, YPoint localPoint) const
{
    // During a drag the cursor stays that of the thumb, even if the pointer has left it.
    const Part part = dragOffset_ ? Part::Thumb : GetPartAt(arrowLength, Along(localPoint));
    if (part == Part::Thumb)
        return YStdCursor::Move;
    return part == Part::BackArrow || part == Part::ForwardArrow ? YStdCursor::Link : YStdCursor::Arrow;
}

YStdCursor YScrollBar::GetCursor(YPoint localPoint, const YCursor*& /*ownCursor*/) const
{
    return GetStyle().GetScrollBarCursor(*this, localPoint);
}

bool YScrollBar::HandleEvent(const YSystemEvent& event)
{
    const YEventKind kind = event.kind;
    // The drag ends here, before the event is passed on, also if the pointer leaves or the bar is
    // hidden without a release.
    if (event.IsButtonUp() || kind == YEventKind::MouseLeave || kind == YEventKind::Hidden)
        dragOffset_.reset();

    if (kind == YEventKind::LeftButtonDown || kind == YEventKind::LeftButtonUp ||
        (kind == YEventKind::MouseMove && leftPressed))
        GetStyle().HandleScrollBarMouse(*this, event);
    else if (kind == YEventKind::MouseWheel)
        Turn(event.wheelDelta);
    else
        return HandleKey(event) || YControl::HandleEvent(event);
    return true;
}

void YScrollBar::Turn(int wheelDelta)
{
    constexpr double kNotch = YSystemEvent::kWheelNotch;
    // Less than a notch still counts as a whole one, so fine wheels move the bar too. Larger turns
    // are proportional: with a step of 16, one and a half notches move it by 24.
    const double notches = std::abs(wheelDelta / kNotch) < 1.0 ? std::clamp(wheelDelta, -1, 1) : wheelDelta / kNotch;
    const std::int64_t distance = RoundHalfUpToInt(step * notches);
    // On a vertical bar a positive turn moves towards the minimum.
    MoveBy(IsHorizontal() ? distance : -distance, true);
}

bool YScrollBar::HandleKey(const YSystemEvent& event)
{
    static constexpr std::pair<YKey, void (YScrollBar::*)(bool)> kMovements[] = {
        {YKey::Left, &YScrollBar::StepBackward},   {YKey::Up, &YScrollBar::StepBackward},
        {YKey::Right, &YScrollBar::StepForward},   {YKey::Down, &YScrollBar::StepForward},
        {YKey::PageUp, &YScrollBar::PageBackward}, {YKey::PageDown, &YScrollBar::PageForward},
        {YKey::Home, &YScrollBar::ToMinimum},      {YKey::End, &YScrollBar::ToMaximum},
    };

    for (const auto& [key, move] : kMovements)
    {
        if (!event.IsKey(key))
            continue;
        // Other events of a matching key are consumed without moving, so they do not reach the
        // base class.
        if (event.kind == YEventKind::KeyDown)
            (this->*move)(true);
        return true;
    }
    return false;
}

YDirection YScrollBar::ReadOrientation(const YXMLItem& element)
{
    bool isVertical = true;
    element.ReadAttribute("vertical", isVertical);
    return isVertical ? YDirection::Down : YDirection::Across;
}

void YScrollBar::LoadAttributes(const YXMLItem& element)
{
    const auto lock = LockForWriting();
    YControl::LoadAttributes(element);
    SetOrientation(ReadOrientation(element));
    element.ReadAttribute("mmin", minimum_);
    element.ReadAttribute("mmax", maximum_);
    element.ReadAttribute("pagesize", pageSize_);
    element.ReadAttribute("increase", step);
    element.ReadAttribute("position", scrollPosition_);
}

bool YScrollBar::SaveState(YXMLItem& item) const
{
    const auto lock = LockForReading();
    YControl::SaveState(item);
    item.SetAttributeInt("mmin", minimum_);
    item.SetAttributeInt("mmax", maximum_);
    // The state calls the position "pos", while LoadAttributes reads "position".
    item.SetAttributeInt("pos", scrollPosition_);
    item.SetAttributeInt("pagesize", pageSize_);
    return true;
}

void YScrollBar::LoadState(const YXMLItem& item)
{
    const auto lock = LockForWriting();
    YControl::LoadState(item);
    // Values that are absent keep their current setting. SetRange clamps the rest, and enables or
    // disables the bar to match.
    SetRange(item.GetAttributeInt("mmin", minimum_), item.GetAttributeInt("mmax", maximum_),
             item.GetAttributeInt("pos", scrollPosition_), item.GetAttributeInt("pagesize", pageSize_));
}
