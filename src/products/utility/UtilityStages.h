#pragma once

#include "plugin/core/parameters/YParameterDescription.h"

// The steps of the utility's chain. Pan positions run from -1, left, to 1, right.

/// Shares each input out between the two outputs, which must be other buffers.
void PlaceChannels(const YBlockRamp& left, const YBlockRamp& right, const float* const* inputs, float* const* outputs,
                   int frames) noexcept;

/// Moves a share of one channel into the other, so that their sum only changes by the gain.
void PanInPlace(const YBlockRamp& gain, const YBlockRamp& position, float* const* channels, int frames) noexcept;

/// Up to six first-order high-passes in series. All six hear the signal whatever the count, and with the blocker
/// switched off too, so that a stage that a larger count adds, or the blocker switched on, goes on from what it hears:
/// from rest, or from what it kept from when it last ran, it would swing past both settings.
class DCBlockerState
{
public:
    static constexpr int kMaxStages = 6;

    /// Replaces the samples by what the first `stageCount` stages give, 0 for none. A higher `quality`, 0..1, cuts
    /// lower and rings longer.
    void Process(std::span<float> samples, int stageCount, double quality) noexcept;

private:
    struct Stage
    {
        double input = 0.0;
        double output = 0.0;
    };

    std::array<Stage, kMaxStages> stages_;
};

// These two replace a signal by the root of its level, which is 0 or more. `state` runs on between blocks; the times
// are as OnePoleRetention() gives.

void DetectRms(std::span<float> samples, double& state, double length, double hold) noexcept;
void DetectEnvelope(std::span<float> samples, double& state, double attack, double release) noexcept;

/// Adds an offset, then mixes in base^x, which rises no higher than +24 dB, then the logarithm to that base.
void ApplyMath(std::span<float> samples, const YBlockRamp& offset, const YBlockRamp& exponentialMix,
               const YBlockRamp& logarithmMix, double base) noexcept;

enum class CoderMode
{
    ToMidSide,
    FromMidSide,
    MidOnBoth,
    SideOnBoth
};

void ApplyCoder(CoderMode mode, std::span<float> left, std::span<float> right) noexcept;
