#pragma once

#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/UnheardStart.h"
#include "plugin/core/parameters/DetectorTimes.h"
#include "plugin/core/parameters/YParameterDescription.h"

#include <cmath>

// The steps of the utility's chain. Pan positions run from -1, left, to 1, right.

/// Shares each input out between the two outputs, which must be other buffers.
void PlaceChannels(const YBlockRamp& left, const YBlockRamp& right, const float* const* inputs, float* const* outputs,
                   int frames) noexcept;

/// What PlaceChannels() multiplies a pair by: each input shared out between the outputs by its position.
constexpr PanMatrix<double> PlacementOf(double left, double right) noexcept
{
    return {0.5 * (1.0 - left), 0.5 * (1.0 - right), 0.5 * (1.0 + left), 0.5 * (1.0 + right)};
}

/// Moves a share of one channel into the other, so that their sum only changes by the gain.
void PanInPlace(const YBlockRamp& gain, const YBlockRamp& position, float* const* channels, int frames) noexcept;

/// Up to six first-order high-passes in series. Only the stages heard run: the blocker switched off costs nothing.
/// A stage that the blocker switched on, or a larger count, adds starts from the input that it would have held had it
/// run on a constant, and runs unheard until it has settled on the signal, and then fades in (UnheardStart): from rest,
/// or from what it kept from when it last ran, it would swing past both settings. A smaller count takes its stages away
/// at once: the chain joins the two settled sounds.
class DCBlockerState
{
public:
    static constexpr int kMaxStages = 6;

    /// Replaces the samples by what the first `stageCount` stages give, 0 for none, or by what they fade in from while
    /// stages that it adds settle. A higher `quality`, 0..1, cuts lower and rings longer.

    void Process(std::span<float> samples, int stageCount, double quality) noexcept;

    /// How much of its recent input the blocker replays to settle at `quality`: 20 time constants of the pole, within
    /// which six stages started on a signal from a constant come within 1e-4 of what they would hold had they run on it
    /// at that pole all along, 80 dB below it. At most kLongestSettle.
    static int GetSettleFrames(double quality) noexcept;
    static const int kLongestSettle;
    /// The most samples for which stages that the blocker adds run unheard and fade in, whatever the quality.
    static const int kLongestStart;

    /// Whether stages that the blocker adds still settle or fade in.
    bool IsStarting() const noexcept { return start_.IsUnderWay(); }
    /// Scales what the stages hold, as though every sample that they took in had been `factor` times as large.
    void Scale(double factor) noexcept;
    /// Mixes what the stages of two channels' blockers, which run as many, hold, as though every pair of samples that
    /// they took in had been mixed by `mix`.
    static void Mix(DCBlockerState& first, DCBlockerState& second, const PanMatrix<double>& mix) noexcept;

    /// Starts the first `stageCount` stages again, heard at once: from rest, where their input starts from nothing, or
    /// else from `first` as though it had been constant. Replay() then takes them through the input that follows.
    void Restart(int stageCount, bool fromRest, float first) noexcept;
    /// Runs the stages heard of each of `blockers`, which all hear as many, on its channel's `frames` samples of
    /// `channels` at `quality` held, as Process() does, for what they then hold. The channels run side by side.
    static void Replay(std::span<DCBlockerState* const> blockers, const float* const* channels, int frames,
                       double quality) noexcept;

private:
    struct Stage
    {
        double input = 0.0;
        double output = 0.0;
    };

    /// Takes up a new count of stages: at once where it is smaller or the blocker has not played yet, and otherwise
    /// by starting the added stages unheard, but not during a fade, which ends first.
    void TakeCount(int count) noexcept;
    /// Runs the stages heard alone.
    void ProcessHeard(std::span<float> samples, double pole) noexcept;
    template <int kStages>
    void ProcessStages(std::span<float> samples, double pole) noexcept;
    /// Runs the stages heard and those that settle or fade in.
    void ProcessStarting(std::span<float> samples, double pole) noexcept;
    static void Step(Stage& stage, float& signal, double pole) noexcept;
    /// Replay() through `kStages` stages of up to `kLanes` blockers, which carry what they pass on at full precision:
    /// only their state is kept.
    template <int kStages, int kLanes>
    static void ReplayStages(std::span<DCBlockerState* const> blockers, const float* const* channels, int frames,
                             double pole) noexcept;

    std::array<Stage, kMaxStages> stages_;
    int heard_ = 0;          ///< the stages that the output has alone, once `start_` is over
    int running_ = 0;        ///< those and the stages that `start_` brings in
    bool played_ = false;    ///< since the blocker was made
    float lastInput_ = 0.0f; ///< the last sample that the blocker took in
    UnheardStart start_;
};

// These two replace a signal by the root of its level, which is 0 or more. `state` runs on between blocks; the times
// are as OnePoleRetention() gives, each gliding over the block by its ramp (RetentionAt()).

void DetectRms(std::span<float> samples, double& state, const YBlockRamp& length, const YBlockRamp& hold) noexcept;
/// The mean square that the RMS detector starts from where it comes on after the signal passed it by: that of the first
/// sample that it hears, where it lies above 0, so that its level takes up the signal where the signal leaves off. From
/// rest, it would fall from the signal to nothing and rise again over its length; below 0 no level takes it up, and it
/// starts from rest, a step no larger than the signal's own distance from 0.
double StartingMeanSquare(float first) noexcept;
void DetectEnvelope(std::span<float> samples, double& state, const YBlockRamp& attack,
                    const YBlockRamp& release) noexcept;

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
