#include "plugin/hosts/editor/HostKeys.h"

#include "core/diagnostics/EntryGuard.h"
#include "gui/window/control/YControl.h"
#include "gui/window/input/YSystemEvent.h"

#include <array>

namespace
{
constexpr YKey kPrintKey{42};
constexpr YKey kHelpKey{47};

/// By the host's number. Clear, Pause, Select and Snapshot mean nothing here.
constexpr std::array kVirtualKeys = {
    YKey::None,     YKey::Backspace, YKey::Tab,  YKey::None,  YKey::Enter, YKey::None,   YKey::Escape, YKey::Space,
    YKey::PageDown, YKey::End,       YKey::Home, YKey::Left,  YKey::Up,    YKey::Right,  YKey::Down,   YKey::PageUp,
    YKey::PageDown, YKey::None,      kPrintKey,  YKey::Enter, YKey::None,  YKey::Insert, YKey::Delete, kHelpKey};

/// The host's F1 comes too, since a host that keeps the keys for itself would otherwise leave no way to the help.
constexpr int kHostF1 = 40;

YKey TranslateKey(int virtualKey) noexcept
{
    if (virtualKey == kHostF1)
        return YKey::F1;
    return virtualKey >= 0 && virtualKey < std::ssize(kVirtualKeys) ? kVirtualKeys[virtualKey] : YKey::None;
}

bool IsDigit(int character) noexcept
{
    return character >= '0' && character <= '9';
}

int ToCapital(int character) noexcept
{
    return character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character;
}

/// Hosts pass the unshifted character. This follows a US keyboard.
int ApplyShift(int character) noexcept
{
    return IsDigit(character) ? ")!@#$%^&*("[character - '0'] : ToCapital(character);
}

YKey GetKeyOf(int character) noexcept
{
    const int capital = ToCapital(character);
    return IsDigit(capital) || (capital >= 'A' && capital <= 'Z') ? static_cast<YKey>(capital) : YKey::None;
}
} // namespace

bool ProcessVSTKeyDown(int character, int virtualKey, YControl& editor, bool down) noexcept
{
    bool handled = false;
    GuardEntry("ProcessVSTKeyDown", [&] {
        // While the editor waits for a window of its own, such as the help that F1 opened, the key is that window's.
        YControl* const waitingFor = editor.GetBlockingModalWindow();
        YControl& window = waitingFor != nullptr ? *waitingFor : editor;
        const YControlPointer alive(&window);
        YSystemEvent event{.position = window.GetMousePosition(), .modifiers = window.GetMouseKeyState()};
        YKey key = character == 0 ? TranslateKey(virtualKey) : YKey::None;
        if (key == YKey::Space)
            character = ' ';

        if (character != 0)
        {
            if (event.Has(YModifiers::Shift))
                character = ApplyShift(character);
            key = GetKeyOf(character);
            event.kind = YEventKind::Character;
            event.character = static_cast<char16_t>(character);
            handled = down && window.DispatchEvent(event);
        }

        if (key == YKey::None || !alive)
            return;
        event.kind = down ? YEventKind::KeyDown : YEventKind::KeyUp;
        event.character = 0;
        event.key = key;
        handled = window.DispatchEvent(event) || handled;
    });
    return handled;
}
