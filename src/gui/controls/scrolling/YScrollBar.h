#pragma once

#include "gui/window/control/YControl.h"

/// Moves a page through a range of whole units, whose maximum is inclusive. What the user does posts `onChange`, and so
/// does an operation that is told to notify.
///
/// The style draws the bar and knows the length of its arrows, so the mouse goes there and comes back through
/// TrackMouse().
class YScrollBar : public YControl
{
public:
    YScrollBar(YControl* parent, YString barName, YDirection orientation = YDirection::Down, int minimum = 0,
               int maximum = 100, int scrollPosition = 0, int pageSize = 10, int stepSize = 1);

    void SetOrientation(YDirection orientation);
    bool IsHorizontal() const noexcept { return controlType == YControlType::HScrollBar; }

    /// The first unit of the page.
    int GetPosition() const noexcept { return scrollPosition_; }
    int GetPageSize() const noexcept { return pageSize_; }
    int GetMinimum() const noexcept { return minimum_; }
    int GetMaximum() const noexcept { return maximum_; }

    /// Fits the page into the range. The bar is enabled exactly if that leaves something to scroll.
    void SetRange(int minimum, int maximum, int scrollPosition, int pageSize, bool notify = false);
    void ResetAndDisable(bool notify = false);

    /// These keep the page inside the range, and do nothing if that leaves it where it was.
    void SetPosition(std::int64_t scrollPosition, bool notify = false);
    void StepBackward(bool notify = false) { MoveBy(-std::int64_t{step}, notify); }
    void StepForward(bool notify = false) { MoveBy(step, notify); }
    void PageBackward(bool notify = false) { MoveBy(-std::int64_t{pageSize_}, notify); }
    void PageForward(bool notify = false) { MoveBy(pageSize_, notify); }
    void ToMinimum(bool notify = false) { SetPosition(minimum_, notify); }
    void ToMaximum(bool notify = false) { SetPosition(maximum_, notify); }

    // For the style. Lengths are pixels along the bar, which has an arrow at each end.

    /// Lays the thumb out for painting and for the mouse, and returns its local rectangle.
    YRect UpdateThumb(int arrowLength, int minimalThumbLength);

    /// A press on an arrow steps, one on the track pages, and one on the thumb drags it.
    void TrackMouse(int arrowLength, const YSystemEvent& event);
    YStdCursor GetPartCursor(int arrowLength, YPoint localPoint) const;

    /// From the attribute "vertical", which counts as set if it is missing.
    static YDirection ReadOrientation(const YXMLItem& element);

    /// Reads "vertical", "mmin", "mmax", "pagesize", "increase" and "position".
    void LoadAttributes(const YXMLItem& element) override;
    bool HandleEvent(const YSystemEvent& event) override;
    YStdCursor GetCursor(YPoint localPoint, const YCursor*& ownCursor) const override;

    /// Keeps "mmin", "mmax", "pos" and "pagesize".
    bool SaveState(YXMLItem& item) const override;
    void LoadState(const YXMLItem& item) override;

    int step; ///< the units of an arrow, an arrow key or a notch of the wheel

private:
    enum class Part
    {
        BackArrow,
        TrackBefore,
        Thumb,
        TrackAfter,
        ForwardArrow,
    };

    std::int64_t GetUnitCount() const noexcept { return std::int64_t{maximum_} - minimum_ + 1; }
    int GetLastPosition() const noexcept { return SaturateCoordinate(std::int64_t{maximum_} - pageSize_ + 1); }
    int GetLength() const noexcept;
    int Along(YPoint point) const noexcept { return IsHorizontal() ? point.x : point.y; }
    Part GetPartAt(int arrowLength, int pixel) const noexcept;

    void MoveBy(std::int64_t distance, bool notify);
    void PressPart(Part part, int pixel);
    void Turn(int wheelDelta);
    bool HandleKey(const YSystemEvent& event);

    int minimum_;
    int maximum_;
    int pageSize_;
    int scrollPosition_ = 0;

    // Local pixels along the bar
    int thumbStart_ = 0;
    int thumbEnd_ = 0;
    std::optional<int> dragOffset_; ///< from the start of the thumb, while it is held
};
