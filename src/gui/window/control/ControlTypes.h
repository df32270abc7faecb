#pragma once

#include "core/object/FlagSet.h"
#include "values/enums/EnumNames.h"

/// The look that the style draws for a control. It says nothing about the control's class.
enum class YControlType : std::int32_t
{
    Empty, ///< is never painted, not even its content
    NoBackground,
    Window,
    Panel,
    Control,
    Static,
    Button,
    CaptionButton,
    CheckBox,
    Tracker,
    Rotator,
    Knob,
    HScrollBar,
    VScrollBar,
    Edit,
    Switcher,
    ProgressBar,
    ListBox,
    TreeControl,
    TabSet,
    Menu,
    MenuBar,
};

template <>
inline constexpr auto kEnumNames<YControlType> = EnumNames("empty", "nobackground", "window", "panel", "control",
                                                           "static", "button", "captionbutton", "checkbox", "tracker",
                                                           "rotator", "knob", "hscrollbar", "vscrollbar", "edit",
                                                           "switcher", "progressbar", "listbox", "treecontrol",
                                                           "tabset", "menu", "menubar");

/// The size of a control's caption bar.
enum class YCaptionType : std::int32_t
{
    None,
    Small,
    Normal,
    Large,
};

template <>
inline constexpr auto kEnumNames<YCaptionType> = EnumNames("none", "small", "normal", "large");

/// How a window's modal use ended. An owner may give its buttons further numbers. A call that answers with one has run
/// a nested loop, in which its owner may have gone: the answer cannot be ignored.
enum class [[nodiscard]] YModalValue : std::int32_t{
    None, ///< it has not ended
    Ok,
    Cancel, ///< also when the window was closed
    Yes,
    No,
    /// The owner, or the window itself, was destroyed while it waited, as when a host closes the plug-in with its
    /// editor: ends the use like Cancel, and leaves nothing of the owner to touch.
    Gone,
};

template <>
inline constexpr auto kEnumNames<YModalValue> = EnumNames("none", "ok", "cancel", "yes", "no", "gone");

enum class YCheckBoxState : std::int32_t
{
    Off,
    On,
    Grayed,
};

template <>
inline constexpr auto kEnumNames<YCheckBoxState> = EnumNames("off", "on", "grayed");

/// The buttons that the style puts into a caption bar, where they apply.
enum class YStandardButtons : std::uint8_t
{
    None = 0,
    Close = 1,
    Maximize = 2,
    Minimize = 4,
    Help = 8,
    All = 15,
};

enum class YDirection
{
    Across,
    Down,
};

/// The directions in which a control can use more room than it needs.
enum class YStretch : std::uint8_t
{
    None = 0,
    Across = 1,
    Down = 2,
    Both = 3,
};

/// Edges of a window's frame.
enum class YEdges : std::uint8_t
{
    None = 0,
    Left = 1,
    Right = 2,
    Top = 4,
    Bottom = 8,
};

/// What the help window does for a control that has no help.
enum class YHelpMode
{
    Quiet,
    ReportMissing,
};

template <>
inline constexpr bool kIsFlagSet<YStandardButtons> = true;
template <>
inline constexpr bool kIsFlagSet<YStretch> = true;
template <>
inline constexpr bool kIsFlagSet<YEdges> = true;
