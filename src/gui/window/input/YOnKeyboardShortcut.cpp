/*
 * Decides which shortcuts a key matches and queues it only if some handler would take it, asking a
 * probe that is connected and removed together with each handler.
 */
#include "gui/window/input/YOnKeyboardShortcut.h"

bool YKeyboardShortcut::Matches(const YOnKeyboardShortcutParams& params) const noexcept
{
    const bool modifiersMatch =
        modifiersAtLeast ? HasFlags(params.modifiers, modifiers) : params.modifiers == modifiers;
    return params.key == key && params.preview == preview && modifiersMatch;
}

// The id and user value are written even when the answer is false.
bool YKeyboardShortcut::Accept(YOnKeyboardShortcutParams& params) const noexcept
{
    params.id = id;
    params.userValue = userValue;
    return Matches(params);
}

void YOnKeyboardShortcut::RemoveHandlersOf(YEventTarget* target)
{
    event_.RemoveHandlersOf(target);
    probe_.RemoveHandlersOf(target);
}

bool YOnKeyboardShortcut::Accepts(const YOnKeyboardShortcutParams& params) const
{
    bool found = false;
    probe_.Call({&params, &found});
    return found;
}

bool YOnKeyboardShortcut::Post(YOnKeyboardShortcutParams params)
{
    // Modifiers are compared exactly unless `modifiersAtLeast` is set, so a held mouse button
    // would otherwise defeat Ctrl+Z.
    params.modifiers = WithoutButtons(params.modifiers);
    return Accepts(params) && event_.Post(params);
}
