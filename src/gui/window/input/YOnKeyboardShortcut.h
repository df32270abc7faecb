#pragma once

#include "core/events/YEvent.h"
#include "gui/window/input/YSystemEvent.h"

struct YOnKeyboardShortcutParams : YOnNotifyParams
{
    YKey key = YKey::None;
    YModifiers modifiers = YModifiers::None;
    YPoint position; ///< of the pointer, in window coordinates
    bool preview = false;

    /// Those of the shortcut whose handler is being called.
    std::uint32_t id = 0;
    std::uint64_t userValue = 0;
};

/// The key combination that one handler waits for.
struct YKeyboardShortcut
{
    YKey key = YKey::None;
    YModifiers modifiers = YModifiers::None;
    bool modifiersAtLeast = false; ///< further modifiers may be down
    bool preview = false;          ///< takes the key before the focused control sees it, instead of after
    std::uint32_t id = 0;
    std::uint64_t userValue = 0;

    bool Matches(const YOnKeyboardShortcutParams& params) const noexcept;

    /// Matches(), filling in the id and the user value.
    bool Accept(YOnKeyboardShortcutParams& params) const noexcept;
};

/// A control's keyboard shortcuts. Every handler whose combination matches is called; mouse buttons do not count.
///
///     onKeyboardShortcut.Connect(this, &Editor::Undo, {.key = YKey{'Z'}, .modifiers = YModifiers::Ctrl});
class YOnKeyboardShortcut
{
public:
    template <std::derived_from<YEventTarget> Target, typename Function>
    void Connect(Target* target, Function function, YKeyboardShortcut shortcut)
    {
        event_.Connect(target, std::move(function), shortcut);
        probe_.Connect(
            target, [](const Probe& probe) { *probe.found = true; }, Matcher{shortcut});
    }

    void RemoveHandlersOf(YEventTarget* target);

    /// Whether a handler waits for this combination.
    bool Accepts(const YOnKeyboardShortcutParams& params) const;

    /// Queues the key for the handlers that accept it. False if there is none.
    bool Post(YOnKeyboardShortcutParams params);

private:
    struct Probe
    {
        const YOnKeyboardShortcutParams* params = nullptr;
        bool* found = nullptr;
    };

    struct Matcher
    {
        YKeyboardShortcut shortcut;
        bool Accept(const Probe& probe) const noexcept { return shortcut.Matches(*probe.params); }
    };

    YEvent<YOnKeyboardShortcutParams, YKeyboardShortcut> event_;
    YCallback<Probe, Matcher> probe_; ///< a twin of each handler, which only answers whether it would be called
};
