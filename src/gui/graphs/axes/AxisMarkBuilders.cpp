/*
 * Turns decibel, percent, whole-number and frequency ranges into labelled marks at positions along
 * an axis, where 0 is its start and 1 its end. Each setter empties the list and refills it, while
 * the constructors fill a new one. All of them append through AddMark() in rising order, which the
 * layout relies on.
 */
#include "core/math/Rounding.h"
#include "core/text/Translation.h"
#include "core/text/YStringFormatter.h"
#include "gui/graphs/axes/YAxisRenderer.h"

#include <array>
#include <cmath>

namespace
{
/// The lowest level that the volume axes label.
constexpr int kLowestDecibels = -120;
constexpr int kDecibelStep = 6;

struct FrequencyRow
{
    double hertz;
    const char* label;
    int subdivisions; ///< towards the next row
};

constexpr std::array<FrequencyRow, 10> kFrequencyRows{{
    {20.0, "20", 3},
    {50.0, "50", 5},
    {100.0, "100", 1},
    {200.0, "200", 3},
    {500.0, "500", 5},
    {1000.0, "1k", 1},
    {2000.0, "2k", 3},
    {5000.0, "5k", 5},
    {10000.0, "10k", 1},
    {20000.0, "20k", 0},
}};

/// Within this of the range's ends a frequency still counts as inside it.
constexpr double kFrequencyTolerance = 1e-20;

YString DecibelLabel(int decibels)
{
    return FormatText("{0} dB", decibels);
}

// Twenty decibels are a factor of ten in amplitude: with a maximum of 0, -20 dB gives 0.1, and the
// maximum itself gives 1.
double AmplitudeRatio(int decibels, int maximumDecibels)
{
    return std::pow(10.0, decibels / 20.0) / std::pow(10.0, maximumDecibels / 20.0);
}
} // namespace

// The position is neither checked nor sorted in. The returned reference holds only until the next
// mark is added, since the vector may then move its elements.
YAxisMark& YAxisRendererList::AddMark(const YString& label, double position)
{
    YAxisMark& mark = marks_.emplace_back();
    mark.label = YContent(label);
    YContentData& data = mark.label.Edit();
    data.fontId = YStdFont::Small;
    data.SetMargins(0, 0);
    mark.position = position;
    return mark;
}

void YAxisRendererList::ClearMarks() noexcept
{
    marks_.clear();
    marks_.shrink_to_fit();
}

void YAxisRendererList::SetDecibelMarks(double minimum, double maximum, int step, bool withUnit)
{
    ClearMarks();
    if (step <= 0)
        return;
    int low = RoundHalfUpToInt(minimum);
    const int high = RoundHalfUpToInt(maximum);
    // So that 0 dB is among the marks.
    if (low < 0 && high >= 0)
        low = low / step * step;
    // The division above cuts towards zero: a minimum of -50 with a step of 12 starts at -48, so
    // the marks run -48, -36 and so on through 0.
    for (int value = low; value <= high; value += step)
    {
        // Positions come from the unrounded limits, but a mark on the rounded maximum gets exactly
        // 1, so that the layout pins it to the end. From -59.6 to 0.4, the mark 0 would otherwise
        // land at about 0.993. This also avoids dividing by zero when both limits are equal.
        const double position = value == high ? 1.0 : (value - minimum) / (maximum - minimum);
        AddMark(withUnit ? DecibelLabel(value) : YString::FromInt(value), position);
    }
}

void YAxisRendererList::SetPercentMarks(int minimum, int maximum, int step)
{
    ClearMarks();
    // A step of 0 or less would never reach the maximum, so it leaves the list empty.
    for (int value = minimum; step > 0 && value <= maximum; value += step)
        AddMark(YString::FromInt(value) + u'%', static_cast<double>(value - minimum) / (maximum - minimum));
}

void YAxisRendererList::SetIntegerMarks(int minimum, int maximum, int step)
{
    ClearMarks();
    for (int value = minimum; step > 0 && value <= maximum; value += step)
        AddMark(YString::FromInt(value), static_cast<double>(value - minimum) / (maximum - minimum));
}

YAxisRendererVolumedB::YAxisRendererVolumedB(int maximumDecibels)
{
    tickHiddenMarks = true;
    AddMark(TranslateText("silence"), 0.0);
    // The square root gives quiet levels more room: with a maximum of 0, -12 dB has a ratio of
    // 0.25 and lands near 0.5 instead of 0.25. A mark falls on the very end only if the maximum is
    // a multiple of 6.
    for (int decibels = kLowestDecibels; decibels <= maximumDecibels; decibels += kDecibelStep)
        AddMark(DecibelLabel(decibels), std::sqrt(AmplitudeRatio(decibels, maximumDecibels)));
}

YAxisRendererVolumedBLinear::YAxisRendererVolumedBLinear(int maximumDecibels)
{
    AddMark(TranslateText("silence"), 0.0);
    for (int decibels = kLowestDecibels; decibels <= maximumDecibels; decibels += kDecibelStep)
        AddMark(DecibelLabel(decibels), AmplitudeRatio(decibels, maximumDecibels));
}

YAxisRendererFrequencyLog::YAxisRendererFrequencyLog(double minimumLog10, double maximumLog10)
{
    tickHiddenMarks = true;
    const double span = maximumLog10 - minimumLog10;
    for (std::size_t row = 0; row < kFrequencyRows.size(); ++row)
    {
        const FrequencyRow& frequency = kFrequencyRows[row];
        const double logarithm = std::log10(frequency.hertz);
        if (logarithm < minimumLog10 - kFrequencyTolerance || logarithm > maximumLog10 + kFrequencyTolerance)
            continue;
        YAxisMark& mark = AddMark(frequency.label, (logarithm - minimumLog10) / span);
        // Subdivisions are even in hertz, not in the logarithm: 3 of them between 20 and 50 Hz
        // give ticks at 30 and 40 Hz. The last row has 0, which keeps `row + 1` inside the table.
        for (int step = 1; step < frequency.subdivisions; ++step)
        {
            const double share = static_cast<double>(step) / frequency.subdivisions;
            const double hertz = (1.0 - share) * frequency.hertz + share * kFrequencyRows[row + 1].hertz;
            mark.minorTicks.push_back((std::log10(hertz) - minimumLog10) / span);
        }
    }
}
