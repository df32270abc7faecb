#pragma once

#include "dsp/levels/YAudioBlockProcessor.h"
#include "dsp/levels/loudness/YKWeighting.h"

#include <cstdint>

/// What integrated loudness and loudness range share: the power of overlapping K-weighted blocks,
/// and the mean of those above the absolute gate, from which each derives its relative gate.
class YGatedLoudnessComputer : public YAudioBlockProcessor
{
public:
    /// Restarts the filters and the current block, and keeps what has been measured. Allocates.
    void Prepare(double sampleRate, int channelCount);

    /// Forgets everything that has been measured.
    void Reset();

    /// AddSamples() and SetChannelInput() for samples K-weighted already, by a YKWeighting that serves several
    /// measurements of one signal. Give every channel of a run the same way.
    void AddWeightedSamples(std::span<const float* const> channels, int frames);
    void SetWeightedChannelInput(int channel, std::span<const float> samples);

protected:
    struct BlockGeometry
    {
        int length;
        int keptLength;
    };

    virtual BlockGeometry GetBlockGeometry(double sampleRate) const noexcept = 0;

    /// Takes the power of the next block. GetGatedMean() already includes it.
    virtual void AddBlockPower(double power) = 0;

    virtual void ClearResults() noexcept = 0;

    /// The mean power of all blocks above the absolute gate since the last Reset(); 0 without any.
    double GetGatedMean() const noexcept;

    static constexpr double kDefaultSampleRate = 44100.0;

private:
    void ProcessNewSamples(int channel, std::span<float> samples) final;
    void ProcessBlock() final;

    YKWeighting weighting_;
    bool inputWeighted_ = false; ///< while weighted samples are fed
    double sampleRate_ = kDefaultSampleRate;
    double gatedSum_ = 0.0;
    int64_t gatedCount_ = 0;
};
