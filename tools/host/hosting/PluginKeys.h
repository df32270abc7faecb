#pragma once

#include <cstdint>
#include <optional>

namespace host
{
/// A key as both plug-in standards pass it to an editor: a character, or 0 and a virtual key of theirs.
struct PluginKey
{
    char16_t character = 0;
    int16_t virtualKey = 0;

    bool operator==(const PluginKey&) const = default;
};

/// The key that a host's window received: `systemKey` is a Windows virtual-key code, `character` what the keyboard
/// gives for it without Shift (0 for none). Letters go lower-case, since the editor applies Shift itself, and control
/// characters are left out. Nothing for a key that plug-ins are not told of.
std::optional<PluginKey> ToPluginKey(uint32_t systemKey, char16_t character) noexcept;
} // namespace host
