#pragma once

#include "plugin/core/effect/YEffectShape.h"
#include "plugin/core/parameters/YParameterDescription.h"
#include "plugin/core/parameters/YPhaseFade.h"

#include <utility>

/// One of the ring modulator's oscillators: its parameters, its shape and its phase.
class RingOscillator
{
public:
    enum Parameter
    {
        kGroup,
        kEnable,
        kDepth,
        kFrequency,
        kPhase, ///< by which each channel leads the one before
        kParameterCount
    };

    /// Reads the shape for one channel over the block, a sample at a time. A channel's lead that moves fades from the
    /// shape read at the old lead to that read at the new one.
    class Reader
    {
    public:
        Reader(const RingOscillator& oscillator, int channel) noexcept
            : Reader(oscillator,
                     FadePhase(oscillator.phaseLead_, [channel](double cycles) { return channel * cycles; }))
        {
        }

        double operator()() noexcept
        {
            const int frame = frame_++;
            const double first = shape_(std::exchange(phase_, phase_ + increment_), frame);
            if (!lead_.fades)
                return first;
            const double second = shape_(std::exchange(toPhase_, toPhase_ + increment_), frame);
            return YAudioFilters::DelayFade::Mix(first, second, shares_.At(frame));
        }

    private:
        Reader(const RingOscillator& oscillator, const YPhaseFade& lead) noexcept
            : shape_(oscillator.shape_.GetHeard().GetReader()),
              lead_(lead),
              shares_(lead.SharesOver(oscillator.frames_)),
              phase_(oscillator.phase_ + lead.from),
              toPhase_(oscillator.phase_ + lead.to),
              increment_(oscillator.increment_)
        {
        }

        YShapeJoin::Reader shape_;
        YPhaseFade lead_;
        YAudioFilters::FadeShares shares_; ///< of the shape at `lead_.to`
        double phase_;                     ///< cycles, at the lead `lead_.from`
        double toPhase_;                   ///< at the lead `lead_.to`
        double increment_;
        int frame_ = 0;
    };

    /// Fills the records, which must outlive the oscillator, as must `effect`, whose lock guards the shape. `index`
    /// counts from 0.
    RingOscillator(YAudioEffectPlugin& effect, int index, std::span<YParameterDescription, kParameterCount> parameters);

    YParameterDescription& GetParameter(Parameter parameter) const noexcept { return parameters_[parameter]; }
    YSignalGenerator& GetShape() noexcept { return shape_.GetGenerator(); }
    bool IsEnabled() const noexcept { return parameters_[kEnable].IsOn(); }

    /// The name of the shape in stored states.
    const YString& GetShapeKey() const noexcept { return shapeKey_; }

    void UpdateFrequency(double sampleRate) noexcept;
    YBlockRamp TakeDepthRamp(int frames) noexcept { return parameters_[kDepth].real.TakeRamp(frames); }
    void Advance(int frames) noexcept;

    /// Back to the start of the cycle, as a new oscillator.
    void Prepare(double sampleRate) noexcept;

    /// Once a block, before the shape is read: takes the lead of each channel over the one before, from which a change
    /// fades across the host's block.
    void TakePhaseLead(int frames) noexcept
    {
        phaseLead_ = parameters_[kPhase].real.TakeRampEnds(frames);
        frames_ = frames;
    }

    /// Once a block, before the shape is read: takes up a changed shape, and returns whether it joins the old one into
    /// it (YEffectShape::TakeUp()).
    bool TakeUpShape() { return shape_.TakeUp(YEffectShape::Joins::Automation); }

    /// Where a twin's fade from the old settings begins in this block, before the effect's first run: a new shape that
    /// costs more than the block's share of time is made in pieces over the blocks to come, and the old settings play
    /// on alone for the samples returned (YEffectShape::StartMakingUnheard()).
    int StartMakingUnheard() { return shape_.StartMakingUnheard(YEffectShape::BesideSwitch::TakenAtOnce); }

    /// The longest that StartMakingUnheard() has the old settings play on alone, in seconds.
    double GetLongestMakingSeconds() const noexcept { return shape_.GetLongestMakingSeconds(); }

    /// After CopyRunningState(): hears the shape as `other` does in the block to come (YEffectShape::HearAs()).
    void HearShapeAs(const RingOscillator& other) noexcept { shape_.HearAs(other.shape_); }

    /// After each block and stretch of silence, whether the oscillator took part or not.
    void AdvanceJoin(int frames) noexcept { shape_.Advance(frames); }

    /// Takes over where another oscillator's cycle stands and the shape that it plays (YEffectShape::CopyFrom()), for
    /// an effect that plays on from another's running state. The speed and the lead of each channel are this one's.
    void CopyRunningState(const RingOscillator& other);

private:
    std::span<YParameterDescription, kParameterCount> parameters_;
    YString shapeKey_;
    YEffectShape shape_;
    double phase_ = 0.0;                              ///< cycles
    double increment_ = 0.0;                          ///< cycles per sample
    YParameterDescription::Real::RampEnds phaseLead_; ///< cycles, over the block under way
    int frames_ = 0;                                  ///< of the block under way
};
