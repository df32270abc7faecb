#pragma once

#include "core/text/YString.h"

/// The pattern syntax that YStringFormatter and YStringScanner share.
namespace TextPattern
{

inline constexpr int kMaxArguments = 32;

struct Placeholder
{
    int number = 0;
    int radix = 10;
    int width = 0;
    int precision = 4;
    char16_t fill = u' ';
    bool showPlus = false;

    [[nodiscard]] bool HasValidNumber() const noexcept { return number >= 0 && number < kMaxArguments; }
};

/// Whether a placeholder opens at `position`, as opposed to plain or escaped text.
bool StartsPlaceholder(const YString& pattern, int position) noexcept;

/// Reads the plain or escaped character at `position` and steps over it.
char16_t ReadCharacter(const YString& pattern, int& position) noexcept;

/// Reads the placeholder that opens at `position` and steps over it. Throws YException when it is never closed.
Placeholder ReadPlaceholder(const YString& pattern, int& position);

} // namespace TextPattern
