/*
 * Pans a stereo signal by an LFO, moving one channel into the other by as much as the position
 * lies off centre. ProcessModulated() copies the input, turns the pan law into a linear gain for
 * the sides, gets the positions from RenderPositions() and mixes the first two outputs in place.
 * Pan law and depth are taken as ramps over the block, so that a changed value glides instead of
 * stepping. States that hold the older pan law key are converted on loading.
 */
#include "products/autopan/WendrixAudioEffectPlugin.h"

#include "data/xml/YXMLArchive.h"
#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/FloatArrays.h"
#include "plugin/core/parameters/ParameterText.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kDefaultHz = 4.0;

/// What two equal channels gain by being moved onto one side, in dB. Older states count the pan law from here, and
/// hold it under their own key.
constexpr double kPlainSumPanLaw = 6.0;
constexpr const char* kFormerPanLawKey = "parameterpanlaw";

/// Frame i's gain at either side is sideGains.At(i), which a change of the pan law glides across the block;
/// `kGlides` where it does, so that a block that holds the pan law reads the gain once.
template <bool kGlides>
void PanStereo(float* left, float* right, std::span<const float> positions, const YBlockRamp& sideGains) noexcept
{
    const auto heldGain = static_cast<float>(sideGains.start);
    for (std::size_t i = 0; i < positions.size(); ++i)
    {
        const float gainAtSides = kGlides ? static_cast<float>(sideGains.At(static_cast<int>(i))) : heldGain;
        // At most one of toRight and toLeft is above 0, so sound moves in one direction at a time.
        const float toRight = std::max(positions[i], 0.0f);
        const float toLeft = std::max(-positions[i], 0.0f);
        const float distance = std::abs(positions[i]);
        // Runs linearly from 1 in the centre to the full side gain at either end: with a side gain
        // of 2, position 0.5 gives 1.5.
        const float gain = gainAtSides * distance + (1.0f - distance);

        // Both samples are read before either is written, because each result needs both. The tiny
        // offset keeps the arithmetic away from slow denormal numbers.
        const float fromLeft = left[i] + kDenormalGuard;
        const float fromRight = right[i] + kDenormalGuard;
        // With a gain of 1, position 0.5 leaves half of the left channel in place and adds the
        // other half to the whole right one. At -1 the right output is 0 and the left one holds
        // the sum of both.
        left[i] = fromLeft * ((1.0f - toRight) * gain) + fromRight * (toLeft * gain);
        right[i] = fromLeft * (toRight * gain) + fromRight * ((1.0f - toLeft) * gain);
    }
}
} // namespace

WendrixAudioEffectPlugin::WendrixAudioEffectPlugin()
{
    parameters_[kDepth].SetReal({.name = "Depth",
                                 .identifier = "depth",
                                 .help = "<name>Depth</name> determines how powerful the effect is, thus this is the "
                                         "ratio between dry and wet signals.",
                                 .defaultValue = 0.4,
                                 .text = ParameterTextPercent,
                                 .flags = {.updatesAll = false}});
    // The identifier differs from kFormerPanLawKey, which keeps these values apart from the older
    // ones, whose zero lies 6 dB higher.
    parameters_[kPanLaw].SetReal({.name = "Pan law",
                                  .identifier = "panlaw2",
                                  .help = "<name>Pan law</name> defines how the panner compensates loss of gain when "
                                          "the signal is panned. 0dB means no compensation. 6dB means 0dB in center "
                                          "and 6dB in extreme left or extreme right.",
                                  .minimum = -12.0,
                                  .maximum = 12.0,
                                  .defaultValue = kPlainSumPanLaw,
                                  .format = "{+0.2} dB",
                                  .flags = {.interpolated = true, .updatesAll = false}});
    // The rate and the run of sync parameters that starts at kSync are set up by the base class.
    SetUpModulation(parameters_, kRate, kDefaultHz, kSync);
}

std::vector<YString> WendrixAudioEffectPlugin::GetFormerParameterKeys() const
{
    std::vector<YString> keys = YModulationPluginBase::GetFormerParameterKeys();
    keys.emplace_back(kFormerPanLawKey);
    return keys;
}

void WendrixAudioEffectPlugin::SerializeCustom(YXMLArchive archive)
{
    YModulationPluginBase::SerializeCustom(archive);
    // Only a loaded state that has the former key is converted; otherwise the value of the current
    // key stands.
    if (double former = 0.0; archive.IsLoading() && archive.GetItem().ReadAttribute(kFormerPanLawKey, former))
    {
        // A former 0 becomes 6 dB. A former 8 becomes 14, beyond the maximum of 12, hence the
        // clamp after it.
        parameters_[kPanLaw].real.value = former + kPlainSumPanLaw;
        parameters_[kPanLaw].ClampValue();
    }
}

void WendrixAudioEffectPlugin::ProcessModulated(const float* const* inputs, float* const* outputs, int frames)
{
    CopyInputsToOutputs(inputs, outputs, frames);
    // The mixing below needs a second output, which mono lacks. The copy above has already filled
    // the outputs by then.
    if (!MovesLfo())
        return;

    const YBlockRamp panLaw = parameters_[kPanLaw].real.TakeRamp(frames);
    // Counted from 6 dB, where nothing is changed: 6 dB gives a factor of 1, 12 dB about 2 and 0
    // dB about 0.5.
    const auto gainAtSides = [](double decibels) { return std::pow(10.0, (decibels - kPlainSumPanLaw) * 0.05); };
    const double start = gainAtSides(panLaw.start);
    // Only the ends of the ramp are converted from decibels, and the gain moves between them in
    // even steps, which spares a power per sample. From 6 to 12 dB over 100 frames, the step is
    // about 0.01.
    const YBlockRamp sideGains{.start = start,
                               .step = panLaw.moving ? (gainAtSides(panLaw.At(frames)) - start) / frames : 0.0,
                               .moving = panLaw.moving};
    const std::span<const float> positions = RenderPositions(frames);
    if (sideGains.moving)
        PanStereo<true>(outputs[0], outputs[1], positions, sideGains);
    else
        PanStereo<false>(outputs[0], outputs[1], positions, sideGains);
}

std::span<const float> WendrixAudioEffectPlugin::RenderPositions(int frames)
{
    // The returned span points into this member buffer, so the caller has to use it up before the
    // next block is rendered.
    const std::span<float> positions = positions_.Get(frames);
    // Where the song's phase moved, the position fades from where the LFO stood into where it stands.
    GenerateFadingLfoBlock(GetSongFade(), positions, toPositions_);

    // Depth scales how far the position swings: at 0.4, an LFO range of -1 to 1 becomes -0.4 to
    // 0.4, so neither channel is ever emptied.
    const YBlockRamp depth = parameters_[kDepth].real.TakeRamp(frames);
    if (depth.moving)
    {
        for (int i = 0; i < frames; ++i)
            positions[i] = static_cast<float>(positions[i] * (depth.start + i * depth.step));
    }
    else
    {
        // A depth that holds still needs one factor for the block, applied in place.
        ScaleCopy(positions.data(), positions.data(), frames, static_cast<float>(depth.start));
    }
    return positions;
}
