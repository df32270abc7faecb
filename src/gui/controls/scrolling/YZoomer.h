#pragma once

#include "gui/window/control/YControl.h"

class YButton;
class YScrollBar;

/// The buttons of a YZoomer.
enum class YZoomButtons : std::uint8_t
{
    None = 0,
    In = 1,
    Out = 2,
    Default = 4,
    All = 7,
};

template <>
inline constexpr bool kIsFlagSet<YZoomButtons> = true;

/// Edits a view of a continuous range: a scroll bar moves it, and buttons zoom it.
///
/// Every operation keeps the view inside the range, and no smaller than the minimal page. What the user does posts
/// `onChange` and repaints the linked control, and so does an operation that is told to notify.
class YZoomer : public YControl
{
public:
    /// Starts with the whole range in view.
    YZoomer(YControl* parent, YString zoomerName, YDirection orientation, double minimum, double maximum,
            YZoomButtons buttons, double minimalPageSize);

    /// For the XML loader. It has no parts until LoadAttributes().
    YZoomer(YControl* parent, YString zoomerName);

    double GetMinimum() const noexcept { return minimum_; }
    double GetMaximum() const noexcept { return maximum_; }
    double GetViewStart() const noexcept { return viewStart_; }
    double GetViewSize() const noexcept { return viewSize_; }

    void SetView(double minimum, double maximum, double viewStart, double viewSize, bool notify = false);

    /// These two do nothing if the number is the present one.
    void SetViewStart(double viewStart, bool notify = false);
    void SetViewSize(double viewSize, bool notify = false);

    /// One step, about the centre of the view.
    void ZoomIn(bool notify = false);
    void ZoomOut(bool notify = false);

    /// One step, such that `anchor`, a value of the range, stays where it is shown.
    void ZoomInAt(double anchor, bool notify = false);
    void ZoomOutAt(double anchor, bool notify = false);

    /// Shows that fraction of the range, about the centre of the view.
    void SetZoom(double fraction, bool notify = false);

    /// Shows the whole range, and notifies.
    void ZoomDefault();

    /// These move only the scroll bar. If it notifies, the view follows when its event is delivered.
    void StepBack(bool notify = false);
    void StepForward(bool notify = false);

    /// Brings the parts and the bound variables up to date with the view.
    void ApplyView(bool notify = false);

    /// Reads "vertical", "mmin", "mmax", "minpagesize", "pagesize" and "position".
    void LoadAttributes(const YXMLItem& element) override;
    void GetHelp(YXMLItem& document) const override;
    bool IsFocusable() const override { return true; }

    /// Keeps "mmin", "mmax", "pos" and "pagesize".
    bool SaveState(YXMLItem& item) const override;
    void LoadState(const YXMLItem& item) override;

    // If set, these receive the ends of the view whenever it is applied.
    double* boundStart = nullptr;
    double* boundEnd = nullptr;
    YControlPointer linkedControl;

    double zoomFactor = 0.8;    ///< on the size, for one step in
    double stepFraction = 0.15; ///< of the view, for one step of the scroll bar

private:
    void CreateParts(YDirection orientation, YZoomButtons buttons);
    YButton& AddZoomButton(YString buttonName, YStdIcon icon);
    double GetRange() const noexcept { return maximum_ - minimum_; }
    void MoveView(double viewStart, double viewSize, bool notify);
    void UpdateParts();
    void OnScroll();

    double minimum_ = 0.0;
    double maximum_ = 1.0;
    double minimalPageSize_ = 0.1;
    double viewStart_ = 0.0;
    double viewSize_ = 1.0;

    YScrollBar* scrollBar_ = nullptr;
    YButton* zoomInButton_ = nullptr;
    YButton* zoomOutButton_ = nullptr;
    YButton* zoomDefaultButton_ = nullptr;
};
