#include "plugin/equalizer/YRepetitionShareSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using YAudioFilters::Filter;
using YAudioFilters::ResponseTurns;

namespace
{
constexpr double kMaxCascadeDb = 2.0 * BandPoint::kMaxGain;
constexpr double kToleranceDb = 0.1; ///< so that a bound reached exactly is not scaled again
constexpr int kLeastGridPoints = 256;
constexpr double kLowestHz = 10.0;

/// Where a bump narrows by more than this, the stretches between the even points are split.
constexpr double kMostNarrowing = 1.5;
/// A little beyond the highest frequency that a section is designed at, where no bump reaches.
constexpr double kMostNarrowedShare = 0.495;

/// A stretch of this many spread points or fewer is checked point by point: bounding it would take about as long.
constexpr int kLeafPoints = 8;

/// Beyond this share of a section's power that rounding may stray by, bounds tell too little, and every point is
/// checked. A point between two gives at most the greatest of the powers at the ends and turns, each of which may lie
/// below the exact one by that share, while the point's own may lie above it by as much: up to this share,
/// 10 log10((1 + r) / (1 - r)) stays below kDbPerRounding times r.
constexpr double kMostRounding = 0.01;
constexpr double kDbPerRounding = 2.01 * 10.0 / std::numbers::ln10;

/// Added to every bound in dB, far beyond what rounding the products of 17 gains and a few sums of dB can give.
constexpr double kLeastMarginDb = 1e-9;

double ToDb(double gain)
{
    return 20.0 * std::log10(gain);
}

double PowerToDb(double power)
{
    return 10.0 * std::log10(power);
}

double PowerFromDb(double dB)
{
    return std::pow(10.0, dB / 10.0);
}
} // namespace

void YRepetitionShareSearch::Prepare(std::span<const Filter<double>> sections, double sampleRate)
{
    // A sharp section's bump, which may lie several of its bandwidths away from its frequency, must not fall between
    // the points: they lie an eighth of the narrowest bandwidth apart, and with Spacing::Warped closer where the bumps
    // narrow.
    double sharpest = 0.0;
    for (const auto& section : sections)
        sharpest = std::max(sharpest, section.GetQ());
    const double step = std::log(1.0 + 1.0 / sharpest) / 8.0;
    const double highestHz = 0.5 * sampleRate;
    const int evenPoints = std::max(kLeastGridPoints, static_cast<int>(std::log(highestHz / kLowestHz) / step) + 1);
    sampleRate_ = sampleRate;
    first_ = sections.empty() ? Filter<double>() : sections.front();
    sections_ = sections;

    // A stamp that went round would pass cells of long ago as new.
    if (sampleRate != layoutRate_ || evenPoints != layoutEvenPoints_)
    {
        layoutRate_ = sampleRate;
        layoutEvenPoints_ = evenPoints;
        LaySpreadPoints(evenPoints);
        if (++layout_ == 0)
        {
            for (Cell& cell : spread_)
                cell.stamp = 0;
            layout_ = 1;
        }
    }
    size_ = spacing_ + static_cast<int>(sections.size());
    decisive_ = size_;
    if (++preparation_ == 0)
    {
        for (Cell& cell : own_)
            cell.stamp = 0;
        preparation_ = 1;
    }
    SortOwnPoints();
}

void YRepetitionShareSearch::LaySpreadPoints(int evenPoints)
{
    // A design places frequency f at tan(pi f / rate) and gives it a bandwidth there; back at f, the bandwidth is
    // sin(w) / w of what it would be at w = 2 pi f / rate, so towards half the rate a bump narrows to a small part of
    // what the even points were laid for. Each stretch between two of them where it narrows to less than
    // 1 / kMostNarrowing is split evenly into as many as make up for it, up to a little beyond the highest frequency
    // that a section is designed at, where the bumps end. The even points stay as they are.
    evenPoints_ = evenPoints;
    const auto parts = [&](int stretch) {
        const double w = 2.0 * std::numbers::pi *
                         std::min(GetEvenFrequency(stretch + 1), kMostNarrowedShare * sampleRate_) / sampleRate_;
        return std::max(1, static_cast<int>(std::ceil(w / std::sin(w) / kMostNarrowing)));
    };
    int firstSplit = evenPoints - 1;
    while (warped_ && firstSplit > 0 && evenPoints - firstSplit <= kMaxSplitStretches && parts(firstSplit - 1) > 1)
        --firstSplit;
    firstSplit_ = firstSplit;
    splitCount_ = evenPoints - 1 - firstSplit;
    int index = firstSplit;
    for (int i = 0; i < splitCount_; ++i)
    {
        splitStarts_[static_cast<std::size_t>(i)] = index;
        index += parts(firstSplit + i);
    }
    splitStarts_[static_cast<std::size_t>(splitCount_)] = index;
    spacing_ = index + 1;
}

double YRepetitionShareSearch::GetEvenFrequency(double position) const
{
    const double highestHz = 0.5 * sampleRate_;
    return kLowestHz * std::pow(highestHz / kLowestHz, position / (evenPoints_ - 1.0));
}

void YRepetitionShareSearch::SortOwnPoints()
{
    ownCount_ = ownInside_ = 0;
    if (sections_.size() > kMaxSections)
        return;

    const double lowest = GetCell(0).place;
    const double highest = GetCell(spacing_ - 1).place;
    ownCount_ = static_cast<int>(sections_.size());
    int outside = ownCount_;
    for (int index = spacing_; index < size_; ++index)
    {
        const double place = GetCell(index).place;
        if (place < lowest || place > highest)
        {
            ownPoints_[static_cast<std::size_t>(--outside)] = index;
            continue;
        }
        int at = ownInside_++;
        for (; at > 0 && GetCell(ownPoints_[static_cast<std::size_t>(at - 1)]).place > place; --at)
            ownPoints_[static_cast<std::size_t>(at)] = ownPoints_[static_cast<std::size_t>(at - 1)];
        ownPoints_[static_cast<std::size_t>(at)] = index;
    }
}

double YRepetitionShareSearch::Find(std::span<const Filter<double>> sections, int likelyPoint)
{
    if (!PreparesBounds(sections))
        return CheckEveryPoint(sections);

    share_ = 1.0;
    decisive_ = size_;
    if (likelyPoint >= 0 && likelyPoint < size_)
        Check(likelyPoint);
    for (int i = ownInside_; i < ownCount_; ++i)
        Check(ownPoints_[static_cast<std::size_t>(i)]);

    Powers lowest{};
    Powers highest{};
    Search(MakeStretch(MakeEnd(0, lowest), MakeEnd(spacing_ - 1, highest), true, 0, ownInside_));
    return std::clamp(share_, 0.0, 1.0);
}

double YRepetitionShareSearch::FindBetweenEvenPoints(std::span<const Filter<double>> sections)
{
    if (firstSplit_ >= spacing_ - 1 || !PreparesBounds(sections))
        return firstSplit_ >= spacing_ - 1 ? 1.0 : CheckEveryPoint(sections);

    share_ = 1.0;
    decisive_ = size_;
    Powers lowest{};
    Powers highest{};
    Search(MakeStretch(MakeEnd(firstSplit_, lowest), MakeEnd(spacing_ - 1, highest), false, 0, 0));
    return std::clamp(share_, 0.0, 1.0);
}

double YRepetitionShareSearch::CheckEveryPoint(std::span<const Filter<double>> sections)
{
    sections_ = sections;
    rest_ = sections.subspan(std::min<std::size_t>(1, sections.size()));
    share_ = 1.0;
    decisive_ = size_;
    for (int index = 0; index < size_; ++index)
        Check(index);
    return std::clamp(share_, 0.0, 1.0);
}

bool YRepetitionShareSearch::PreparesBounds(std::span<const Filter<double>> sections)
{
    if (sections.empty() || sections.size() > kMaxSections)
        return false;
    sections_ = sections;
    rest_ = sections.subspan(1);
    firstMarginDb_ = restMarginDb_ = kLeastMarginDb;
    taps_.b0.fill(1.0);
    taps_.b1.fill(0.0);
    taps_.b2.fill(0.0);
    taps_.a1.fill(0.0);
    taps_.a2.fill(0.0);
    for (std::size_t i = 0; i < sections.size(); ++i)
    {
        turns_[i] = ResponseTurns(sections[i]);
        const double rounding = turns_[i].GetRoundingShare();
        if (!(rounding <= kMostRounding))
            return false;
        (i == 0 ? firstMarginDb_ : restMarginDb_) += kDbPerRounding * rounding;

        const auto& c = sections[i].GetCoefficients();
        taps_.b0[i] = c.b0;
        taps_.b1[i] = c.b1;
        taps_.b2[i] = c.b2;
        taps_.a1[i] = c.a1;
        taps_.a2[i] = c.a2;
    }
    raisePower_ = PowerFromDb(kMaxCascadeDb + kToleranceDb - firstMarginDb_ - restMarginDb_);
    restTolerancePower_ = PowerFromDb(kToleranceDb - restMarginDb_);
    return true;
}

YRepetitionShareSearch::End YRepetitionShareSearch::MakeEnd(int index, Powers& powers)
{
    // GetPowerResponse() of each section, in one loop of a fixed length that the compiler runs on two lanes at once.
    const Cell& cell = GetCell(index);
    const YAudioFilters::ResponsePoint point = cell.point;
    Powers result;
    for (std::size_t i = 0; i < result.size(); ++i)
    {
        const double numeratorReal = taps_.b0[i] + taps_.b1[i] * point.cosine + taps_.b2[i] * point.doubleCosine;
        const double numeratorImaginary = taps_.b1[i] * point.sine + taps_.b2[i] * point.doubleSine;
        const double denominatorReal = 1.0 + taps_.a1[i] * point.cosine + taps_.a2[i] * point.doubleCosine;
        const double denominatorImaginary = taps_.a1[i] * point.sine + taps_.a2[i] * point.doubleSine;
        result[i] = (numeratorReal * numeratorReal + numeratorImaginary * numeratorImaginary) /
                    (denominatorReal * denominatorReal + denominatorImaginary * denominatorImaginary);
    }
    powers = result;
    return {index, cell.place, powers.data()};
}

void YRepetitionShareSearch::Search(const Stretch& stretch)
{
    const End& low = stretch.low;
    const End& high = stretch.high;
    if (CannotLower(stretch.leastShare, stretch.withLow ? low.index : low.index + 1))
        return;

    Powers powers{};
    if (high.index - low.index <= kLeafPoints)
    {
        if (stretch.withLow)
            CheckWhereItMayLower(low);
        for (int index = low.index + 1; index < high.index; ++index)
            CheckWhereItMayLower(MakeEnd(index, powers));
        CheckWhereItMayLower(high);
        for (int i = stretch.firstOwn; i < stretch.endOwn; ++i)
            CheckWhereItMayLower(MakeEnd(ownPoints_[static_cast<std::size_t>(i)], powers));
        return;
    }

    const End middle = MakeEnd(low.index + (high.index - low.index) / 2, powers);
    int splitOwn = stretch.firstOwn;
    while (splitOwn < stretch.endOwn && GetCell(ownPoints_[static_cast<std::size_t>(splitOwn)]).place <= middle.place)
        ++splitOwn;
    const Stretch lower = MakeStretch(low, middle, stretch.withLow, stretch.firstOwn, splitOwn);
    const Stretch upper = MakeStretch(middle, high, false, splitOwn, stretch.endOwn);
    // The half that may give the lower share first, so that the share found there rules out much of the other.
    const bool upperFirst = upper.leastShare < lower.leastShare;
    Search(upperFirst ? upper : lower);
    Search(upperFirst ? lower : upper);
}

YRepetitionShareSearch::Stretch YRepetitionShareSearch::MakeStretch(const End& low, const End& high, bool withLow,
                                                                    int firstOwn, int endOwn) const
{
    const ResponseTurns::Range first = turns_[0].Between(low.place, high.place, low.powers[0], high.powers[0]);
    ResponseTurns::Range rest{1.0, 1.0};
    for (std::size_t i = 1; i < sections_.size(); ++i)
    {
        const ResponseTurns::Range range = turns_[i].Between(low.place, high.place, low.powers[i], high.powers[i]);
        rest.least *= range.least;
        rest.greatest *= range.greatest;
    }
    return {low, high, withLow, firstOwn, endOwn, GetLeastShare(first, rest)};
}

double YRepetitionShareSearch::GetLeastShare(ResponseTurns::Range first, ResponseTurns::Range rest) const
{
    // Check() takes a share only where |first + rest| passes max(bound, |first|) and the tolerance, which needs the
    // rest to pass the tolerance too; the share it takes there, (max(bound, |first|) - |first|) / |rest| with their
    // signs, is then at least what the bound less the first's most and the rest's most in size give.
    double leastShare = std::numeric_limits<double>::infinity();
    if (first.greatest * rest.greatest > raisePower_ && rest.greatest > restTolerancePower_)
    {
        const double mostFirstDb = PowerToDb(first.greatest) + firstMarginDb_;
        leastShare = std::max(kMaxCascadeDb - mostFirstDb, 0.0) / (PowerToDb(rest.greatest) + restMarginDb_);
    }
    if (first.least * rest.least * raisePower_ < 1.0 && rest.least * restTolerancePower_ < 1.0)
    {
        const double leastFirstDb = PowerToDb(first.least) - firstMarginDb_;
        leastShare = std::min(leastShare,
                              std::max(kMaxCascadeDb + leastFirstDb, 0.0) / -(PowerToDb(rest.least) - restMarginDb_));
    }
    return leastShare;
}

bool YRepetitionShareSearch::CannotLower(double leastShare, int firstIndex) const
{
    // Of two points that give one share, the first counts; that matters only for 0, which may come with either sign.
    return leastShare > share_ || (leastShare >= share_ && (share_ != 0.0 || firstIndex > decisive_));
}

void YRepetitionShareSearch::CheckWhereItMayLower(const End& point)
{
    double rest = 1.0;
    for (std::size_t i = 1; i < sections_.size(); ++i)
        rest *= point.powers[i];
    if (!CannotLower(GetLeastShare({point.powers[0], point.powers[0]}, {rest, rest}), point.index))
        Check(point.index);
}

void YRepetitionShareSearch::Check(int index)
{
    const YAudioFilters::ResponsePoint& point = GetCell(index).point;
    Offer(index, ToDb(YAudioFilters::GetMagnitudeResponse(first_, point)),
          ToDb(YAudioFilters::GetMagnitudeResponse(rest_, point)));
}

void YRepetitionShareSearch::Offer(int index, double firstDb, double restDb)
{
    // The response in dB is close to linear in the sections' gains in dB, so scaling the repetitions by `share`
    // turns first + rest into first + share * rest.
    const double limitDb = std::max(kMaxCascadeDb, std::abs(firstDb));
    if (std::abs(firstDb + restDb) > limitDb + kToleranceDb)
    {
        const double share = (std::copysign(limitDb, restDb) - firstDb) / restDb;
        if (share < share_ || (share == share_ && index < decisive_))
        {
            share_ = share;
            decisive_ = index;
        }
    }
}

double YRepetitionShareSearch::GetFrequency(int index) const
{
    if (index >= spacing_)
        return sections_[static_cast<std::size_t>(index - spacing_)].GetFrequency();
    if (index <= firstSplit_)
        return GetEvenFrequency(index);
    const auto* const starts = splitStarts_.data();
    const auto* const next = std::upper_bound(starts, starts + splitCount_ + 1, index);
    const auto stretch = static_cast<int>(next - starts) - 1;
    const int part = index - starts[stretch];
    if (part == 0 || stretch == splitCount_)
        return GetEvenFrequency(firstSplit_ + stretch);
    return GetEvenFrequency(firstSplit_ + stretch + static_cast<double>(part) / (*next - starts[stretch]));
}

const YRepetitionShareSearch::Cell& YRepetitionShareSearch::GetCell(int index)
{
    const auto fill = [&](Cell& cell, std::uint32_t stamp) -> const Cell& {
        if (stamp == 0 || cell.stamp != stamp)
        {
            const double frequency = GetFrequency(index);
            cell.place = YAudioFilters::GetPlace(frequency, sampleRate_);
            cell.point = YAudioFilters::ResponsePoint(frequency, sampleRate_);
            cell.stamp = stamp;
        }
        return cell;
    };
    if (index >= spacing_ && index - spacing_ < kMaxSections)
        return fill(own_[static_cast<std::size_t>(index - spacing_)], preparation_);
    if (index < spacing_ && index < kMaxGridPoints)
        return fill(spread_[static_cast<std::size_t>(index)], layout_);
    return fill(beyond_, 0);
}
