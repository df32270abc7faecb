/*
 * Plays looped noise through a product and measures the peak that comes out. Play() does the work,
 * moving position_ on block by block and keeping finite_ and loudest_ up to date across calls. The
 * Held() functions measure on fresh players of the same product, sample rate and block length, so
 * this player's sound and settings stay untouched. NullOver() instead moves both players on.
 */
#include "support/plugin/shell/NoisePlayer.h"

#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kNoiseFrames = 48000; ///< played round, a noise of its own on each channel
} // namespace

// Start positions wrap at round_, which leaves room for a whole block behind the last one. If
// blockLength_ is 600 and kBlockLength no longer, round_ is 47400, and a block from 47399 ends at
// frame 47998 of 48000.
NoisePlayer::NoisePlayer(const YProductTraits& traits, double sampleRate, int blockLength)
    : traits_(traits),
      sampleRate_(sampleRate),
      blockLength_(std::clamp(blockLength, 1, kLongestBlock)),
      rig_(traits, sampleRate),
      inputs_{sound::Noise(kNoiseFrames, kInputPeak, 1), sound::Noise(kNoiseFrames, kInputPeak, 2)},
      round_(static_cast<std::size_t>(kNoiseFrames - std::max(blockLength_, kBlockLength))),
      left_(static_cast<std::size_t>(blockLength_)),
      right_(static_cast<std::size_t>(blockLength_))
{
}

int NoisePlayer::Find(const char* name) const
{
    for (int index = 0; index < rig_->GetParameterCount(); ++index)
    {
        if (rig_->GetParameterName(index).ToUtf8() == name)
            return index;
    }
    // This fails the test but lets it go on; Set() skips the -1 and still applies the remaining
    // settings.
    ADD_FAILURE() << traits_.name << " has no " << name;
    return -1;
}

void NoisePlayer::Set(const HostSettings& settings)
{
    for (const auto& [name, value01] : settings)
    {
        if (const int index = Find(name); index >= 0)
            rig_->SetParameter(index, value01);
    }
}

void NoisePlayer::Set(const Values& values)
{
    // Values go by parameter index, as Get() returns them; a shorter list leaves the later
    // parameters alone.
    for (int index = 0; index < static_cast<int>(values.size()); ++index)
        rig_->SetParameter(index, values[static_cast<std::size_t>(index)]);
}

NoisePlayer::Values NoisePlayer::Get() const
{
    Values values;
    for (int index = 0; index < rig_->GetParameterCount(); ++index)
        values.push_back(rig_->GetParameter(index));
    return values;
}

double NoisePlayer::Play(int blocks)
{
    double peak = 0.0;
    for (int block = 0; block < blocks; ++block)
    {
        const std::array<const float*, kChannelSlotCount> inputs{inputs_[0].data() + position_,
                                                                 inputs_[1].data() + position_};
        position_ = (position_ + static_cast<std::size_t>(blockLength_)) % round_;
        const YChannelTable outputs{left_.data(), right_.data()};
        rig_->ProcessAudio(inputs.data(), outputs.data(), blockLength_);
        for (int channel = 0; channel < 2; ++channel)
        {
            const std::span<const float> played = GetOutput(channel);
            // Once false, finite_ stays false. It is tracked apart from the peak because a
            // comparison with NaN is false, so std::max() can pass over one.
            finite_ = finite_ && std::ranges::all_of(played, [](float sample) { return std::isfinite(sample); });
            peak = std::max(peak, sound::Peak(played));
        }
    }
    loudest_ = std::max(loudest_, peak);
    return peak;
}

void NoisePlayer::SetPosition(std::size_t position, int blocksBefore)
{
    // Goes back far enough that the position is reached after blocksBefore blocks. Adding round_
    // keeps the unsigned difference from wrapping below zero: with round_ 47400, position 100 and
    // two blocks of 600, it starts at 46300.
    const std::size_t before = static_cast<std::size_t>(blocksBefore) * static_cast<std::size_t>(blockLength_) % round_;
    position_ = (position % round_ + round_ - before) % round_;
}

int NoisePlayer::Blocks(double seconds) const
{
    // Rounds down to whole blocks, but gives at least one: 0.5 s at 48000 Hz in blocks of 256 is
    // 93.
    return std::max(1, static_cast<int>(seconds * sampleRate_) / blockLength_);
}

double NoisePlayer::Held(const Values& values) const
{
    NoisePlayer held(traits_, sampleRate_, blockLength_);
    held.Set(values);
    // The peak of this first stretch is dropped, so that the sound of settling does not count.
    held.Play(held.Blocks(kSettleSeconds));
    return held.Play(held.Blocks(kMeasureSeconds));
}

double NoisePlayer::Held(std::initializer_list<HostSettings> layers) const
{
    // This player never plays: it only turns the layers into a full set of values, where a later
    // layer overrides an earlier one.
    NoisePlayer layered(traits_, sampleRate_, blockLength_);
    for (const HostSettings& layer : layers)
        layered.Set(layer);
    return Held(layered.Get());
}

double NoisePlayer::HeldOnTheWay(const Values& from, const Values& to, std::span<const int> gliding, int places) const
{
    // Measured apart, because at place 0 below only the gliding parameters stand at `from`, the
    // others already at `to`.
    double loudest = Held(from);
    for (int place = 0; place <= places; ++place)
    {
        Values values = to;
        for (const int index : gliding)
        {
            const auto at = static_cast<std::size_t>(index);
            // Both ends are included: from 0.2 to 0.6 in 4 places gives 0.2, 0.3, 0.4, 0.5 and
            // 0.6. As the divisor, `places` must be at least 1.
            values[at] = from[at] + (to[at] - from[at]) * place / places;
        }
        loudest = std::max(loudest, Held(values));
    }
    return loudest;
}

double NoisePlayer::NullOver(NoisePlayer& twin, int blocks)
{
    std::vector<float> played;
    std::vector<float> expected;
    for (; blocks > 0; --blocks)
    {
        // The output holds just the latest block, so it is collected after each one. For a
        // meaningful comparison both players must start at the same noise position with equal
        // block lengths.
        Play();
        twin.Play();
        for (int channel = 0; channel < 2; ++channel)
        {
            played.insert(played.end(), GetOutput(channel).begin(), GetOutput(channel).end());
            expected.insert(expected.end(), twin.GetOutput(channel).begin(), twin.GetOutput(channel).end());
        }
    }
    return sound::Null(played, expected);
}
