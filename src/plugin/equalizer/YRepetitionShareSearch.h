#pragma once

#include "dsp/filters/iir/Filter.h"
#include "dsp/filters/iir/FilterResponse.h"
#include "dsp/filters/iir/ResponseTurns.h"
#include "plugin/equalizer/BandPoint.h"

#include <array>
#include <cstdint>
#include <span>

/// Finds by how much to scale the gains of a band's repetitions, all its sections but the first, so that the band
/// stays within twice a band's range, or within what its first section gives alone, at each point that it checks:
/// points spread over the spectrum an eighth of the narrowest bandwidth apart, then each section's own frequency.
///
///     search.Prepare(sections, sampleRate);
///     const double share = search.Find(sections); // after each scaling of the repetitions, again
///
/// Find() gives what CheckEveryPoint() gives, bit for bit, and seldom checks more than a few points. Between two
/// points, each section's gain lies between what it gives at the two and where it turns, so a stretch that cannot hold
/// a point that lowers the share found so far needs no closer look; and a point needs a check only where what the
/// sections give there, worked out more quickly, leaves room for one. Audio thread; it allocates nothing.
class YRepetitionShareSearch
{
public:
    static constexpr int kMaxSections = 1 + BandHarmonics::kMaxCount;

    /// How the points lie: evenly in the logarithm of the frequency, or closer where the bumps narrow towards half the
    /// rate as well, between the even points.
    enum class Spacing
    {
        Even,
        Warped,
    };

    explicit YRepetitionShareSearch(Spacing spacing = Spacing::Even) noexcept : warped_(spacing == Spacing::Warped) {}

    /// Lays the points for sections of these frequencies and Qs, which scaling the gains leaves as they are: every
    /// round's sections have them. The first section is kept as it is until the next call.
    void Prepare(std::span<const YAudioFilters::Filter<double>> sections, double sampleRate);

    /// The share, 0..1; 1 where no scaling is needed. A point where a search of much the same sections decided, if
    /// not -1, is checked first, which rules out more of the others.
    double Find(std::span<const YAudioFilters::Filter<double>> sections, int likelyPoint = -1);

    /// What Find() gives where neither the even points nor the sections' own give a share below 1, as a search at the
    /// even points alone found: only the points between the even ones are searched.
    double FindBetweenEvenPoints(std::span<const YAudioFilters::Filter<double>> sections);

    /// The share from every point, in their order.
    double CheckEveryPoint(std::span<const YAudioFilters::Filter<double>> sections);

    /// The point that gave the last share, or -1 where none needed one.
    int GetDecisivePoint() const noexcept { return decisive_ < size_ ? decisive_ : -1; }

private:
    /// Where one point lies.
    struct Cell
    {
        double place = 0.0; ///< as ResponseTurns takes it
        YAudioFilters::ResponsePoint point;
        std::uint32_t stamp = 0; ///< of the layout or preparation for which the cell holds
    };

    /// A point with what each section gives there in power, to within rounding.
    struct End
    {
        int index;
        double place;
        const double* powers;
    };

    /// Room for every section's power at a point, in an even number of lanes for vectors of two.
    static constexpr int kLanes = kMaxSections + 1;
    using Powers = std::array<double, kLanes>;

    /// The sections' coefficients, each kind in a row, so that all sections are worked out at a point together; lanes
    /// beyond the sections pass their input on.
    struct Taps
    {
        Powers b0;
        Powers b1;
        Powers b2;
        Powers a1;
        Powers a2;
    };

    /// The spread points from `low` to `high`, with or without `low`, the sections' own frequencies among them, and
    /// the least share that any of them may give.
    struct Stretch
    {
        End low;
        End high;
        bool withLow;
        int firstOwn; ///< into ownPoints_
        int endOwn;
        double leastShare;
    };

    /// Room for the points spread over the spectrum up to rates of about 1 MHz; beyond, the points that do not fit
    /// are worked out anew each time.
    static constexpr int kMaxGridPoints = 3072;

    /// Most stretches between even points that are split, as many as lie close enough to half the rate for a Q of
    /// about 150; below them, the points stay even.
    static constexpr int kMaxSplitStretches = 1024;

    void LaySpreadPoints(int evenPoints);
    double GetEvenFrequency(double position) const;
    double GetFrequency(int index) const;
    const Cell& GetCell(int index);
    void SortOwnPoints();

    bool PreparesBounds(std::span<const YAudioFilters::Filter<double>> sections);
    End MakeEnd(int index, Powers& powers);
    void Search(const Stretch& stretch);
    Stretch MakeStretch(const End& low, const End& high, bool withLow, int firstOwn, int endOwn) const;
    double GetLeastShare(YAudioFilters::ResponseTurns::Range first, YAudioFilters::ResponseTurns::Range rest) const;
    bool CannotLower(double leastShare, int firstIndex) const;
    void CheckWhereItMayLower(const End& point);
    void Check(int index);
    void Offer(int index, double firstDb, double restDb);

    bool warped_;
    double sampleRate_ = 0.0;
    int spacing_ = 0;    ///< points spread over the spectrum; each section's own frequency follows
    int evenPoints_ = 0; ///< of them, those spread evenly in the logarithm of the frequency
    int firstSplit_ = 0; ///< the even point from which the stretches up to the highest are split
    int splitCount_ = 0;
    std::array<int, kMaxSplitStretches + 1> splitStarts_{}; ///< where each split stretch starts, then the highest
    int size_ = 0;
    YAudioFilters::Filter<double> first_;

    std::array<Cell, kMaxGridPoints> spread_;
    std::array<Cell, kMaxSections> own_;
    Cell beyond_;
    double layoutRate_ = 0.0;
    int layoutEvenPoints_ = 0;
    std::uint32_t layout_ = 0;      ///< of the spread points, new with each rate and spacing
    std::uint32_t preparation_ = 0; ///< new with each Prepare()

    /// The own points between the lowest spread point and the highest, by place, then those outside, which only
    /// a section above half the rate can give.
    std::array<int, kMaxSections> ownPoints_{};
    int ownInside_ = 0;
    int ownCount_ = 0;

    // The round in progress.
    std::span<const YAudioFilters::Filter<double>> sections_;
    std::span<const YAudioFilters::Filter<double>> rest_;
    std::array<YAudioFilters::ResponseTurns, kMaxSections> turns_;
    Taps taps_{};
    double firstMarginDb_ = 0.0;
    double restMarginDb_ = 0.0;
    double raisePower_ = 1.0; ///< first times rest at most that may pass the bound upwards; its inverse, downwards
    double restTolerancePower_ = 1.0; ///< rest at most that may pass the tolerance upwards; its inverse, downwards
    double share_ = 1.0;
    int decisive_ = 0; ///< the point that gave `share_`, or `size_` for none
};
