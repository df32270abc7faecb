/*
 * Computes the Q of each section of a Butterworth cascade and designs a four-section cascade from
 * a table of logarithmic frequencies.
 */
#include "dsp/filters/iir/Cascade.h"

#include <cmath>
#include <numbers>

namespace YAudioFilters
{
double GetButterworthQ(int sections, int index) noexcept
{
    constexpr double kTenDecimals = 1e10;
    // Two sections give 0.5 / sin(pi / 8) = 1.3065629649 at index 0 and 0.5411961001 at index 1.
    const double q = 0.5 / std::sin((2 * index + 1) * std::numbers::pi / (4 * sections));
    return std::round(q * kTenDecimals) / kTenDecimals;
}

void SetupCascadeFromTable(YIIRFilterSet<4>& filters, double sampleRate, std::span<const SectionDescription, 4> table)
{
    for (size_t i = 0; i < filters.InUse().size(); ++i)
    {
        const double frequency = std::pow(10.0, table[i].logFrequency);
        if (frequency > sampleRate / 2.0)
            filters.sections[i].SetPassThrough();
        else
            filters.sections[i].Design(table[i].type, table[i].gainDb, frequency, sampleRate, table[i].q);
    }
}
} // namespace YAudioFilters
