#pragma once

#include "gui/graphics/geometry/YPoint.h"

/// Spreads the spare width of a justified line, in pixels: the same whole number after every character that the line
/// takes but the last, and what that leaves over the line's blanks, a share to each in turn.
///
/// The plain text layout and the rich-text paragraphs both justify this way.
class Justification
{
public:
    /// Nothing to spread.
    Justification() = default;

    /// `characters` counts what the line takes, the blank that ends it included; `blanks` the spaces and tabs that it
    /// draws.
    Justification(std::int64_t spare, int characters, int blanks) noexcept
        : step_(characters > 1 ? spare / (characters - 1) : 0),
          remainder_(spare - std::int64_t{characters - 1} * step_),
          blanks_(blanks)
    {
    }

    /// Added after every drawn character and picture.
    int GetStep() const noexcept { return SaturateCoordinate(step_); }

    /// Added after the next drawn blank. Returns 0 once the blanks are used up.
    int TakeBlankShare() noexcept
    {
        if (blanks_ <= 0)
            return 0;
        const std::int64_t share = remainder_ / blanks_--;
        remainder_ -= share;
        return SaturateCoordinate(share);
    }

private:
    std::int64_t step_ = 0;
    std::int64_t remainder_ = 0;
    int blanks_ = 0;
};
