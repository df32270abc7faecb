#include "gui/window/system/YTextTip.h"

#include "gui/window/content/YContent.h"
#include "gui/window/control/YControl.h"
#include "gui/window/style/YDrawerUsingStyle.h"
#include "gui/window/system/YWindowSystem.h"

namespace
{
/// A window of one line of text, which never takes the keyboard.
class TipWindow final : public YControl
{
public:
    TipWindow()
    {
        CreateWindow(nullptr, {}, false, {}, {1, 1});
        captionType = YCaptionType::None;
        standardCaptionButtons = YStandardButtons::None;
        activatesWhenShown = false;
        autoSaveState = false;
        moveToScreenCenter = false;
        movable = false;
        closeOnEscape = false;
        helpOnF1 = false;
        shrinkToMinimal = true;
    }

    void SetText(const YString& text) { content_ = YContent(text); }
    const YString GetText() const { return content_.GetText(); }

    YSize GetContentSize() const override { return content_.Measure(YControlDrawer(*this)); }
    YStretch GetStretchDirections() const override { return YStretch::None; }
    void PaintContent(YDrawer& drawer) override { content_.Draw(drawer, GetContentRect()); }

private:
    YContent content_;
};
} // namespace

YTextTip::YTextTip(YWindowSystem& system) : system_(system)
{
}

YTextTip::~YTextTip() = default;

void YTextTip::OnMouseEvent(YControl& window, const YSystemEvent& event)
{
    if (event.kind == YEventKind::MouseMove && WithoutButtons(event.modifiers) == event.modifiers)
        OnPointerMoved(window, event.position);
    else
        Dismiss();
}

void YTextTip::OnPointerMoved(YControl& window, YPoint point)
{
    // The system reports a move whenever a window comes or goes under the pointer, which is no move of the user's.
    if (pointerWindow_.Get() == &window && pointerAt_ == point)
        return;
    pointerWindow_ = &window;
    pointerAt_ = point;
    if (&window == window_.get())
    {
        Dismiss();
        return;
    }
    if (GetShownWindow() != nullptr && IsStillPointedAt())
        return;

    Hide();
    restingSince_ = system_.GetTime();
    if (armedOn_.Get() != &window)
        Arm(window, static_cast<int>(kRestMilliseconds));
}

void YTextTip::Dismiss()
{
    Hide();
    restingSince_.reset();
    Disarm();
}

void YTextTip::OnTimer()
{
    if (GetShownWindow() != nullptr)
    {
        if (!IsStillPointedAt())
            Dismiss();
        return;
    }

    Disarm();
    YControl* const window = pointerWindow_.Get();
    if (window == nullptr || !restingSince_)
        return;
    const std::uint32_t rested = system_.GetTime() - *restingSince_;
    if (rested < kRestMilliseconds)
    {
        Arm(*window, static_cast<int>(kRestMilliseconds - rested));
        return;
    }

    restingSince_.reset();
    if (!window->IsInputFree() || !window->IsNativeWindowVisible() ||
        WithoutButtons(system_.IsKeyDown()) != system_.IsKeyDown())
        return;
    YControl& control = window->FindControlAt(pointerAt_);
    const YString text = control.GetTipText();
    if (!text.IsEmpty())
        ShowFor(control, text);
}

void YTextTip::ShowFor(YControl& control, const YString& text)
{
    if (window_ == nullptr)
        window_ = std::make_unique<TipWindow>();
    auto& tip = static_cast<TipWindow&>(*window_);
    tip.SetOwner(&control);
    tip.SetText(text);
    tip.visible = true;
    tip.minimalSizeDetected = false;
    tip.PrepareTopLevel();
    const YPoint pointer = system_.GetScreenMousePosition();
    const int gap = tip.ScaleHeight(kGapBelowPointer);
    const int height = tip.GetCurrentSize().height;
    YPoint corner = pointer + YPoint{0, gap};
    // Kept inside the screen's bottom it would come under the pointer, whose move onto it hides it at once.
    if (corner.y + height - 1 > system_.GetWorkArea(pointer).bottom)
        corner.y = pointer.y - gap - height + 1;
    tip.PlaceWindowAt(corner);
    // Not YControl::ShowWindow(), which would give the tip the keyboard, and have its owner show it again later.
    system_.Show(tip);
    tipped_ = &control;
    Arm(control.GetWindow(), kWatchMilliseconds);
}

void YTextTip::Hide()
{
    tipped_ = nullptr;
    if (YControl* const shown = GetShownWindow())
    {
        // Not YControl::HideWindow(), which would end a capture that the window under the pointer may hold.
        system_.Hide(*shown);
        shown->visible = false;
    }
}

bool YTextTip::IsStillPointedAt() const
{
    YControl* const control = tipped_.Get();
    // A host may hide the window that it lent the editor, which the editor's own flags do not see.
    if (control == nullptr || !control->IsShowing() || !control->GetWindow().IsNativeWindowVisible())
        return false;
    const YPoint point = system_.GetWindowMousePosition(control->GetWindow());
    return control->HitTest(point) && &control->GetWindow().FindControlAt(point) == control &&
           control->GetTipText() == GetShownText();
}

YControl* YTextTip::GetShownWindow() const
{
    return window_ != nullptr && window_->IsNativeWindowVisible() ? window_.get() : nullptr;
}

YString YTextTip::GetShownText() const
{
    return window_ != nullptr ? static_cast<const TipWindow&>(*window_).GetText() : YString();
}

void YTextTip::Arm(YControl& window, int milliseconds)
{
    Disarm();
    if (YWindowDescriptor* const descriptor = YWindowDescriptor::Of(window))
    {
        descriptor->SetTimer(reinterpret_cast<std::uintptr_t>(this), milliseconds);
        armedOn_ = &window;
    }
}

void YTextTip::Disarm()
{
    if (YControl* const window = armedOn_.Get())
    {
        if (YWindowDescriptor* const descriptor = YWindowDescriptor::Of(*window))
            descriptor->SetTimer(reinterpret_cast<std::uintptr_t>(this), 0);
    }
    armedOn_ = nullptr;
}

void YTextTip::Close() noexcept
{
    tipped_ = nullptr;
    armedOn_ = nullptr;
    window_.reset();
}
