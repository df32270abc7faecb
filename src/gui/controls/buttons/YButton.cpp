/*
 * Turns mouse and Enter events into clicks, and keeps the state of push buttons, switches and
 * radio buttons. The event handlers note what is held down; a mouse release over the button leads
 * to Click(), which toggles a switchable button, posts the events and may end a modal dialog.
 * Radio buttons of a group share one int and are linked in a ring, through which a newly selected
 * button finds the one to repaint.
 */
#include "gui/controls/buttons/YButton.h"

#include "core/text/Translation.h"
#include "data/xml/YXMLItem.h"
#include "gui/graphics/drawers/YDrawer.h"

namespace
{
// What a standard button takes from the table. The caption is the text before translation, and a
// result of None means that a click does not end a modal dialog.
struct StandardButton
{
    const char* caption;
    YStdIcon icon;
    YModalValue result;
};

/// In the order of YStandardButton.
constexpr StandardButton kStandardButtons[] = {
    {"Ok", YStdIcon::Ok, YModalValue::Ok},
    {"Cancel", YStdIcon::Cancel, YModalValue::Cancel},
    {"Close", YStdIcon::Cancel, YModalValue::Cancel},
    {"Yes", YStdIcon::Ok, YModalValue::Yes},
    {"No", YStdIcon::Cancel, YModalValue::No},
    {"Process", YStdIcon::Process, YModalValue::None},
};

// The tint of a button without a background
constexpr int kPushedAlpha = 230;
constexpr int kHoveredAlpha = 30;
constexpr int kHighlightedAlpha = 10;
} // namespace

YButton::YButton(YControl* parent, YString buttonName, const YContent& content)
    : YControlContent(parent, std::move(buttonName), content)
{
    controlType = YControlType::Button;
    repaintOnState = true;
    postsOwnClicks = true;
    // The base constructor has only stored the content; this call also runs OnContentChanged().
    // Overrides in classes derived from YButton are not reached yet.
    YControlContent::SetContent(content);
}

YButton::YButton(YControl* parent, YString buttonName, YStandardButton kind) : YButton(parent, std::move(buttonName))
{
    const StandardButton& standard = kStandardButtons[static_cast<std::size_t>(kind)];
    YControlContent::SetContent({TranslateText(standard.caption), standard.icon});
    modalValue = standard.result;
}

YButton::~YButton()
{
    // The buttons that stay in the ring must not keep a pointer to this one.
    LeaveRing();
}

void YButton::DetachContent(YContent& content)
{
    content.Edit().alignment = YAlignment::Center;
}

void YButton::Click(YPoint point)
{
    // The state changes before the events are posted, so their handlers find the new one.
    if (switchable)
    {
        SetSwitched(!IsSwitched());
        PostChangeEvent();
    }
    onClick.Post({{this}, point});
    if (modalValue != YModalValue::None)
        EndModal(modalValue);
}

void YButton::SetSecondContent(const YContent& content)
{
    const auto lock = LockForWriting();
    DetachContent(secondContent_.emplace(content));
    Invalidate();
}

void YButton::SetShowBackground(bool isShown)
{
    // PaintBackground() renews this flag only while there is no background. Left set, it would
    // make the base class paint the inverted rectangle in place of the normal background.
    pressedLook = false;
    SetControlType(isShown ? YControlType::Button : YControlType::NoBackground);
}

bool YButton::IsSwitched() const
{
    const auto lock = LockForReading();
    // With own values 1, 2 and 3 and a shared value of 2, only the second button is on. Writing
    // the int therefore switches one button on and another off in one step.
    return radioValue_ != nullptr ? *radioValue_ == ownValue_ : switched_.Get();
}

// For a radio button the call is a request to toggle, whatever the argument: one that is off gets
// selected, and one that is on lets go only if it is unswitchable.
void YButton::SetSwitched(bool isOn)
{
    const auto lock = LockForWriting();
    if (radioValue_ == nullptr)
    {
        BindSwitched(isOn);
    }
    else if (!IsSwitched())
    {
        // The old selection must be looked for before the shared value is overwritten, since
        // IsSwitched() compares with that value. If it goes from 1 to 3, the button with value 1
        // is found here and repainted. A button alone in its ring points to itself, so the loop
        // ends at once.
        for (YButton* member = nextInRing_; member != this; member = member->nextInRing_)
        {
            if (member->IsSwitched())
                member->Invalidate();
        }
        *radioValue_ = ownValue_;
        Invalidate();
    }
    else if (unswitchable)
    {
        *radioValue_ = unswitchedValue_;
        Invalidate();
    }
}

void YButton::BindSwitched(const YBinding<bool>& binding)
{
    const auto lock = LockForWriting();
    if (switched_.Bind(binding))
        Invalidate();
}

void YButton::SetRadio(int& variable, int value, YButton* sibling)
{
    const auto lock = LockForWriting();
    LeaveRing();
    // Swapping the links joins two separate rings: with A to B to A, and C alone, joining at A
    // gives A to C to B to A. Within one ring the same swap would split it, which is why the
    // button leaves its old ring first.
    if (sibling != nullptr)
        std::swap(nextInRing_, sibling->nextInRing_);
    // Only the address is kept, so the variable must outlive its use by this button.
    radioValue_ = &variable;
    ownValue_ = value;
    // Without this, Click() would not change the selection.
    switchable = true;
    Invalidate();
}

// The links run one way, so the predecessor is found by going all the way round. The swap then
// links it to the successor and this button to itself. For a button that is alone it changes
// nothing, so a repeated call does no harm.
void YButton::LeaveRing() noexcept
{
    YButton* previous = this;
    while (previous->nextInRing_ != this)
        previous = previous->nextInRing_;
    std::swap(previous->nextInRing_, nextInRing_);
}

void YButton::SetUnswitchedValue(int value)
{
    const auto lock = LockForWriting();
    unswitchedValue_ = value;
    Invalidate();
}

YContent YButton::GetContentCopy() const
{
    const auto lock = LockForReading();
    return secondContent_ && switched_.Get() ? *secondContent_ : GetContent();
}

void YButton::LoadAttributes(const YXMLItem& element)
{
    const auto lock = LockForWriting();
    YControlContent::LoadAttributes(element);
    element.ReadAttribute("switchable", switchable);
    element.ReadAttribute("unswitchable", unswitchable);
    if (bool isOn = false; element.ReadAttribute("switched", isOn))
        SetSwitched(isOn);
    element.ReadAttribute("switchedvalue", ownValue_);
    element.ReadAttribute("unswitchedvalue", unswitchedValue_);
    if (const YString* const result = element.FindAttribute("modalvalue"))
        modalValue = ParseEnumName<YModalValue>(*result);
    if (int isShown = 0; element.ReadAttribute("showbackground", isShown))
        SetShowBackground(isShown != 0);
    Invalidate();
}

YDrawState YButton::GetState() const
{
    return WithFlags(YControlContent::GetState(), YDrawState::Clicked, IsPushed());
}

void YButton::PaintBackground(YDrawer& drawer)
{
    if (controlType != YControlType::NoBackground)
    {
        YControlContent::PaintBackground(drawer);
        return;
    }
    if (noHighlight)
        return;

    // The first state that applies sets the tint: pushed, then hovered, then highlighted. With
    // none of them, nothing is painted.
    const YDrawState state = GetState();
    pressedLook = HasFlags(state, YDrawState::Clicked);
    YColor tint = drawer.GetStdColor(highlightColorIndex);
    if (pressedLook)
        tint = tint.Inverted().WithScaledAlpha(kPushedAlpha);
    else if (HasFlags(state, YDrawState::Highlighted))
        tint = tint.WithScaledAlpha(kHoveredAlpha);
    else if (highlighted)
        tint = tint.WithScaledAlpha(kHighlightedAlpha);
    else
        return;
    drawer.FillRectangle(GetLocalRect(), tint.WithScaledAlpha(drawer.GetStateMetric()));
}

// Returns the flag's former value, by which HandleEnter() tells the end of a press from a key-up
// that had no press here. It repaints only on a change, so a repeated key-down costs nothing.
bool YButton::SetHeld(bool& flag, bool isHeld)
{
    const auto lock = LockForWriting();
    if (flag != isHeld)
        Invalidate();
    return std::exchange(flag, isHeld);
}

bool YButton::HandleEvent(const YSystemEvent& event)
{
    if (event.IsKey(YKey::Enter))
        return HandleEnter(event);

    switch (event.kind)
    {
    case YEventKind::LeftButtonDown:
        SetHeld(mouseHeld_, true);
        OnPress(event.position);
        return true;
    case YEventKind::LeftButtonUp:
        SetHeld(mouseHeld_, false);
        OnRelease(event.position);
        return true;

    // After each of these, the release of what is held will go elsewhere.
    case YEventKind::RightButtonUp:
    case YEventKind::MiddleButtonUp:
    case YEventKind::MouseLeave:
        SetHeld(mouseHeld_, false);
        break;
    case YEventKind::FocusLost:
        // An Enter key that comes up after this finds nothing held, and so clicks nothing.
        SetHeld(enterHeld_, false);
        break;
    case YEventKind::Hidden:
        SetHeld(mouseHeld_, false);
        SetHeld(enterHeld_, false);
        break;
    default:
        break;
    }
    return YControlContent::HandleEvent(event);
}

bool YButton::OnWindowEvent(const YSystemEvent& event)
{
    if (event.kind == YEventKind::Activation && !event.isActive)
        SetHeld(enterHeld_, false);
    // A held key is let through even when the button can no longer be clicked, so that its key-up
    // still clears the hold.
    if (event.IsKey(YKey::Enter) && (CanBeClicked() || enterHeld_))
        return HandleEnter(event);
    return YControlContent::OnWindowEvent(event);
}

bool YButton::HandleEnter(const YSystemEvent& event)
{
    const bool isDown = event.kind == YEventKind::KeyDown;
    // Key-down sets the hold and calls OnKeyPress(), again for each repeat; key-up clears it and
    // calls OnKeyRelease() only if it was set and the button can still be clicked.
    const bool wasHeld = SetHeld(enterHeld_, isDown && CanBeClicked());
    if (enterHeld_)
        OnKeyPress(event.position);
    else if (wasHeld && CanBeClicked())
        OnKeyRelease(event.position);
    return true;
}

void YButton::OnRelease(YPoint point)
{
    // Moving off the button before letting go cancels the click.
    if (HitTest(point))
        Click(point);
}

bool YButton::SaveState(YXMLItem& item) const
{
    // The result tells whether there is any state to restore; a plain push button adds none of its
    // own.
    const bool hasBaseState = YControlContent::SaveState(item);
    if (!switchable && radioValue_ == nullptr)
        return hasBaseState;
    item.SetAttributeBool("switched", IsSwitched());
    return true;
}

void YButton::LoadState(const YXMLItem& item)
{
    YControlContent::LoadState(item);
    // A radio button saved as off does nothing on loading; the one in its group that was saved as
    // on makes the selection.
    const bool isOn = item.GetAttributeBool("switched", IsSwitched());

    // A radio button that is selected already would take this as the request to let go.
    if (radioValue_ != nullptr ? isOn && !IsSwitched() : switchable)
        SetSwitched(isOn);
}
