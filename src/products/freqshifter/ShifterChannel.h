#pragma once

#include "dsp/delay/YArrayQueue.h"
#include "dsp/filters/iir/AllPassNetwork.h"
#include "dsp/signal/generator/YWaveTable.h"
#include "plugin/core/parameters/YParameterDescription.h"

class YSignalGenerator;

/// One channel of the frequency shifter: a filter against aliasing, a single-sideband modulator, and a delay that
/// feeds the shifted signal back to be shifted again.
class ShifterChannel
{
public:
    /// What all channels share during a block.
    struct Block
    {
        const YAllPassNetwork& network;
        const YSignalGenerator& shape;
        YBlockRamp feedback;
        YBlockRamp mix; ///< the share of the shifted signal
        bool prefiltering;

        /// Work space, as long as the block.
        std::span<float> lagging;
        std::span<float> leading;

        bool HasFeedback() const noexcept { return feedback.moving || feedback.start != 0.0; }
    };

    /// Starts from silence and without a delay, and allocates for one of up to `reservedDelay` samples.
    void Prepare(int reservedDelay);

    void SetShift(double hertz, double sampleRate);
    void TakePhaseFrom(const ShifterChannel& other) noexcept { phase_ = other.phase_; }

    /// In samples; it must be set before Process(). What the delay holds is stretched onto the new length.
    void SetDelay(int samples) { delay_.SetCount(samples); }
    int GetDelay() const noexcept { return delay_.GetCount(); }

    /// The two blocks may be the same.
    void Process(const Block& block, const float* input, std::span<float> output);

private:
    static constexpr int kPrefilterSections = 4;

    void ProcessSampleBySample(const Block& block, const float* input, std::span<float> output) noexcept;
    void ProcessWhole(const Block& block, const float* input, std::span<float> output);

    /// Shifts one frame, and moves the oscillator's phase on.
    static double Shift(const YWaveTable::Reader& shape, YAudioFilters::QuadratureSample split, double& phase,
                        double increment) noexcept;

    /// `mix` is the share of the shifted sample.
    static float Mix(float dry, double shifted, double mix) noexcept;

    bool canAlias_ = false;
    YAudioFilters::Filter<double> prefilter_;
    std::array<YIIRFilterState, kPrefilterSections> prefilterStates_;
    HilbertChannelState quadrature_;
    double phase_ = 0.0;     ///< cycles
    double increment_ = 0.0; ///< cycles per sample, never negative
    YArrayQueue<float> delay_;
};
