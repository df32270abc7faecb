/*
 * Scales the chosen input by one factor per block, then runs each channel through its delay.
 * Prepare() empties the delays and reserves room for the greatest latency, and
 * OnParametersChanged() sets their length to the current one.
 */
#include "support/plugin/core/GainEffect.h"

#include "dsp/primitives/FloatArrays.h"

#include <new>

namespace
{
// The order must match kSourceNames, as the list's selected item is read as one of these.
enum class Source
{
    Input,
    SideChain,
    Silence
};

constexpr const char* kSourceNames[] = {"Input", "Side chain", "Silence"};
} // namespace

GainEffect::GainEffect()
{
    parameters[kGain].SetReal(
        {.name = "Gain", .identifier = "gain", .maximum = 2.0, .defaultValue = 1.0, .flags = {.interpolated = true}});
    parameters[kLatency].SetInteger({.name = "Latency", .identifier = "latency", .maximum = kMaxLatency});
    parameters[kSource].SetList({.name = "Source", .identifier = "source", .names = kSourceNames});
    parameters[kInvert].SetSwitch({.name = "Invert", .identifier = "invert"});
    description_.parameters = parameters;
}

void GainEffect::Prepare(int, double)
{
    if (failingPreparation)
        throw std::bad_alloc();
    for (auto& delay : delays_)
    {
        delay.Clear();
        delay.Reserve(kMaxLatency);
    }
}

void GainEffect::OnParametersChanged()
{
    for (auto& delay : delays_)
        delay.TrimOrPad(GetLatency());
}

void GainEffect::Process(const YBlockTime&, const float* const* inputs, float* const* outputs, int frames)
{
    const auto source = parameters[kSource].GetItem<Source>();
    const double sign = parameters[kInvert].IsOn() ? -1.0 : 1.0;
    // Source, sign and gain fold into one factor: a gain of 0.5 inverted gives -0.5. Silence only
    // zeroes what enters the delay, so with a latency of 10 the next 10 samples are still earlier
    // sound.
    const auto gain = static_cast<float>(source == Source::Silence ? 0.0 : sign * parameters[kGain].GetReal());
    const int firstInput = source == Source::SideChain ? kMaxChannels : 0;

    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        ScaleCopy(outputs[channel], inputs[firstInput + channel], frames, gain);
        delays_[channel].ProcessInPlace({outputs[channel], static_cast<size_t>(frames)});
    }
}
