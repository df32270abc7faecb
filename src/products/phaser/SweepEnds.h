#pragma once

#include "plugin/core/parameters/YParameterDescription.h"

#include <span>

/// How the LFO's value moves the stages' frequency between the sweep's two ends.
enum class ShapeMode
{
    Linear,      ///< the frequency itself moves as the LFO does
    Squared,     ///< the frequency moves with the square of the LFO's share of its swing
    Logarithmic, ///< the frequency's logarithm moves as the LFO does
};

/// The ends of the phaser's sweep as its stages hear them, which follow the settings' ramps over the host's block, but
/// no faster than lets the chain's delay of what it passes change by kFastestGlide samples a sample, so that a tone's
/// pitch rises or falls by no more than that share. A move too far for that glides on beyond the block, and the ends
/// then hold where the settings do. The LFO's own sweep is not held to it: only what the ends add to it.
///
/// A first-order all-pass stage of corner w (a share of half the sample rate) delays the lowest frequencies most, by
/// D = 1 / w samples, and the delay of any frequency changes with D by no more than that, as long as w stays below 1.
/// Where D falls by r a sample, the stage's memory, which follows D with a lag of its own, raises a low tone's pitch by
/// (1 + r / 2) / (1 - r / 2), and lowers it by the inverse where D grows. Each stage passes the changed pitch on to the
/// next, so N stages multiply it: for a highest pitch of 1 + kFastestGlide and a lowest of 1 - kFastestGlide, D may
/// move by 2 tanh(ln(pitch) / 2N) a sample. Above w = 1, where the stage's coefficient turns negative and it delays
/// the Nyquist frequency most, by w, every delay changes by less than w does, which the glide counts there instead.
///
/// Near the top of the range a stage's delay is short, and a move of it that the pitch allows moves the stage's
/// coefficient c = (1 - w) / (1 + w) far: by 0.008 a sample at an eighth of half the sample rate under one stage. What
/// passes straight through the stage, -c times its input, then steps with it, beyond the steps of any corner on the
/// way. The glide thus also moves each stage's coefficient by no more than kFastestCoefficientSweep of its range a
/// second.
///
/// The ends move in a straight line from where they are heard to where the settings want them, in the domain in
/// which the shape mode maps them: the frequency itself, or its logarithm. Along such a line each channel's corner
/// moves in a straight line in that domain too, so the share of the way that a sample may take has a closed form.
/// Where the channels' LFOs stand apart, the channel whose corner the ends move most sets it.
///
/// A stage's memory holds what it heard at a scale that follows its corner: where the ends move the corner down, the
/// memory kept as it was comes out louder than a stage of the new corner would give it, a swell that builds with each
/// stage over the glide. Each frame there thus scales the memory by as much as the ends' part of the move changes that
/// scale (AllPassChainLane::memoryScale). Where they move it up, the memory kept as it was holds what the new corner
/// would hold of what lies below it, and less of what lies above, which plays quieter, never louder: it stays. The
/// LFO's own sweep moves the corner as a held setting does.
///
/// How fast the ends may glide is also what bounds the swell of the stages' memory: a stage's memory lags its corner,
/// and the faster the corner moves, the further what the stages hold runs from what any corner on the way would hold
/// of the signal. At half a sample a sample, many stages on a long move down would play the chain alone louder than
/// every setting on its way, and the tone, lowered by as much as an octave, beat against the dry signal at a phase
/// that no held setting gives it at its loudest, as where an inverted feedback rings the chain against the dry signal.
/// At a quarter of a sample a sample such moves play no louder than the settings on their way.
///
/// Audio thread.
class SweepEnds
{
public:
    static constexpr double kFastestGlide = 0.25; ///< samples a sample, of the chain's delay
    /// How fast a stage's coefficient may move, in its whole range (0 to 1, a corner at DC to one at half the sample
    /// rate) a second: across it in no less than 5 ms.
    static constexpr double kFastestCoefficientSweep = 200.0;

    /// The ends, as shares of half the sample rate.
    struct Corners
    {
        double from = 1.0; ///< at LFO -1
        double to = 1.0;   ///< at LFO +1

        bool operator==(const Corners&) const = default;
    };

    /// Takes the format, and hears ends at `from` and `to` (log10 Hz) at once.
    void Prepare(double sampleRate, double from, double to) noexcept;

    /// Hears the ends at `from` and `to` (log10 Hz) at once, as where settings are taken without a glide.
    void Land(double from, double to) noexcept;

    /// The ends as the stages heard them last.
    const Corners& GetHeard() const noexcept { return heard_; }

    /// Goes on from where another's ends are heard, towards this one's settings.
    void GoOnFrom(const SweepEnds& other) noexcept { heard_ = other.heard_; }

    /// Whether a block with these ramps of the settings (log10 Hz) moves the ends: where the ramps hold and the ends
    /// have got there, every frame maps as a held sweep does, HeldCorners().
    bool Glides(const YBlockRamp& from, const YBlockRamp& to) const noexcept;

    /// The corners of settings (log10 Hz) that hold, as the held mapping computes them.
    Corners HeldCorners(double from, double to) const noexcept { return {ToCorner(from), ToCorner(to)}; }

    /// How many samples a glide from the ends as heard to ends that hold at `from` and `to` (log10 Hz) takes under
    /// `stageCount` stages for a channel whose LFO stands at one of the ends of its swing: as long as the end whose
    /// delay moves the farther takes at the fastest that the glide lets it move.
    double GetGlideLength(double from, double to, int stageCount) const noexcept;

    /// What turns a frequency in Hz into a share of half the sample rate.
    double GetPerHertz() const noexcept { return perHertz_; }

    /// Turns each channel's LFO values (-1..1) over a block into its stages' corner, frame by frame, by its mode of
    /// `channelModes`, while the ends move from where they are heard towards the ramps' values (log10 Hz), frame k
    /// towards At(k), in the domain of `mode`. `stageCount` stages hear them. Writes into each channel's span of
    /// `memoryScales` (as long as its own) what the stages' memory is to be scaled by at each frame for the move of the
    /// ends (AllPassChainLane::memoryScale): 1 where they hold. Returns whether any of them is other than 1.
    bool Map(ShapeMode mode, std::span<const ShapeMode> channelModes, const YBlockRamp& from, const YBlockRamp& to,
             int stageCount, std::span<const std::span<float>> channels,
             std::span<const std::span<float>> memoryScales) noexcept;

private:
    double ToCorner(double logHertz) const noexcept;

    double perHertz_ = 0.0; ///< 2 / sample rate
    Corners heard_;
};
