#pragma once

#include "data/xml/YXMLArchive.h"
#include "dsp/filters/iir/FilterType.h"
#include "values/numbers/YValueFrequencyLog.h"

#include <array>

inline constexpr double kMinBandQ = 0.05;
inline constexpr double kMaxBandQ = 20.0;

/// A band keeps its Q as a width from 0 (Q 20) to 1 (Q 0.05). This one is Q 1/sqrt(2).
inline constexpr double kDefaultBandWidth = 0.8746168546108518;

double BandWidthToQ(double width) noexcept;

/// A Q outside kMinBandQ..kMaxBandQ, typed or stored, gives the width of the nearest end.
double QToBandWidth(double q) noexcept;

/// The repetitions of a peak or shelf band at higher frequencies.
struct BandHarmonics
{
    static constexpr int kMaxCount = 16;
    static constexpr double kMinSemitones = 1.0;
    static constexpr double kMaxSemitones = 48.0;
    static constexpr double kOctave = 12.0;

    double depth = 0.0; ///< -1..1: the factor from one repetition's gain in dB to the next one's
    int maxCount = kMaxCount;
    double semitones = kOctave;
    bool linear = false; ///< spaced like overtones, not by a constant ratio

    /// Each that is not 0 lets one repetition sound. They also gate the extra sections of the other filter types.
    std::array<std::int8_t, kMaxCount> switches{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

    bool operator==(const BandHarmonics&) const = default;
};

/// One band of the equalizer, which is also a point of its graph.
struct BandPoint
{
    static constexpr double kMinX = YValueFrequencyLog::kLog20Hz;
    static constexpr double kMaxX = YValueFrequencyLog::kLog20kHz;
    static constexpr double kMaxGain = 24.0; ///< dB, up and down
    static constexpr int kMaxOrder = 9;

    double x = kMinX; ///< the base-10 logarithm of the frequency in Hz
    double y = 0.0;   ///< the gain in dB
    bool enabled = true;
    double width = kDefaultBandWidth;
    YAudioFilters::FilterType type = YAudioFilters::FilterType::Peak;
    int order = 0; ///< how many times a filter without a gain is repeated, for a steeper slope
    BandHarmonics harmonics;

    // Edited and stored, but without an effect on the sound.
    bool left = true;
    bool right = true;

    double dynamicGain = 0.0; ///< dB; only the graph's dynamic handles use it, and it is not stored

    double GetFrequency() const noexcept;
    double GetQ() const noexcept { return BandWidthToQ(width); }

    /// Brings every field into its range. What is not a number becomes the minimum.
    void Constrain() noexcept;

    /// The one form of a band in states, in band files and on the clipboard. Loading ends with Constrain().
    void Serialize(YXMLArchive archive);

    bool operator==(const BandPoint&) const = default;
};
