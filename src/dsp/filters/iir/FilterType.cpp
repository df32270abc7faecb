/*
 * Keeps the fixed properties of the filter types in a table and converts types from stored names
 * and into display text. The slope in the table decides whether the text names a steepness.
 */
#include "dsp/filters/iir/FilterType.h"

#include "core/text/YStringFormatter.h"

#include <array>

namespace YAudioFilters
{
const FilterTypeProperties& GetFilterTypeProperties(FilterType type) noexcept
{
    static constexpr FilterTypeProperties kUnknown{"", "", 0, false, false};
    // The rows are found by enum value, so they must stand in the order of FilterType.
    static constexpr std::array<FilterTypeProperties, kFilterTypeCount> kProperties{{
        {"Peak", "peak", 0, true, true},
        {"Low-shelf", "lowshelf", 0, true, true},
        {"High-shelf", "highshelf", 0, true, true},
        {"Low-pass", "lowpass", 12, false, true},
        {"High-pass", "highpass", 12, false, true},
        {"Low-pass", "lowslope", 6, false, false},
        {"High-pass", "highslope", 6, false, false},
        {"Band-pass", "bandpass", 0, false, true},
        {"Notch", "notch", 0, false, true},
        {"All-pass", "allpass", 12, false, true},
        {"All-pass", "allpass", 6, false, false},
    }};
    // A negative value becomes a huge index here, so the one comparison below turns it away too.
    const auto index = static_cast<size_t>(type);
    return index < kProperties.size() ? kProperties[index] : kUnknown;
}

FilterType ParseFilterType(const YString& name)
{
    const FilterType type = ParseEnumName<FilterType>(name);
    return static_cast<int>(type) < kBandFilterTypeCount ? type : FilterType::Peak;
}

YString FormatFilterTypeText(FilterType type, int sections, const YString& separator)
{
    const FilterTypeProperties& properties = GetFilterTypeProperties(type);
    const YString name = properties.displayName;
    // Two LowPass sections give 12 * 2 = 24 dB/oct; without a slope, the section count and
    // separator go unused.
    return properties.slope == 0 ? name
                                 : FormatText("{0}{2}({1} dB/oct)", name, properties.slope * sections, separator);
}
} // namespace YAudioFilters
