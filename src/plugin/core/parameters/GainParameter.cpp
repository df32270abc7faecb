/*
 * Describes the usual gain parameter and converts gains from states that stored them halved.
 */
#include "plugin/core/parameters/GainParameter.h"

#include "data/xml/YXMLItem.h"

namespace
{
constexpr double kMaxGain = 24.0;
constexpr const char* kHalvedKey = "halfgain";
} // namespace

YParameterDescription::RealOptions GainOptions(const YString& name, const YString& identifier, const YString& help)
{
    return {.name = name,
            .identifier = identifier,
            .help = help,
            .minimum = -kMaxGain,
            .maximum = kMaxGain,
            .format = "{+0.2} dB",
            .flags = {.randomizable = false}};
}

void MarkGainsAsWhole(YXMLItem& state)
{
    state.SetAttributeInt(kHalvedKey, 0);
}

bool HoldsHalvedGains(const YXMLItem& state)
{
    // A state without the mark counts as halved, hence the default of 1; only an explicit 0 means
    // whole gains.
    return state.GetAttributeInt(kHalvedKey, 1) != 0;
}

void RestoreHalvedGain(const YXMLItem& state, YParameterDescription& gain)
{
    if (!HoldsHalvedGains(state))
        return;
    // A stored 3 becomes 6 dB. Doubling can leave the range, so the clamp must follow.
    gain.real.value *= 2.0;
    gain.ClampValue();
}
