/*
 * Looks attributes up by name, ignoring case, and converts their text. Every reader goes through
 * Find and assigns only when it returns a value, so callers set their defaults beforehand.
 */
#include "gui/richtext/markup/YSTMLAttributes.h"

#include "gui/graphics/colors/ColorText.h"

#include <algorithm>
#include <limits>

const YString* YSTMLAttributes::Find(const YString& name) const
{
    // Of equal names, the list has the later one first.
    const auto isWanted = [&](const YAttribute& attribute) { return attribute.name.EqualsNoCase(name); };
    const auto found = std::ranges::find_if(attributes_, isWanted);
    return found != attributes_.end() ? &found->value : nullptr;
}

void YSTMLAttributes::ReadLength(const YString& name, std::int16_t& value) const
{
    constexpr std::int64_t kLongest = std::numeric_limits<std::int16_t>::max();
    // Clamping comes before the narrowing cast: 40000 becomes 32767, where the cast alone would
    // make it -25536, and -5 becomes 0.
    if (const YString* text = Find(name))
        value = static_cast<std::int16_t>(std::clamp<std::int64_t>(YString::ParseInt(*text), 0, kLongest));
}

void YSTMLAttributes::Read(const YString& name, double& value) const
{
    if (const YString* text = Find(name))
        value = YString::ParseDouble(*text);
}

void YSTMLAttributes::Read(const YString& name, YColor& value) const
{
    if (const YString* text = Find(name))
        value = ColorFromHexText(*text);
}

void YSTMLAttributes::Read(const YString& name, YSTMLSize& value) const
{
    if (const YString* text = Find(name))
        value = YSTMLSize::Parse(*text);
}

void YSTMLAttributes::ReadHexadecimal(const YString& name, std::uint8_t& value) const
{
    constexpr int kRadix = 16;
    // Keeps the low eight bits: "80" gives 128, and "1FF" gives 255.
    if (const YString* text = Find(name))
        value = static_cast<std::uint8_t>(YString::ParseInt(*text, kRadix));
}
