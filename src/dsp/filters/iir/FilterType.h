#pragma once

#include "values/enums/EnumNames.h"

#include <cstdint>

namespace YAudioFilters
{
/// The types whose names end in 6 are of first order; all others are biquads.
enum class FilterType : int32_t
{
    Peak,
    LowShelf,
    HighShelf,
    LowPass,
    HighPass,
    LowPass6,
    HighPass6,
    BandPass, ///< 0 dB at its centre, whatever the Q
    Notch,
    AllPass,
    AllPass6
};

inline constexpr int kFilterTypeCount = 11;

/// An equalizer band takes only the types before the all-passes.
inline constexpr int kBandFilterTypeCount = 9;

struct FilterTypeProperties
{
    const char* displayName;
    const char* imageName; ///< follows "eq" in the name of the type's picture
    int slope;             ///< dB per octave of one section; 0 for a type without a slope
    bool usesGain;
    bool usesQ;
};

/// A value that is no type has empty names and uses nothing.
const FilterTypeProperties& GetFilterTypeProperties(FilterType type) noexcept;

/// The band type with that stored name, whatever its case; Peak for any other text.
FilterType ParseFilterType(const YString& name);

/// The text shown for a number of like sections: "Peak", or "Low-pass" + separator + "(24 dB/oct)".
YString FormatFilterTypeText(FilterType type, int sections, const YString& separator);

/// The slope of a cut filter in dB per octave. Its value is the order that the cascade designers take.
enum class LowPassSlope : int32_t
{
    Db6,
    Db12,
    Db24,
    Db36,
    Db48,
    Db60,
    Db72,
    Db84,
    Db96,
    Db108,
    Db120
};

enum class HighPassSlope : int32_t
{
    Db6,
    Db12,
    Db24,
    Db36,
    Db48,
    Db60,
    Db72,
    Db84,
    Db96,
    Db108,
    Db120
};
} // namespace YAudioFilters

/// Both all-passes are stored under one name; ParseFilterType() reads neither.
template <>
inline constexpr auto kEnumNames<YAudioFilters::FilterType> = EnumNames("Peak", "LowShelf", "HighShelf", "LowPass",
                                                                        "HighPass", "LowPass6", "HighPass6", "BandPass",
                                                                        "Notch", "AllPass", "AllPass");

template <>
inline constexpr auto kEnumNames<YAudioFilters::LowPassSlope> = EnumNames("LP 6", "LP 12", "LP 24", "LP 36", "LP 48",
                                                                          "LP 60", "LP 72", "LP 84", "LP 96", "LP 108",
                                                                          "LP 120");

template <>
inline constexpr auto kEnumNames<YAudioFilters::HighPassSlope> = EnumNames("HP 6", "HP 12", "HP 24", "HP 36", "HP 48",
                                                                           "HP 60", "HP 72", "HP 84", "HP 96", "HP 108",
                                                                           "HP 120");
