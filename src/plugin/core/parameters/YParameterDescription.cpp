/*
 * Fills parameter records, maps real values through their curves, and carries changes of a real
 * value smoothly across audio blocks. A setter fixes the kind and the matching member, which the
 * clamp and the editor accessors then choose by. For ramps, `rampOrigin` remembers where the last
 * one ended. A ramp normally runs from there to `value` in one go, but once GlideOver() has tied
 * the change to a host block's count, each piece covers only its share. The count must therefore
 * move on before the ramp of each piece is taken.
 */
#include "plugin/core/parameters/YParameterDescription.h"

#include "core/math/Rounding.h"
#include "core/text/TextUtilities.h"
#include "plugin/core/parameters/YHostBlockCount.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
template <typename Options>
void SetCommon(YParameterDescription& parameter, YParameterKind kind, const Options& options)
{
    parameter.kind = kind;
    parameter.name = options.name;
    parameter.identifier = options.identifier;
    parameter.help = options.help;
    parameter.flags = options.flags;
    // Options without an order key or a text conversion, such as those of a text, skip these
    // assignments at compile time, and the record keeps what it had in those fields.
    if constexpr (requires { options.orderKey; })
        parameter.orderKey = options.orderKey;
    if constexpr (requires { options.format; })
    {
        parameter.textFunction = options.text;
        parameter.format = options.format;
    }
}
} // namespace

double YParameterDescription::Real::FromPosition(double position) const noexcept
{
    // FourthPower passes both squarings: position 0.5 becomes 0.25, then 0.0625, which in a range
    // of 0 to 100 gives 6.25.
    if (curve != YParameterCurve::Linear)
        position *= position;
    if (curve == YParameterCurve::FourthPower)
        position *= position;
    return minimum + (maximum - minimum) * position;
}

double YParameterDescription::Real::ToPosition(double number) const noexcept
{
    // A range without width would divide by zero below.
    if (maximum == minimum)
        return 0.0;
    const double share = 1.0 / (maximum - minimum) * (number - minimum);
    if (curve == YParameterCurve::Linear)
        return share;
    // A number below the minimum gives a negative share, whose root would be NaN.
    const double root = std::sqrt(std::max(share, 0.0));
    return curve == YParameterCurve::Square ? root : std::sqrt(root);
}

YBlockRamp YParameterDescription::Real::TakeRamp(int frames) noexcept
{
    const RampEnds ends = TakeRampEnds(frames);
    const double start = ends.start.Value();
    if (!ends.moving)
        return {.start = start};
    // `moving` is set only for at least one frame, so the division is by a positive count.
    return {.start = start, .step = (ends.end.Value() - start) / frames, .moving = true};
}

// With a glide from 0 to 1 over a block of 512, a first piece of 128 runs from 0 to 0.25 and the
// next starts at 0.25. The piece that reaches the block's end settles the glide and ends at
// `value` itself, so no rounding error is left behind.
YParameterDescription::Real::RampEnds YParameterDescription::Real::TakeRampEnds(int frames) noexcept
{
    const YRampPoint here{value, value};
    if (glide.block != nullptr)
    {
        const YHostBlockCount& block = *glide.block;
        const YRampPoint reached{glide.from, glide.to, block.ShareAt(0)};
        // An empty piece reports where the glide stands and leaves it running.
        if (frames < 1)
            return {reached, reached};
        if (value == glide.to && block.done + frames < block.length)
            return {reached, {glide.from, glide.to, block.ShareAt(frames)}, true};
        // The glide ends within this piece, or the value has moved on.
        Settle();
        return {reached, here, true};
    }
    if (value == rampOrigin || frames < 1)
        return {here, here};
    // Moves the origin on as it reads it, so a second call with the same value finds nothing to
    // move.
    const double start = std::exchange(rampOrigin, value);
    return {{start, start}, here, true};
}

bool YParameterDescription::Real::GlideOver(const YHostBlockCount& block) noexcept
{
    // Has to come first: a glide leaves `rampOrigin` at its old start while it runs, and the
    // comparison below needs the place where it ended.
    EndGlide();
    if (value == rampOrigin || block.length < 1)
        return false;
    glide = {.from = rampOrigin, .to = value, .block = &block};
    return true;
}

void YParameterDescription::Real::EndGlide() noexcept
{
    // A glide that no piece has ended, since the effect took no ramp of it at the end of its block, got there all the
    // same: the way is the block's, not the ramps'.
    if (glide.block != nullptr)
        rampOrigin = glide.to;
    glide.block = nullptr;
}

int YParameterDescription::List::Find(const YString& itemName) const
{
    const auto item = std::ranges::find_if(names, [&](const char* other) { return itemName.EqualsNoCase(other); });
    return item == names.end() ? -1 : static_cast<int>(item - names.begin());
}

void YParameterDescription::SetReal(const RealOptions& options)
{
    SetCommon(*this, YParameterKind::Real, options);
    const double start = options.defaultValue;
    // Value, interpolated value and ramp origin all start at the default, so the first ramp stands
    // still. The assignment also clears any glide.
    real = {options.minimum, options.maximum, start, start, start, start, options.curve};
}

void YParameterDescription::SetInteger(const IntegerOptions& options)
{
    SetCommon(*this, YParameterKind::Integer, options);
    const int start = options.defaultValue;
    integer = {options.minimum, options.maximum, start, start, start};
}

void YParameterDescription::SetList(const ListOptions& options)
{
    SetCommon(*this, YParameterKind::List, options);
    list = {.names = options.names, .defaultIndex = options.defaultIndex, .index = options.defaultIndex};
}

void YParameterDescription::SetSwitch(const SwitchOptions& options)
{
    SetCommon(*this, YParameterKind::Switch, options);
    toggle = {options.defaultValue, options.defaultValue};
}

void YParameterDescription::SetGroup(const GroupOptions& options)
{
    SetCommon(*this, YParameterKind::Group, options);
    // The default is read through the pointer at this moment, so the owner must have set its
    // switch before this call.
    group = {.enabled = options.enabled, .defaultValue = options.enabled != nullptr && *options.enabled};
    // Drops presets from an earlier setup, so a group's presets must be attached after this call.
    presets.reset();
}

void YParameterDescription::SetText(const TextOptions& options)
{
    SetCommon(*this, YParameterKind::Text, options);
}

void YParameterDescription::SetButton(const ButtonOptions& options)
{
    SetCommon(*this, YParameterKind::Button, options);
    button.action = options.action;
}

bool YParameterDescription::IsOn() const noexcept
{
    if (kind == YParameterKind::Group)
        return group.enabled == nullptr || *group.enabled;
    return toggle.value;
}

// The order of the arguments matters: with a NaN both comparisons are false, so std::min passes it
// on and std::max then returns the minimum. For a list without items the upper bound is -1, and
// the outer std::max still gives index 0.
void YParameterDescription::ClampValue() noexcept
{
    if (kind == YParameterKind::Real)
        real.value = std::max(real.minimum, std::min(real.value, real.maximum));
    else if (kind == YParameterKind::Integer)
        integer.value = std::max(integer.minimum, std::min(integer.value, integer.maximum));
    else if (kind == YParameterKind::List)
        list.index = std::max(0, std::min(list.index, list.GetCount() - 1));
}

double YParameterDescription::GetEditorValue() const noexcept
{
    switch (kind)
    {
    case YParameterKind::Real:
        return real.value;
    case YParameterKind::Integer:
        return integer.value;
    case YParameterKind::List:
        return list.index;
    case YParameterKind::Switch:
    case YParameterKind::Group:
        return IsOn() ? 1.0 : 0.0;
    default:
        return 0.0;
    }
}

// Rounding comes before the clamp: an integer with a range of 0 to 10 takes 3.6 as 4 and 12.2 as
// 10. Switches turn on from 0.5, and a group without a switch ignores the value.
void YParameterDescription::SetEditorValue(double value) noexcept
{
    constexpr double kOn = 0.5;
    switch (kind)
    {
    case YParameterKind::Real:
        real.value = value;
        break;
    case YParameterKind::Integer:
        integer.value = RoundHalfUpToInt(value);
        break;
    case YParameterKind::List:
        list.index = RoundHalfUpToInt(value);
        break;
    case YParameterKind::Switch:
        toggle.value = value >= kOn;
        break;
    case YParameterKind::Group:
        if (group.enabled != nullptr)
            *group.enabled = value >= kOn;
        break;
    default:
        break;
    }
    ClampValue();
}

YString YParameterDescription::GetQualifiedLabel() const
{
    return JoinWithDash(keyHead, keyTail);
}
