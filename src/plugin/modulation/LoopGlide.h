#pragma once

#include "plugin/core/parameters/YParameterDescription.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

/// Moves `heard` on over a piece of `frames` (at least 1) in a straight line towards `to`, which it reaches once the
/// `left` frames have passed, and answers its ramp over the piece: a glide that would end within the piece ends with
/// it, and where nothing is left, `heard` stands.
YBlockRamp GlideOn(double& heard, double to, int& left, int frames) noexcept;

/// A setting of what a feedback loop is fed or feeds back, as the flanger's feedback or saturation or the phaser's
/// feedback, gliding from where it was heard to where the settings put it over as long as the loop's echoes of what it
/// held take to fall away (GetEchoFallLength()), and the host's block at least: a change within a few rounds of the
/// loop brings its echoes of the old sound back beside the new one at another phase, louder than either setting, where
/// a glide over the echoes' fall passes through the settings on its way. A new setting meanwhile glides on from where
/// it got to. Audio thread.
class LoopGlide
{
public:
    /// How far the loop's echoes of what it was fed before fall, as a share of their level, before such a glide
    /// ends: 40 dB. An echo of the old sound that comes back after the glide at another phase beside the new one
    /// plays louder than either setting, as at 88 % feedback round the flanger's line, whose echoes take a third of a
    /// second to fall by as much.
    static constexpr double kEchoFall = 0.01;
    /// The longest that the loop's echoes make a glide last, in seconds: at full feedback they never fall.
    static constexpr double kLongestSeconds = 1.5;

    /// How long a loop's echoes take to fall by kEchoFall, in frames at `sampleRate`, where each round of the loop
    /// lasts `roundFrames` (more than 0) and scales them by `gain`, of either sign (LoopEchoes::RoundsToFall()):
    /// kLongestSeconds at most, and 0 without a gain.
    static int GetEchoFallLength(double gain, double roundFrames, double sampleRate) noexcept;

    /// How a glide passes between its ends.
    enum class Way
    {
        /// In a straight line.
        Straight,
        /// As a feedback that the loop follows, where it rises: the loop takes as many rounds to settle at a gain g as
        /// 1 / (1 - |g|), so the glide moves the gain by as much against each of them, slowly where it feeds back the
        /// most. A loop that lags behind a straight rise passes the level that the gain on the way holds, while behind
        /// a fall it rings on only as the gain it fell from, which therefore falls straight.
        ByLoopRounds,
    };

    LoopGlide() noexcept = default;
    explicit LoopGlide(Way way) noexcept : way_(way) {}

    /// Forgets what was heard, as before the first piece.
    void Reset() noexcept { *this = LoopGlide(way_); }

    /// The setting over a piece of `frames`, towards what `real` now holds: a new value starts a glide from where it
    /// stands over `echoFallFrames` (GetEchoFallLength()), or the `hostFrames` left in the host's block where those
    /// are more. A glide that would end within the piece ends with it. Nothing heard yet starts there.
    YBlockRamp Take(YParameterDescription::Real& real, int frames, int hostFrames, int echoFallFrames) noexcept;

    /// Ends a glide at `value`, where the settings are taken at once.
    void Land(double value) noexcept
    {
        heard_ = value;
        from_ = value;
        to_ = value;
        left_ = 0;
        length_ = 0;
        byRounds_ = false;
        movedByRounds_ = false;
    }

    /// Whether the piece taken last moved along the loop's rounds (Way::ByLoopRounds), whose frames FollowRounds()
    /// then gives.
    bool MovedByRounds() const noexcept { return movedByRounds_; }

    /// The setting at each frame of the piece taken last, where it MovedByRounds(): along the rounds' way between the
    /// piece's ends too, as though the piece had come in pieces of a frame, where its ramp joins them in a straight
    /// line.
    void FollowRounds(std::span<double> values) const noexcept;

    /// Whether a glide has yet to reach where the settings put it.
    bool IsUnderWay() const noexcept { return left_ > 0; }

    /// Where the last piece ended, 0 before the first.
    double GetHeard() const noexcept { return std::isnan(heard_) ? 0.0 : heard_; }

    /// Of the setting heard (GetHeard()) and the one that `real` now holds, the larger magnitude, under which the
    /// loop's echoes fall the slower: those of what it circulated fall as the setting heard lets them, those of what it
    /// circulates now as the new one will.
    double GetSlowerFalling(const YParameterDescription::Real& real) const noexcept
    {
        return std::max(std::abs(real.value), std::abs(GetHeard()));
    }

private:
    /// A gain's place along the way ByLoopRounds, of its sign: the log of the rounds that the loop takes to settle at
    /// it, against those without feedback.
    static double ToLoopRounds(double gain) noexcept;
    /// The gain at `rounds` along that way.
    static double FromLoopRounds(double rounds) noexcept;
    /// The glide under way along the rounds' way, from its start there (ToLoopRounds()) by `rounds`.
    struct RoundsWay
    {
        double fromRounds = 0.0;
        double rounds = 0.0;

        /// The setting once the glide has `covered` (0..1) of its frames.
        double At(double covered) const noexcept { return FromLoopRounds(fromRounds + rounds * covered); }
    };
    RoundsWay GetRoundsWay() const noexcept;

    /// Where the last piece ended, or NaN before the first.
    double heard_ = std::numeric_limits<double>::quiet_NaN();
    double from_ = 0.0; ///< where the glide under way started
    double to_ = 0.0;
    int left_ = 0;   ///< frames
    int length_ = 0; ///< of the glide under way, in frames
    Way way_ = Way::Straight;
    bool byRounds_ = false; ///< whether the glide under way goes by the loop's rounds
    bool movedByRounds_ = false;
    // Of the glide under way, the share of its frames that had passed where the piece taken last began and ended.
    double coveredBefore_ = 0.0;
    double coveredAfter_ = 0.0;
};
