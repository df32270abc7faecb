/*
 * Feeds ToPluginKey a table of system key codes with their characters and compares the character
 * and the key number that come back.
 */
#include "host/hosting/PluginKeys.h"

#include <gtest/gtest.h>

using host::PluginKey;
using host::ToPluginKey;

TEST(PluginKeys, PassCharactersUnshiftedAndOtherKeysByTheStandardsNumbers)
{
    // Windows virtual-key codes, and the characters that a US keyboard gives for them.
    constexpr uint32_t kReturn = 0x0D;
    constexpr uint32_t kSpace = 0x20;
    constexpr uint32_t kPageUp = 0x21;
    constexpr uint32_t kNumpad5 = 0x65;
    constexpr uint32_t kF1 = 0x70;
    constexpr uint32_t kF12 = 0x7B;
    constexpr uint32_t kAlt = 0x12;
    constexpr uint32_t kEquals = 0xBB;
    const struct
    {
        uint32_t systemKey;
        char16_t character;
        PluginKey expected;
    } cases[] = {
        {'A', u'A', {u'a', 0}},    {'7', u'7', {u'7', 0}}, {kEquals, u'=', {u'=', 0}},   {kReturn, u'\r', {0, 4}},
        {kSpace, u' ', {u' ', 7}}, {kPageUp, 0, {0, 15}},  {kNumpad5, u'5', {u'5', 29}}, {kF1, 0, {0, 40}},
        {kF12, 0, {0, 51}},        {kAlt, 0, {0, 56}},
    };
    // 'A' comes in as a capital and is expected as 'a', Return loses its '\r' and keeps only
    // number 4, and space and the numpad's 5 keep both a character and a number.
    for (const auto& [systemKey, character, expected] : cases)
        EXPECT_EQ(ToPluginKey(systemKey, character), expected) << systemKey;

    // With neither a character nor a known number the answer is no key at all, not an empty pair.
    EXPECT_EQ(ToPluginKey(0xFF, 0), std::nullopt);
    EXPECT_EQ(ToPluginKey(0, 0), std::nullopt);
}
