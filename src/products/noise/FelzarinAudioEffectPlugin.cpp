/*
 * Fills the outputs with generated noise, scales it by the wet volume and then adds the input at
 * the dry volume. Process() reads the mode once per block and passes it to Generate(), which draws
 * every sample from one random sequence shared by all channels, while the pinking filters and the
 * stair levels are kept per channel. That running state is reset in Prepare() and handed from one
 * instance to another in CopyRunningState(); the parameters are not part of it.
 */
#include "products/noise/FelzarinAudioEffectPlugin.h"

#include "dsp/primitives/DenormalGuard.h"
#include "plugin/core/parameters/ParameterText.h"

#include <cmath>

namespace
{
// The order matches the Mode enumeration, since the index of the chosen name is read back as a
// Mode.
constexpr std::array kModeNames{"White noise", "Pink noise", "Clicks & pops", "Stairs"};

/// -17 dB, which brings the peaks of the pinking filter back to about full scale.
constexpr double kPinkGain = 0.14125375446227545;

constexpr YParameterFlags kVolumeFlags{.updatesAll = false, .randomizable = false};
} // namespace

FelzarinAudioEffectPlugin::FelzarinAudioEffectPlugin()
{
    parameters_[kDry].SetReal({.name = "Dry",
                               .identifier = "Dry",
                               .help = "<name>Dry</name> defines input signal volume.",
                               .curve = YParameterCurve::Square,
                               .text = ParameterTextVolumeSquared,
                               .orderKey = 51,
                               .flags = kVolumeFlags});
    parameters_[kWet].SetReal({.name = "Wet",
                               .identifier = "Wet",
                               .help = "<name>Wet</name> defines output volume, thus volume of the generated signal.",
                               .defaultValue = std::sqrt(0.5),
                               .curve = YParameterCurve::Square,
                               .text = ParameterTextVolumeSquared,
                               .flags = kVolumeFlags});
    parameters_[kMode].SetList(
        {.name = "Mode",
         .identifier = "Mode",
         .help = "<name>Mode</name> defines the type of output randomized signal. <value>White noise</value> generates "
                 "standard white noise defined, which has equal energy in each frequency. <value>Pink noise</value> "
                 "provides an accurate approximation of pink noise, where energy is decreasing by 3dB per octave. "
                 "<value>Clicks & pops</value> generate random peaks with specified probability. "
                 "<value>Stairs</value> is similar to clicks & pops, but after each peak the generated value is "
                 "following instead of generating zeros. Hence the resulting waveform looks like random stairs.",
         .names = kModeNames});
    parameters_[kProbability].SetReal(
        {.name = "Probability",
         .identifier = "Probability",
         .help = "<name>Probability</name> defines a probability coefficient used in some of the modes somehow. For "
                 "example for clicks & pops mode it affects how often the clicks happen.",
         .defaultValue = 0.1,
         .curve = YParameterCurve::Square,
         .text = ParameterTextPercent,
         .flags = {.updatesAll = false}});
    description_.parameters = parameters_;
}

void FelzarinAudioEffectPlugin::Prepare(int, double)
{
    // A new seed gives each preparation its own noise. The cleared filters carry no old tail into
    // Pink, and Stairs holds 0 until its first new value.
    noise_.SeedFromClock();
    pinkingFilters_ = {};
    stairLevels_ = {};
}

void FelzarinAudioEffectPlugin::OnParametersChanged()
{
    // Clicks and Stairs stand last in Mode, so one comparison finds the modes that use the
    // probability; a mode added after them would enable the parameter too.
    if (IsPrepared())
        SetParameterEnabled(parameters_[kProbability], parameters_[kMode].GetItem<Mode>() >= Mode::Clicks);
}

void FelzarinAudioEffectPlugin::Process(const YBlockTime&, const float* const* inputs, float* const* outputs,
                                        int frames)
{
    const auto mode = parameters_[kMode].GetItem<Mode>();
    Generate(mode, outputs, frames);

    // The wet gain comes before the dry signal is added, so it leaves the level of the input
    // alone.
    ApplyGainInPlace(parameters_[kWet], outputs, frames, mode == Mode::Pink ? kPinkGain : 1.0);
    AddWithGain(parameters_[kDry], inputs, outputs, frames);
}

void FelzarinAudioEffectPlugin::Generate(Mode mode, float* const* outputs, int frames) noexcept
{
    const double probability = parameters_[kProbability].real.value;
    const auto newValueOr = [&](float otherwise) {
        // A kept value costs one random number and a new one costs two. At a probability of 0.1
        // about one sample in ten is new; at 1 every sample is, as NextUniform() never exceeds 1.
        return probability >= noise_.NextUniform() ? static_cast<float>(noise_.Next()) : otherwise;
    };
    // Frame by frame, every channel in turn: the one sequence then gives each frame the same samples wherever a host
    // cuts its blocks, as a move cuts a block into pieces.
    const auto drawFrames = [&](auto draw) {
        for (int frame = 0; frame < frames; ++frame)
        {
            // With two channels the draws go to channel 0 and 1 of frame 0, then to channel 0 and
            // 1 of frame 1, so one block of 64 frames takes the same numbers as two blocks of 32.
            for (int channel = 0; channel < GetChannelCount(); ++channel)
                outputs[channel][frame] = draw(channel);
        }
    };

    switch (mode)
    {
    case Mode::White:
        drawFrames([&](int) { return static_cast<float>(noise_.Next()); });
        break;
    case Mode::Pink:
        drawFrames([&](int channel) { return static_cast<float>(pinkingFilters_[channel].Process(noise_.Next())); });
        break;
    case Mode::Clicks:
        // Between clicks the output holds kDenormalGuard instead of a plain zero.
        drawFrames([&](int) { return newValueOr(kDenormalGuard); });
        break;
    case Mode::Stairs:
        // The level is stored as well as returned, so a step is held across block borders until
        // the next new value.
        drawFrames([&](int channel) { return stairLevels_[channel] = newValueOr(stairLevels_[channel]); });
        break;
    }
}

void FelzarinAudioEffectPlugin::CopyRunningState(const YAudioEffectPlugin& from)
{
    // The twin draws the same noise, so that the two settings play one sequence.
    const auto& other = static_cast<const FelzarinAudioEffectPlugin&>(from);
    noise_ = other.noise_;
    pinkingFilters_ = other.pinkingFilters_;
    stairLevels_ = other.stairLevels_;
}
