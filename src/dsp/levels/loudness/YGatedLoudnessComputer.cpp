/*
 * Turns samples into K-weighted blocks and measures each block's power, summed over the channels.
 * ProcessNewSamples() weights what arrives unless the caller has flagged it as weighted already.
 * ProcessBlock() adds powers above the absolute gate to a running sum and count, then hands every
 * power to the derived class.
 */
#include "dsp/levels/loudness/YGatedLoudnessComputer.h"

#include "dsp/levels/loudness/Loudness.h"
#include "dsp/primitives/Vector.h"

void YGatedLoudnessComputer::Prepare(double sampleRate, int channelCount)
{
    sampleRate_ = sampleRate;
    const BlockGeometry geometry = GetBlockGeometry(sampleRate);
    PrepareBlocks(channelCount, geometry.length, geometry.keptLength);
    weighting_.Prepare(sampleRate, GetChannelCount());
}

void YGatedLoudnessComputer::Reset()
{
    Prepare(sampleRate_, GetChannelCount());
    gatedSum_ = 0.0;
    gatedCount_ = 0;
    ClearResults();
}

double YGatedLoudnessComputer::GetGatedMean() const noexcept
{
    return gatedCount_ > 0 ? gatedSum_ / static_cast<double>(gatedCount_) : 0.0;
}

void YGatedLoudnessComputer::AddWeightedSamples(std::span<const float* const> channels, int frames)
{
    // The flag holds only for this call, so plain samples fed next are weighted again.
    inputWeighted_ = true;
    AddSamples(channels, frames);
    inputWeighted_ = false;
}

void YGatedLoudnessComputer::SetWeightedChannelInput(int channel, std::span<const float> samples)
{
    inputWeighted_ = true;
    SetChannelInput(channel, samples);
    inputWeighted_ = false;
}

void YGatedLoudnessComputer::ProcessNewSamples(int channel, std::span<float> samples)
{
    if (!inputWeighted_)
        weighting_.Process(channel, samples, samples);
}

void YGatedLoudnessComputer::ProcessBlock()
{
    double power = 0.0;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        const float* block = GetBlock(channel).data();
        float energy = 0.0f;
        VecDotProductF32(block, block, GetBlockLength(), &energy);
        // Weighted samples all at 0.5 have an energy of 0.25 * length, so the channel adds 0.25
        // times its weight.
        power += GetLoudnessChannelWeight(channel) * energy / GetBlockLength();
    }

    if (power > kAbsoluteGatePower)
    {
        gatedSum_ += power;
        ++gatedCount_;
    }
    AddBlockPower(power);
}
