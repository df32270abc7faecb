#pragma once

#include "core/object/FlagSet.h"
#include "gui/graphics/geometry/YPoint.h"
#include "gui/window/control/ControlTypes.h"

class YControl;

/// The mouse buttons and modifier keys that are down.
enum class YModifiers : std::uint8_t
{
    None = 0,
    LeftButton = 1,
    MiddleButton = 2,
    RightButton = 4,
    Ctrl = 16,
    Alt = 32,
    Shift = 64,
};

template <>
inline constexpr bool kIsFlagSet<YModifiers> = true;

constexpr YModifiers WithoutButtons(YModifiers modifiers) noexcept
{
    return WithFlags(modifiers, YModifiers::LeftButton | YModifiers::MiddleButton | YModifiers::RightButton, false);
}

/// A key, by the system's virtual-key code. Those of letters and digits are their capitals: `YKey{'C'}`.
enum class YKey : std::uint32_t
{
    None = 0,
    Backspace = 8,
    Tab = 9,
    Enter = 13,
    Shift = 16,
    Ctrl = 17,
    Alt = 18,
    Escape = 27,
    Space = 32,
    PageUp = 33,
    PageDown = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Insert = 45,
    Delete = 46,
    NumpadMultiply = 106,
    NumpadAdd = 107,
    NumpadSubtract = 109,
    NumpadDivide = 111,
    F1 = 112,
    F2 = 113,
};

enum class YEventKind : std::int32_t
{
    // The mouse. These go down to the control under the pointer, or to the one with the capture, and bubble up.
    LeftButtonDown,
    RightButtonDown,
    MiddleButtonDown,
    LeftButtonUp, ///< only a control that saw the press sees the release
    RightButtonUp,
    MiddleButtonUp,
    LeftButtonDoubleClick, ///< if nobody handles a double click, it comes again as a press
    RightButtonDoubleClick,
    MiddleButtonDoubleClick,
    MouseMove,
    MouseWheel,
    MouseEnter,
    MouseLeave,

    // The keyboard. These go to the focused control.
    KeyDown,
    KeyUp,
    Character,

    // Notifications to one control
    FocusGained,
    FocusLost,
    Activation,
    CollapsedChanged,
    Hidden,
    SubmenuClosed,
};

/// One piece of input, or one notification, on its way to YControl::HandleEvent().
struct YSystemEvent
{
    /// The wheel delta of one notch.
    static constexpr int kWheelNotch = 120;

    YEventKind kind = YEventKind::MouseMove;
    YPoint position; ///< of the pointer, in window coordinates; see YControl::ToLocal()
    YModifiers modifiers = YModifiers::None;
    YKey key = YKey::None;  ///< KeyDown, KeyUp
    char16_t character = 0; ///< Character
    int wheelDelta = 0;     ///< MouseWheel; positive away from the user
    bool isActive = false;  ///< Activation: gained or lost

    /// Activation: the window that takes it over, if that is one of ours. SubmenuClosed: the menu.
    YControl* otherWindow = nullptr;
    YModalValue result = YModalValue::None; ///< SubmenuClosed

    constexpr bool IsMouse() const noexcept { return kind <= YEventKind::MouseLeave; }
    constexpr bool IsKeyboard() const noexcept { return !IsMouse() && kind <= YEventKind::Character; }
    constexpr bool IsButtonDown() const noexcept { return kind <= YEventKind::MiddleButtonDown; }

    constexpr bool IsButtonUp() const noexcept
    {
        return kind >= YEventKind::LeftButtonUp && kind <= YEventKind::MiddleButtonUp;
    }

    constexpr bool IsDoubleClick() const noexcept
    {
        return kind >= YEventKind::LeftButtonDoubleClick && kind <= YEventKind::MiddleButtonDoubleClick;
    }

    /// Whether that key goes down or comes up.
    constexpr bool IsKey(YKey wanted) const noexcept
    {
        return (kind == YEventKind::KeyDown || kind == YEventKind::KeyUp) && key == wanted;
    }

    /// Whether all of `wanted` are down.
    constexpr bool Has(YModifiers wanted) const noexcept { return HasFlags(modifiers, wanted); }

    /// Whole notches, and at least one for any movement.
    constexpr int GetWheelSteps() const noexcept
    {
        const int notches = wheelDelta / kWheelNotch;
        return notches != 0 ? notches : std::clamp(wheelDelta, -1, 1);
    }
};
