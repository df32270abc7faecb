#pragma once

#include "gui/window/control/YControlPointer.h"
#include "gui/window/input/YSystemEvent.h"

#include <memory>
#include <optional>

class YControl;
class YWindowSystem;

/// Shows the whole of a text that a control shows cut (YControl::GetTipText()), in a small window below the pointer,
/// once the pointer has rested on the control for a moment. A press, the wheel, a key or the pointer moving off the
/// control hide it, and no tip shows again until the pointer moves.
///
/// YWindowSystem keeps one for all windows and hands it their input. The rest is timed by the window system's clock and
/// a timer of the window under the pointer, so that a test can let the time pass. User-interface thread only.
class YTextTip
{
public:
    static constexpr std::uint32_t kRestMilliseconds = 500;

    /// How often a shown tip looks whether the pointer is still on its control, which a host's window may have taken
    /// without telling.
    static constexpr int kWatchMilliseconds = 100;

    /// Between the pointer and the tip, unscaled, for the cursor's arrow; the tip shows above the pointer where the
    /// screen has no room for it below.
    static constexpr int kGapBelowPointer = 20;

    explicit YTextTip(YWindowSystem& system);
    ~YTextTip();

    YTextTip(const YTextTip&) = delete;
    YTextTip& operator=(const YTextTip&) = delete;

    /// A mouse event of a window, before the window handles it.
    void OnMouseEvent(YControl& window, const YSystemEvent& event);

    /// Hides the tip until the pointer moves again.
    void Dismiss();

    bool IsTimer(std::uintptr_t id) const noexcept { return id == reinterpret_cast<std::uintptr_t>(this); }
    void OnTimer();

    /// The tip's window while it shows, or null.
    YControl* GetShownWindow() const;
    YString GetShownText() const;

    /// Destroys the tip's window, before the user interface goes.
    void Close() noexcept;

private:
    void OnPointerMoved(YControl& window, YPoint point);
    void ShowFor(YControl& control, const YString& text);
    void Hide();
    bool IsStillPointedAt() const;
    void Arm(YControl& window, int milliseconds);
    void Disarm();

    YWindowSystem& system_;
    YControlPointer pointerWindow_; ///< that of the last move
    YPoint pointerAt_{-1, -1};      ///< in that window
    std::optional<std::uint32_t> restingSince_;
    YControlPointer armedOn_; ///< the window whose timer runs for the tip
    YControlPointer tipped_;  ///< the control whose text shows
    std::unique_ptr<YControl> window_;
};
