#pragma once

#include "core/random/YRandomGenerator.h"

#include <array>

/// A fast random sequence with a period of 2^64, so that the noise never audibly repeats.
class WhiteNoise
{
public:
    /// Differs from one call to the next, and so between instances.
    void SeedFromClock() noexcept { state_ = RandomStateFromClock(kSeedMultiplier); }

    /// 0..1
    double NextUniform() noexcept
    {
        state_ = StepRandomState(state_);
        return static_cast<double>(state_) * 0x1p-64;
    }

    /// -1..1
    double Next() noexcept { return 2.0 * NextUniform() - 1.0; }

private:
    static constexpr std::uint32_t kSeedMultiplier = 2882400018;

    std::uint64_t state_ = 0;
};

/// Paul Kellet's refined filter: a bank of one-pole low-passes whose sum falls by 3 dB per octave.
class PinkingFilter
{
public:
    double Process(double white) noexcept
    {
        double sum = 0.0;
        for (std::size_t i = 0; i < kPoles.size(); ++i)
        {
            states_[i] = kPoles[i] * states_[i] + kWeights[i] * white;
            sum += states_[i];
        }
        const double pink = sum + delayed_ + kDirectWeight * white;
        delayed_ = kDelayedWeight * white;
        return pink;
    }

private:
    static constexpr std::array kPoles{0.99886, 0.99332, 0.969, 0.8665, 0.55, -0.7616};
    static constexpr std::array kWeights{0.0555179, 0.0750759, 0.153852, 0.3104856, 0.5329522, -0.016898};
    static constexpr double kDirectWeight = 0.5362;
    static constexpr double kDelayedWeight = 0.115926;

    std::array<double, kPoles.size()> states_{};
    double delayed_ = 0.0;
};
