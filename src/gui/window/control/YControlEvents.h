#pragma once

#include "gui/window/input/YOnKeyboardShortcut.h"

struct YOnClickParams : YOnNotifyParams
{
    YPoint position; ///< in window coordinates
};

/// The events of a YControl. Unless noted they are posted, so their handlers run after the input has been handled
/// and may do anything, even destroy the sender.
struct YControlEvents
{
    /// A button was released inside the content rectangle of the control on which it went down.
    YEvent<YOnClickParams> onClick;
    YEvent<YOnClickParams> onRightClick;
    YEvent<YOnClickParams> onMiddleClick;

    /// The left button went down on a `clickable` control.
    YEvent<YOnClickParams> onPress;

    YEvent<YOnClickParams> onDoubleClick;
    YEvent<YOnClickParams> onRightDoubleClick;
    YEvent<YOnClickParams> onMiddleDoubleClick;

    /// The user changed the control's value.
    YEvent<> onChange;

    /// A value control or an edit has taken its value from a saved state. Called at once.
    YCallback<> changeCallback;

    /// A window has closed. Called at once.
    YEvent<> onClose;

    /// Called at once whenever its window has painted what was dirty in the control and its children.
    YCallback<> onAfterPaint;

    YOnKeyboardShortcut onKeyboardShortcut;
};
