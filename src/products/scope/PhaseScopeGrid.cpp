#include "products/scope/PhaseScopeGrid.h"

#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/Vector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace
{
constexpr double kFastestFade = 0.9; // what is left of a cell after a block
constexpr double kLargestHit = 0.4;
constexpr double kSmallestHit = 0.02;
constexpr double kLevelFall = 0.8; // per block
constexpr float kLowestLevel = 0.001f;
constexpr double kUsedRadius = 0.9;
constexpr double kBright = 0.1;

/// Cells that fade at a time: 8 KB.
constexpr std::size_t kFadeRun = 2048;

/// Far above any signal, and low enough for the sum of two samples to stay finite.
constexpr float kLargestSample = 1e30f;

/// A row whose bound falls below this has faded out. Half the faintest intensity shown leaves room for any rounding.
constexpr float kFadedBound = 0.5f * PhaseScopeGrid::kFaintestShown;

constexpr PhaseScopeGrid::RowSpans kWholeRows = [] {
    PhaseScopeGrid::RowSpans spans;
    spans.fill({0, PhaseScopeGrid::kSize - 1});
    return spans;
}();

/// The moments of the bright cells of one row, with columns counted from the centre. A bright cell lies between 0.1
/// and 1 and is a float, so it is a multiple of 2^-27; a column lies within 128 of the centre. Every product and every
/// row's sum is then a multiple of 2^-27 below 2^23, which a double holds exactly: the sums are exact in any order.
struct RowMoments
{
    double weight = 0.0;  ///< the sum of the intensities
    double offset = 0.0;  ///< of column - centre, each weighed by its intensity
    double squares = 0.0; ///< of (column - centre)^2, likewise
};

/// The bright cells of a row's span, whose cells outside it are dark, from both ends inwards, so that only the dark
/// margins are read one by one. Between the first and the last bright cell a dim one counts as zero, which adds nothing
/// and costs no wrong guess of a branch.
RowMoments MeasureRow(const float* cells, PhaseScopeGrid::RowSpan span)
{
    int first = span.first;
    while (first <= span.last && !(cells[first] >= kBright))
        ++first;
    int last = span.last;
    while (last > first && !(cells[last] >= kBright))
        --last;
    if (first > last)
        return {};

    // Four partial sums of each, which the exactness above leaves free of any rounding, kept side by side so that the
    // compiler makes vector code of each step.
    constexpr int kLanes = 4;
    std::array<double, kLanes> weights{};
    std::array<double, kLanes> offsets{};
    std::array<double, kLanes> squares{};
    const auto intensityAt = [cells](int column) {
        const float cell = cells[column];
        return cell >= kBright ? double{cell} : 0.0;
    };
    int column = first;
    for (; column + kLanes <= last + 1; column += kLanes)
    {
        std::array<double, kLanes> intensities;
        std::array<double, kLanes> places;
        for (int lane = 0; lane < kLanes; ++lane)
            intensities[lane] = intensityAt(column + lane);
        for (int lane = 0; lane < kLanes; ++lane)
            places[lane] = column + lane - PhaseScopeGrid::kCentre;
        for (int lane = 0; lane < kLanes; ++lane)
            weights[lane] += intensities[lane];
        for (int lane = 0; lane < kLanes; ++lane)
            offsets[lane] += places[lane] * intensities[lane];
        for (int lane = 0; lane < kLanes; ++lane)
            squares[lane] += places[lane] * places[lane] * intensities[lane];
    }
    for (; column <= last; ++column)
    {
        const double intensity = intensityAt(column);
        const double place = column - PhaseScopeGrid::kCentre;
        weights[0] += intensity;
        offsets[0] += place * intensity;
        squares[0] += place * place * intensity;
    }

    RowMoments row;
    for (int lane = 0; lane < kLanes; ++lane)
    {
        row.weight += weights[lane];
        row.offset += offsets[lane];
        row.squares += squares[lane];
    }
    return row;
}
} // namespace

PhaseScopeGrid::PhaseScopeGrid()
{
    PrepareBlocks(2, kBlockLength, 0);
}

void PhaseScopeGrid::FeedSamples(const float* left, const float* right, int frames)
{
    AddSamples(std::array{left, right}, frames);
}

void PhaseScopeGrid::ProcessNewSamples(int, std::span<float> samples)
{
    // A finite sum of squares, which one vector pass gives, shows every sample finite and far within the bound, where
    // the loop below would change nothing.
    float energy = 0.0f;
    VecDotProductF32(samples.data(), samples.data(), static_cast<int>(samples.size()), &energy);
    if (std::isfinite(energy))
        return;
    for (float& sample : samples)
        sample = std::isfinite(sample) ? std::clamp(sample, -kLargestSample, kLargestSample) : 0.0f;
}

float PhaseScopeGrid::FollowLevel() noexcept
{
    // The larger of |left + right| and |left - right| is |left| + |right|.
    for (int i = 0; i < kBlockLength; ++i)
        level_ = std::max(level_, std::abs(GetBlock(0)[i]) + std::abs(GetBlock(1)[i]) + kDenormalGuard);
    const auto scale = static_cast<float>(kCentre * kUsedRadius / std::max(level_, kLowestLevel));
    level_ = static_cast<float>(kLevelFall * level_);
    return scale;
}

void PhaseScopeGrid::ProcessBlock()
{
    const auto fade = static_cast<float>(std::lerp(kFastestFade, 1.0, release.load()));
    // A part of the cells at a time, which stays in the nearest cache between the two passes.
    for (std::size_t start = 0; start < cells_.size(); start += kFadeRun)
    {
        const auto length = static_cast<int>(std::min(kFadeRun, cells_.size() - start));
        VecAddMulConstF32InPlace(kDenormalGuard, fade, cells_.data() + start, length);
    }
    FadeRows(fade);

    const float scale = FollowLevel();
    const auto hit = static_cast<float>(std::lerp(kLargestHit, kSmallestHit, attack.load()));
    const auto place = [&](float value) {
        return kCentre + std::clamp(static_cast<int>(value * scale), -kCentre, kCentre);
    };
    for (int i = 0; i < kBlockLength; ++i)
    {
        const float left = GetBlock(0)[i];
        const float right = GetBlock(1)[i];
        const int row = place(-(right + left));
        const int column = place(right - left);
        float& cell = cells_[row * kSize + column];
        cell = std::min(cell + hit, 1.0f);
        RowSpan& span = rows_[row].recent;
        span.first = std::min(span.first, column);
        span.last = std::max(span.last, column);
    }
    blockCount_.fetch_add(1, std::memory_order_relaxed);
}

void PhaseScopeGrid::FadeRows(float fade) noexcept
{
    for (RowHistory& row : rows_)
    {
        // The cells' own steps, which keep the larger of two intensities the larger.
        row.olderBound = (row.olderBound + kDenormalGuard) * fade;
        if (row.olderBound >= kFadedBound)
            continue;
        // No cell exceeds 1, and one that stays dark with no fade at all would take billions of blocks to show.
        row.older = std::exchange(row.recent, {});
        row.olderBound = row.older.IsEmpty() ? 0.0f : 1.0f;
    }
}

void PhaseScopeGrid::CopyVisible(Visible& copy) const noexcept
{
    for (int row = 0; row < kSize; ++row)
    {
        const auto& [older, recent, olderBound] = rows_[row];
        const RowSpan span{std::min(older.first, recent.first), std::max(older.last, recent.last)};
        copy.spans[row] = span;
        if (span.IsEmpty())
            continue;
        const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(row) * kSize + span.first;
        std::copy_n(cells_.begin() + start, span.last - span.first + 1, copy.cells.begin() + start);
    }
}

std::optional<PhaseScopeGrid::Spread> PhaseScopeGrid::MeasureSpread(const Cells& cells)
{
    return MeasureSpread(cells, kWholeRows);
}

std::optional<PhaseScopeGrid::Spread> PhaseScopeGrid::MeasureSpread(const Visible& copy)
{
    return MeasureSpread(copy.cells, copy.spans);
}

std::optional<PhaseScopeGrid::Spread> PhaseScopeGrid::MeasureSpread(const Cells& cells, const RowSpans& spans)
{
    // Every sum below is exact, so the rows' moments are the same whatever part of each row is read, as long as it
    // holds all of the row's bright cells.
    std::array<RowMoments, kSize> rows;
    for (int row = 0; row < kSize; ++row)
        rows[row] = MeasureRow(cells.data() + static_cast<std::ptrdiff_t>(row) * kSize, spans[row]);

    // These sums stay exact as well: each is a multiple of 2^-27 below 2^25.
    double weight = 0.0;
    double sumX = 0.0;
    double sumY = 0.0;
    for (int row = 0; row < kSize; ++row)
    {
        weight += rows[row].weight;
        sumX += rows[row].offset + kCentre * rows[row].weight;
        sumY += row * rows[row].weight;
    }
    if (weight == 0.0)
        return std::nullopt;
    const double centreX = sumX / weight;
    const double centreY = sumY / weight;

    // With the upper half folded onto the lower one, the mean offset points along the cloud. A row lies wholly on one
    // side of the centre, so each row adds its own moments. The second moments come from sums of squares that cancel
    // where the cloud is thin, so these sums carry extended precision.
    using Wide = long double;
    const Wide shift = Wide{centreX} - kCentre; ///< of the centre from the middle column
    Wide foldedY = 0.0L;
    Wide foldedX = 0.0L;
    Wide squaresX = 0.0L; ///< of the offsets from the centre, weighed by intensity
    Wide productsXY = 0.0L;
    Wide squaresY = 0.0L;
    for (int row = 0; row < kSize; ++row)
    {
        const RowMoments& moments = rows[row];
        const Wide offsetY = row - Wide{centreY};
        const Wide offsetX = moments.offset - shift * moments.weight;
        foldedY += std::abs(offsetY) * moments.weight;
        foldedX += row < centreY ? -offsetX : offsetX;
        squaresX += moments.squares - shift * (2.0L * moments.offset - shift * moments.weight);
        productsXY += offsetY * offsetX;
        squaresY += offsetY * offsetY * moments.weight;
    }
    const auto angle = static_cast<double>(std::atan2(foldedY, foldedX));

    // The second moments along the axis and across it.
    const Wide cosine = std::cos(Wide{angle});
    const Wide sine = std::sin(Wide{angle});
    const Wide mixed = 2.0L * cosine * sine * productsXY;
    const auto squaresAlong =
        static_cast<double>(std::max(cosine * cosine * squaresX + mixed + sine * sine * squaresY, 0.0L));
    const auto squaresAcross =
        static_cast<double>(std::max(sine * sine * squaresX - mixed + cosine * cosine * squaresY, 0.0L));
    const double along = std::sqrt(squaresAlong);
    const double across = std::sqrt(squaresAcross);
    const double total = along + across > 0.0 ? std::hypot(along, across) : 1.0;
    return Spread{.centreX = centreX,
                  .centreY = centreY,
                  .angle = angle,
                  .radiusAlong = (kCentre - std::abs(centreX - kCentre)) * along / total,
                  .radiusAcross = (kCentre - std::abs(centreY - kCentre)) * across / total};
}
