/*
 * Fills an oscillator's parameter records and carries its phase, counted in cycles, from block to
 * block. UpdateFrequency() turns the frequency parameter into a phase step per sample. Each Reader
 * copies the phase and the step, and Advance() moves the stored phase on once the block has been
 * read. Prepare() restarts the cycle, while CopyRunningState() takes it over from another
 * oscillator.
 */
#include "products/ringmodulator/RingOscillator.h"

#include "core/text/YStringFormatter.h"
#include "plugin/core/parameters/ParameterText.h"

#include <cmath>

RingOscillator::RingOscillator(YAudioEffectPlugin& effect, int index,
                               std::span<YParameterDescription, kParameterCount> parameters)
    : parameters_(parameters), shapeKey_(FormatText("Shape{0}", index)), shape_(effect)
{
    // Shown names count from 1 but identifiers from 0: index 0 gives "Oscillator 1" with "enable0"
    // and "Shape0".
    const YString name = FormatText("Oscillator {0}", index + 1);
    parameters_[kGroup].SetGroup(
        {.name = name,
         .help = "<name>" + name + " panel</name> provides parameters of an oscillator used by ring modulator."});
    parameters_[kEnable].SetSwitch({.name = "Enable",
                                    .identifier = FormatText("enable{0}", index),
                                    .help = "<name>Enable checkbox</name> enables or disables the oscillator.",
                                    .defaultValue = index == 0});
    parameters_[kDepth].SetReal({.name = "Depth",
                                 .identifier = FormatText("depth{0}", index),
                                 .help = "<name>Depth</name> defines how powerful the oscillator is, thus this is the "
                                         "ratio between dry and wet signals.",
                                 .defaultValue = 1.0,
                                 .text = ParameterTextPercent,
                                 .flags = {.updatesAll = false}});
    parameters_[kFrequency].SetReal(
        {.name = "Frequency",
         .identifier = FormatText("frequency{0}", index),
         .help = "<name>Frequency</name> defines speed of the tremolo low frequency oscillator.",
         .minimum = kLog20Hz,
         .maximum = kLog20kHz,
         .defaultValue = std::log10(50.0),
         .text = ParameterTextFrequencyLog});
    parameters_[kPhase].SetReal({.name = "Phase",
                                 .identifier = FormatText("phase{0}", index),
                                 .help = "<name>Phase</name> defines phase difference between channels, so this is "
                                         "quite a cool way to accomplish some kind of stereo expansion.",
                                 .defaultValue = 0.1,
                                 .text = ParameterTextDegrees,
                                 .flags = {.interpolated = true, .updatesAll = false}});
}

void RingOscillator::UpdateFrequency(double sampleRate) noexcept
{
    // The parameter holds log10 of the frequency: 50 Hz is stored as about 1.699 and, at 48000
    // samples per second, gives about 0.00104 cycles per sample.
    increment_ = std::pow(10.0, parameters_[kFrequency].GetReal()) / sampleRate;
}

void RingOscillator::Prepare(double sampleRate) noexcept
{
    phase_ = 0.0;
    shape_.Prepare(YShapeJoin::GetStandardLength(sampleRate));
}

void RingOscillator::CopyRunningState(const RingOscillator& other)
{
    phase_ = other.phase_;
    shape_.CopyFrom(other.shape_);
}

void RingOscillator::Advance(int frames) noexcept
{
    // One call serves all channels, since readers move only their own copies of the phase. At
    // 0.001 cycles per sample, 512 frames add 0.512 cycles; wrapping keeps the phase from growing
    // and losing precision.
    phase_ += frames * increment_;
    WrapPhase(phase_);
}
