#pragma once

#include "values/enums/EnumNames.h"

#include <cstdint>

class YXMLArchive;

/// The shape of a follower's attack or release. The two custom ones follow a curve that the user draws.
enum class YAttackReleaseMode : int32_t
{
    Slowest,
    Slow,
    Medium,
    Fast,
    Fastest,
    Extreme,
    Custom,
    CustomLogarithmic
};

/// How a follower's release time depends on the level. All but Manual move it between the attack time
/// (at least 1 ms) and the release time.
enum class YReleaseTimeMode : int32_t
{
    Manual,
    Automatic,     ///< grows above the threshold and shrinks below it, the faster the further away the level is
    AutomaticFast, ///< the same at a constant rate
    Linear1,       ///< grows with the square root of the level above the threshold
    Linear2,       ///< grows with the level above the threshold
    Opto           ///< shrinks with the level above the threshold
};

template <>
inline constexpr auto kEnumNames<YAttackReleaseMode> = EnumNames("Slowest", "Slow", "Medium", "Fast", "Fastest",
                                                                 "Extreme", "Custom", "Custom (logarithmic)");

template <>
inline constexpr auto kEnumNames<YReleaseTimeMode> = EnumNames("Manual", "Automatic", "Automatic fast", "Linear 1",
                                                               "Linear 2", "Opto");

/// The settings of a level follower. Times are in seconds.
struct YAttackReleaseSettings
{
    double sampleRate = 44100.0; ///< Hz; neither stored nor reset
    double attack = 0.001;
    double release = 0.01;
    double autoReleaseSpeed = 0.1; ///< of the automatic modes: samples of release time per sample
    double threshold = 0.3;        ///< the linear level that the release-time modes measure from
    double rmsLength = 0.0;        ///< 0 follows the peaks
    double peakHold = 0.0;
    bool trueRMS = true; ///< averages over a sliding window, not with a one-pole filter
    YReleaseTimeMode releaseTimeMode = YReleaseTimeMode::Manual;
    YAttackReleaseMode attackMode = YAttackReleaseMode::Fast;
    YAttackReleaseMode releaseMode = YAttackReleaseMode::Fast;

    void Reset() noexcept { *this = {.sampleRate = sampleRate}; }

    /// Stores every setting as an attribute, or loads those that are there.
    void Serialize(YXMLArchive archive);

    bool operator==(const YAttackReleaseSettings&) const = default;
};
