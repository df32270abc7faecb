#pragma once

#include "gui/controls/YControlContent.h"
#include "gui/window/control/YBinding.h"

/// The usual buttons of a dialog. Each has a caption and an icon, and all but Process end their window's modal use.
enum class YStandardButton
{
    Ok,
    Cancel,
    Close, ///< with the result Cancel
    Yes,
    No,
    Process,
};

/// A push button, a switch or a radio button, clicked with the mouse or the Enter key.
///
///     auto& bypass = panel.AddChild<YButton>("bypass", "Bypass");
///     bypass.switchable = true;
///     bypass.BindSwitched(&settings.bypass);
///     bypass.onClick.Connect(this, &Editor::OnBypassClicked);
///
/// Every click posts `onClick`; that of a switch posts `onChange` first. The content is always centred.
class YButton : public YControlContent
{
public:
    YButton(YControl* parent, YString buttonName, const YContent& content = "");
    YButton(YControl* parent, YString buttonName, YStandardButton kind);
    ~YButton() override;

    /// Acts as a click at that point of the window would. It may close the window, and so destroy the button.
    virtual void Click(YPoint point = {});

    /// Shown in place of the content while the button is switched on. A radio button never shows it.
    void SetSecondContent(const YContent& content);

    /// Without a background the button is only tinted, while it is hovered, pushed or `highlighted`.
    void SetShowBackground(bool isShown);

    // The switch. These post no event.

    bool IsSwitched() const;

    /// Switched on, or held down by the user.
    bool IsPushed() const { return IsSwitched() || mouseHeld_ || enterHeld_; }

    /// A radio button ignores the argument: it selects itself, or if it is selected and `unswitchable` lets go.
    void SetSwitched(bool isOn);
    void BindSwitched(const YBinding<bool>& binding);

    /// Makes it a switchable radio button that is on while `variable`, which must outlive it, holds `value`.
    /// Give each button after the first any other of its group as `sibling`, so that they repaint one another.
    void SetRadio(int& variable, int value, YButton* sibling = nullptr);

    /// What a radio button leaves in its variable when it lets go; -1 at first.
    void SetUnswitchedValue(int value);

    YContent GetContentCopy() const override;

    /// Reads "switchable", "unswitchable", "switched", "switchedvalue", "unswitchedvalue", "modalvalue" and
    /// "showbackground".
    void LoadAttributes(const YXMLItem& element) override;
    YDrawState GetState() const override;
    void PaintBackground(YDrawer& drawer) override;
    bool HandleEvent(const YSystemEvent& event) override;
    bool OnWindowEvent(const YSystemEvent& event) override;
    YStdCursor GetCursor(YPoint /*localPoint*/, const YCursor*& /*ownCursor*/) const override
    {
        return YStdCursor::Link;
    }

    /// A switch or a radio button keeps "switched".
    bool SaveState(YXMLItem& item) const override;
    void LoadState(const YXMLItem& item) override;

    YModalValue modalValue = YModalValue::None; ///< if there is one, a click ends the window's modal use with it
    bool switchable = false;                    ///< a click toggles it
    bool unswitchable = false;                  ///< a selected radio button may be switched off

    // The tint of a button without a background
    bool highlighted = false;
    bool noHighlight = false;
    YStdColor highlightColorIndex = YStdColor::Shape;

protected:
    // The left mouse button and the Enter key. Points are in window coordinates.
    virtual void OnPress(YPoint /*point*/) {}
    virtual void OnRelease(YPoint point);
    virtual void OnKeyPress(YPoint /*point*/) {}
    virtual void OnKeyRelease(YPoint point) { Click(point); }

    void OnContentChanged(YContent& content) override { DetachContent(content); }

    bool IsMouseHeld() const noexcept { return mouseHeld_; }
    bool IsEnterHeld() const noexcept { return enterHeld_; }

private:
    static void DetachContent(YContent& content);

    bool HandleEnter(const YSystemEvent& event);
    bool CanBeClicked() const { return IsEnabledInTree() && IsShowing(); }

    /// Returns the flag's old value.
    bool SetHeld(bool& flag, bool isHeld);
    void LeaveRing() noexcept;

    std::optional<YContent> secondContent_;
    YBinding<bool> switched_;
    bool mouseHeld_ = false;
    bool enterHeld_ = false;

    int* radioValue_ = nullptr;
    int ownValue_ = 0;
    int unswitchedValue_ = -1;
    YButton* nextInRing_ = this;
};
