#include "host/hosting/PluginKeys.h"

#include <algorithm>
#include <array>

namespace host
{
namespace
{
/// Windows virtual-key codes, by the plug-in standards' number, from 1 on. The ones without a key of their own
/// (16, a second page down; 19, the keypad's Enter) and the equals sign, which comes as its character, are 0.
constexpr std::array<uint8_t, 56> kSystemKeys = {
    0x08, 0x09, 0x0C, 0x0D, 0x13, 0x1B, 0x20, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x21, 0,    0x29, 0x2A, 0,
    0x2C, 0x2D, 0x2E, 0x2F, 0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E,
    0x6F, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x90, 0x91, 0x10, 0x11, 0x12};

int16_t FindVirtualKey(uint32_t systemKey) noexcept
{
    const auto found = std::ranges::find(kSystemKeys, systemKey);
    return systemKey != 0 && found != kSystemKeys.end() ? static_cast<int16_t>(found - kSystemKeys.begin() + 1) : 0;
}

/// A control character, such as that of Enter, would hide the key: the standards pass those keys by number.
char16_t ToPluginCharacter(char16_t character) noexcept
{
    if (character < u' ')
        return 0;
    return character >= u'A' && character <= u'Z' ? static_cast<char16_t>(character - u'A' + u'a') : character;
}
} // namespace

std::optional<PluginKey> ToPluginKey(uint32_t systemKey, char16_t character) noexcept
{
    const PluginKey key{ToPluginCharacter(character), FindVirtualKey(systemKey)};
    if (key.character == 0 && key.virtualKey == 0)
        return std::nullopt;
    return key;
}
} // namespace host
