/*
 * Keeps a view, held as a start and a size, within a range of doubles, and mirrors it in an
 * integer scroll bar and up to three buttons. Zooming, moving and loading store the requested
 * numbers and end in ApplyView(), which clamps them, updates the parts, writes the bound variables
 * and notifies if asked. A scroll by the user returns through OnScroll(), which turns the bar's
 * position into a start and takes the same path. The bar and buttons may be null, so ApplyView()
 * and the step methods test for that.
 */
#include "gui/controls/scrolling/YZoomer.h"

#include "core/math/Negligible.h"
#include "core/math/Rounding.h"
#include "data/xml/YXMLItem.h"
#include "gui/controls/ControlHelp.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/window/layouts/YLayoutSide.h"

namespace
{
/// The scroll bar's units, whatever the range.
constexpr int kBarUnits = 1 << 30;
// The bar's maximum is inclusive, so 0 to this value makes kBarUnits units.
constexpr int kBarMaximum = kBarUnits - 1;

/// By how much two sizes must differ for a zoom button to be of use.
constexpr double kLeastDifference = 2.3e-308;

// A button is null if its flag was not given to CreateParts().
void EnableIfPresent(YButton* button, bool isEnabled)
{
    if (button != nullptr)
        button->SetEnabled(isEnabled);
}
} // namespace

YZoomer::YZoomer(YControl* parent, YString zoomerName, YDirection orientation, double minimum, double maximum,
                 YZoomButtons buttons, double minimalPageSize)
    : YControl(parent, std::move(zoomerName)), minimalPageSize_(minimalPageSize)
{
    controlType = YControlType::Empty;
    tabStop = false;
    CreateParts(orientation, buttons);
    // Needs the parts to exist, so that the bar and buttons start out matching the view.
    SetView(minimum, maximum, minimum, maximum - minimum);
}

YZoomer::YZoomer(YControl* parent, YString zoomerName) : YControl(parent, std::move(zoomerName))
{
    InitDefaultSize();
    controlType = YControlType::Empty;
    tabStop = false;
}

void YZoomer::CreateParts(YDirection orientation, YZoomButtons buttons)
{
    // Created before the buttons, because AddZoomButton() reads its orientation to choose their
    // side.
    scrollBar_ = &AddChild<YScrollBar>("ScrollBar", orientation);
    SetClientControl(scrollBar_);
    scrollBar_->onChange.Connect(this, &YZoomer::OnScroll);

    if (HasFlags(buttons, YZoomButtons::Default))
    {
        zoomDefaultButton_ = &AddZoomButton("ZoomDefault", YStdIcon::ZoomDefault);
        zoomDefaultButton_->onClick.Connect(this, &YZoomer::ZoomDefault);
    }
    if (HasFlags(buttons, YZoomButtons::Out))
    {
        zoomOutButton_ = &AddZoomButton("ZoomOut", YStdIcon::ZoomOut);
        zoomOutButton_->onClick.Connect(this, [this] { ZoomOut(true); });
    }
    if (HasFlags(buttons, YZoomButtons::In))
    {
        zoomInButton_ = &AddZoomButton("ZoomIn", YStdIcon::ZoomIn);
        zoomInButton_->onClick.Connect(this, [this] { ZoomIn(true); });
    }
}

YButton& YZoomer::AddZoomButton(YString buttonName, YStdIcon icon)
{
    auto& button = AddChild<YButton>(std::move(buttonName), icon);
    button.SetShowBackground(false);
    button.useParentHelp = true;
    button.tabStop = false;
    button.placement = YAlignment::Center;
    AddLayout<YLayoutSide>(scrollBar_->IsHorizontal() ? YSide::Right : YSide::Bottom).AddLoaded(button);
    return button;
}

void YZoomer::SetView(double minimum, double maximum, double viewStart, double viewSize, bool notify)
{
    // Held over the whole change, so that no reader under the lock meets the new range with the
    // old view. MoveView() and ApplyView() take it again on the same thread, so it has to allow
    // nesting.
    const auto lock = LockForWriting();
    minimum_ = minimum;
    maximum_ = maximum;
    MoveView(viewStart, viewSize, notify);
}

void YZoomer::MoveView(double viewStart, double viewSize, bool notify)
{
    const auto lock = LockForWriting();
    viewStart_ = viewStart;
    viewSize_ = viewSize;
    ApplyView(notify);
}

void YZoomer::SetViewStart(double viewStart, bool notify)
{
    // Compares with the clamped start, so a request beyond the range is applied, and notified,
    // again even if the view already lies at that limit.
    if (viewStart != viewStart_)
        MoveView(viewStart, viewSize_, notify);
}

void YZoomer::SetViewSize(double viewSize, bool notify)
{
    if (viewSize != viewSize_)
        MoveView(viewStart_, viewSize, notify);
}

void YZoomer::ZoomIn(bool notify)
{
    // Half of the size taken away goes to each side. With a factor of 0.8, a view from 0 of size
    // 100 becomes one from 10 of size 80, and the centre stays at 50.
    MoveView(viewStart_ + (1.0 - zoomFactor) * viewSize_ * 0.5, viewSize_ * zoomFactor, notify);
}

void YZoomer::ZoomOut(bool notify)
{
    const double viewSize = viewSize_ / zoomFactor;
    // Uses the new size, which makes this the inverse of ZoomIn() as long as nothing is clamped:
    // from 10 with size 80 back to 0 with size 100.
    MoveView(viewStart_ - (1.0 - zoomFactor) * viewSize * 0.5, viewSize, notify);
}

void YZoomer::ZoomInAt(double anchor, bool notify)
{
    // Distance to the anchor and size shrink by the same factor, so their ratio is kept. With a
    // factor of 0.8, start 0, size 100 and anchor 25, the view starts at 5 with size 80, and the
    // anchor is still a quarter of the way in.
    MoveView(anchor - (anchor - viewStart_) * zoomFactor, viewSize_ * zoomFactor, notify);
}

void YZoomer::ZoomOutAt(double anchor, bool notify)
{
    MoveView(anchor - (anchor - viewStart_) / zoomFactor, viewSize_ / zoomFactor, notify);
}

void YZoomer::SetZoom(double fraction, bool notify)
{
    const double viewSize = GetRange() * fraction;
    // Near an end, clamping moves the centre: in a range of 0 to 100, a fraction of 0.5 on the
    // view 60 to 100 gives start 55, which ApplyView() pulls back to 50.
    MoveView(viewStart_ + viewSize_ / 2.0 - viewSize / 2.0, viewSize, notify);
}

void YZoomer::ZoomDefault()
{
    MoveView(minimum_, GetRange(), true);
}

void YZoomer::StepBack(bool notify)
{
    if (scrollBar_ != nullptr)
        scrollBar_->StepBackward(notify);
}

void YZoomer::StepForward(bool notify)
{
    if (scrollBar_ != nullptr)
        scrollBar_->StepForward(notify);
}

void YZoomer::OnScroll()
{
    // The product is a double, so it cannot overflow an int. UpdateParts() then sets the bar
    // without notifying, which keeps this from calling itself again through onChange.
    MoveView(GetRange() * scrollBar_->GetPosition() / kBarUnits + minimum_, viewSize_, true);
}

void YZoomer::ApplyView(bool notify)
{
    // In this order of the arguments a NaN gives way to the limit.
    const auto lock = LockForWriting();
    // The size is settled first, as the last possible start depends on it. In a range of 0 to 10,
    // start 9 with size 4 becomes start 6.
    viewSize_ = std::max(minimalPageSize_, std::min(GetRange(), viewSize_));
    viewStart_ = std::max(minimum_, std::min(viewStart_, maximum_ - viewSize_));
    if (scrollBar_ != nullptr)
        UpdateParts();

    // Written before the event is posted, so its handlers find the new ends here. The pointers are
    // not owned, and what they point to must last as long as they are set.
    if (boundStart != nullptr)
        *boundStart = viewStart_;
    if (boundEnd != nullptr)
        *boundEnd = viewStart_ + viewSize_;
    if (notify)
        PostChangeEvent();
    if (notify && linkedControl)
        linkedControl->Invalidate();
}

void YZoomer::UpdateParts()
{
    // An empty range would otherwise divide by zero.
    const double scale = IsNegligible(GetRange()) ? 1.0 : 1.0 / GetRange();
    // At least one unit, however small the view. A quarter of the range gives 268435456 units.
    const int page = RoundHalfUpToInt(std::max(viewSize_ * scale * kBarMaximum, 1.0));
    scrollBar_->SetRange(0, kBarMaximum, TruncateToInt((viewStart_ - minimum_) * scale * kBarMaximum), page);
    // Renewed with the view, so that an arrow moves by the same share of what is shown at every
    // zoom.
    scrollBar_->step = TruncateToInt(stepFraction * viewSize_ * scale * kBarMaximum);

    const bool isZoomed = GetRange() - kLeastDifference > viewSize_;
    EnableIfPresent(zoomInButton_, viewSize_ > minimalPageSize_ + kLeastDifference);
    EnableIfPresent(zoomOutButton_, isZoomed);
    EnableIfPresent(zoomDefaultButton_, isZoomed);
}

void YZoomer::LoadAttributes(const YXMLItem& element)
{
    const auto lock = LockForWriting();
    YControl::LoadAttributes(element);
    element.ReadAttribute("mmin", minimum_);
    element.ReadAttribute("mmax", maximum_);
    element.ReadAttribute("minpagesize", minimalPageSize_);
    element.ReadAttribute("pagesize", viewSize_);
    element.ReadAttribute("position", viewStart_);
    // Parts that exist already are kept, so a later load does not change the orientation.
    if (scrollBar_ == nullptr)
        CreateParts(YScrollBar::ReadOrientation(element), YZoomButtons::All);
    // The attributes went straight into the members, and only here are they clamped and shown.
    ApplyView();
}

void YZoomer::GetHelp(YXMLItem& document) const
{
    YControl::GetHelp(document);
    DescribeControl(document, "Zoomer", "Zoomer provides a simple way to zoom and move in an enlargeable view. ");
    AddHelpItem(document, "<control>Plus (+) button</control> zooms-in.");
    AddHelpItem(document, "<control>Minus (-) button</control> zooms-out.");
    AddHelpItem(document,
                "<control>Slash (/) button</control> zooms to default ratio, which typically means full zoom-out.");
}

bool YZoomer::SaveState(YXMLItem& item) const
{
    const auto lock = LockForReading();
    YControl::SaveState(item);
    item.SetAttributeDouble("mmin", minimum_);
    item.SetAttributeDouble("mmax", maximum_);
    item.SetAttributeDouble("pos", viewStart_);
    item.SetAttributeDouble("pagesize", viewSize_);
    return true;
}

void YZoomer::LoadState(const YXMLItem& item)
{
    const auto lock = LockForWriting();
    YControl::LoadState(item);
    // Range and view are set together, since the old range could cut the loaded view. The minimal
    // page is not saved, so the present one applies.
    SetView(item.GetAttributeDouble("mmin", minimum_), item.GetAttributeDouble("mmax", maximum_),
            item.GetAttributeDouble("pos", viewStart_), item.GetAttributeDouble("pagesize", viewSize_));
}
