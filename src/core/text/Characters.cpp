/*
 * Converts hexadecimal digits with an error for bad input, and strips accents by binary search in
 * a sorted table.
 */
#include "core/text/Characters.h"

#include "core/object/YException.h"

#include <algorithm>

namespace
{

struct AccentPair
{
    char16_t character;
    char16_t base;
};

constexpr AccentPair kAccentTable[] = {
#include "core/text/AccentTable.inc"
};

static_assert(std::size(kAccentTable) == 988);
// FoldAccent() searches by halves, which finds entries only in sorted order.
static_assert(std::ranges::is_sorted(kAccentTable, {}, &AccentPair::character));

} // namespace

int HexDigitValue(char16_t character)
{
    const int value = TryHexDigitValue(character);
    if (value < 0)
    {
        ThrowError("Invalid character to be converted to a number.");
    }
    return value;
}

char16_t FoldAccent(char16_t character) noexcept
{
    if (character < kAccentTable[0].character)
    {
        return character;
    }
    const AccentPair* pair = std::ranges::lower_bound(kAccentTable, character, {}, &AccentPair::character);
    // The search yields the first entry not below `character`, possibly a different one or the
    // end, so both are checked.
    return pair != std::end(kAccentTable) && pair->character == character ? pair->base : character;
}
