#pragma once

#include "dsp/filters/iir/Filter.h"

#include <algorithm>
#include <array>

namespace YAudioFilters
{
/// Where a section's gain in power, |H|^2, turns between 0 Hz and half the rate, so that its least and greatest between
/// two frequencies follow from what it gives at both and where it turns in between.
///
/// On the unit circle |H|^2 is a ratio of two quadratics in the place t = sin^2(pi f / rate) (GetPlace(), 0 at 0 Hz
/// and 1 at half the rate), so it turns at most twice.
///
///     const ResponseTurns turns(section);
///     const auto power = [&](double f) { return GetPowerResponse(section, ResponsePoint(f, rate)); };
///     const auto range = turns.Between(GetPlace(100.0, rate), GetPlace(200.0, rate), power(100.0), power(200.0));
class ResponseTurns
{
public:
    /// The least and greatest power gain over a stretch of frequencies.
    struct Range
    {
        double least;
        double greatest;
    };

    /// That of a section that passes its input on, which never turns.
    ResponseTurns() noexcept = default;
    /// Throws YException for a section with a pole on the unit circle.
    explicit ResponseTurns(const Filter<double>& section);

    /// Over the places from `low` to `high`, given the powers there as GetPowerResponse() gives them. Searches call it
    /// for every stretch that they bound, so it is here to be inlined.
    Range Between(double low, double high, double atLow, double atHigh) const noexcept
    {
        Range range{std::min(atLow, atHigh), std::max(atLow, atHigh)};
        const double slack = kTurnSlack * high;
        if (low - slack > lastTurn_ || high + slack < firstTurn_)
            return range;
        for (int i = 0; i < turnCount_; ++i)
        {
            const auto turn = static_cast<std::size_t>(i);
            if (turns_[turn] >= low - slack && turns_[turn] <= high + slack)
            {
                range.least = std::min(range.least, atTurns_[turn]);
                range.greatest = std::max(range.greatest, atTurns_[turn]);
            }
        }
        return range;
    }

    /// How far, as a share of the power, rounding may take GetPowerResponse() of the section, or the square of
    /// GetMagnitudeResponse(), from the exact power at any frequency; infinite for a section so close to a zero or a
    /// pole on the unit circle that it cannot be told. Between() is as far from the exact range.
    double GetRoundingShare() const noexcept { return roundingShare_; }

private:
    static constexpr int kMaxTurns = 3;

    /// Turns found beyond the ends of a stretch by less than this share of its higher place are kept: rounding may
    /// have moved them there.
    static constexpr double kTurnSlack = 1e-6;

    std::array<double, kMaxTurns> turns_{};
    std::array<double, kMaxTurns> atTurns_{};
    int turnCount_ = 0;
    double firstTurn_ = 2.0; ///< the least and greatest of turns_, beyond every place while there are none
    double lastTurn_ = -1.0;
    double roundingShare_ = 0.0;
};
} // namespace YAudioFilters
