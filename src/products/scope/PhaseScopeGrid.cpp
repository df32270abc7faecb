#include "products/scope/PhaseScopeGrid.h"

#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/Vector.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr double kFastestFade = 0.9; // what is left of a cell after a block
constexpr double kLargestHit = 0.4;
constexpr double kSmallestHit = 0.02;
constexpr double kLevelFall = 0.8; // per block
constexpr float kLowestLevel = 0.001f;
constexpr double kUsedRadius = 0.9;
constexpr double kBright = 0.1;

/// Far above any signal, and low enough for the sum of two samples to stay finite.
constexpr float kLargestSample = 1e30f;

/// Where the bright cells of each row lie: from `first` to `last`, or nowhere when `first` lies beyond `last`.
struct BrightRows
{
    struct Extent
    {
        int first = PhaseScopeGrid::kSize;
        int last = -1;
    };
    std::array<Extent, PhaseScopeGrid::kSize> rows;

    explicit BrightRows(const PhaseScopeGrid::Cells& cells)
    {
        constexpr int kSize = PhaseScopeGrid::kSize;
        for (int row = 0; row < kSize; ++row)
        {
            // From both ends inwards, so that only the dark margins are read.
            const float* const cellsOfRow = cells.data() + static_cast<std::ptrdiff_t>(row) * kSize;
            Extent& extent = rows[row];
            extent.first = 0;
            while (extent.first < kSize && !(cellsOfRow[extent.first] >= kBright))
                ++extent.first;
            extent.last = kSize - 1;
            while (extent.last > extent.first && !(cellsOfRow[extent.last] >= kBright))
                --extent.last;
            if (extent.first == kSize)
                extent.last = -1;
        }
    }

    /// Calls visit(column, row, intensity) for each bright cell, row by row from the top, and with intensity 0 for the
    /// dim cells between them.
    template <typename Visit>
    void ForEach(const PhaseScopeGrid::Cells& cells, Visit visit) const
    {
        constexpr int kSize = PhaseScopeGrid::kSize;
        for (int row = 0; row < kSize; ++row)
        {
            const float* const cellsOfRow = cells.data() + static_cast<std::ptrdiff_t>(row) * kSize;
            for (int column = rows[row].first; column <= rows[row].last; ++column)
            {
                // A dim cell adds zero to every sum, which leaves it as it is, and costs no wrong guess of a branch.
                const float cell = cellsOfRow[column];
                visit(column, row, cell >= kBright ? double{cell} : 0.0);
            }
        }
    }
};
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
    VecAddConstF32InPlace(kDenormalGuard, cells_.data(), static_cast<int>(cells_.size()));
    VecMulConstF32InPlace(fade, cells_.data(), static_cast<int>(cells_.size()));

    const float scale = FollowLevel();
    const auto hit = static_cast<float>(std::lerp(kLargestHit, kSmallestHit, attack.load()));
    const auto place = [&](float value) {
        return kCentre + std::clamp(static_cast<int>(value * scale), -kCentre, kCentre);
    };
    for (int i = 0; i < kBlockLength; ++i)
    {
        const float left = GetBlock(0)[i];
        const float right = GetBlock(1)[i];
        float& cell = cells_[place(-(right + left)) * kSize + place(right - left)];
        cell = std::min(cell + hit, 1.0f);
    }
    blockCount_.fetch_add(1, std::memory_order_relaxed);
}

std::optional<PhaseScopeGrid::Spread> PhaseScopeGrid::MeasureSpread(const Cells& cells)
{
    // Each sum goes over the cells in the same order, however many sums share a pass.
    const BrightRows bright(cells);
    double weight = 0.0;
    double sumX = 0.0;
    double sumY = 0.0;
    bright.ForEach(cells, [&](int x, int y, double intensity) {
        weight += intensity;
        sumX += x * intensity;
        sumY += y * intensity;
    });
    if (weight == 0.0)
        return std::nullopt;
    const double centreX = sumX / weight;
    const double centreY = sumY / weight;

    // With the upper half folded onto the lower one, the mean offset points along the cloud.
    double foldedY = 0.0;
    double foldedX = 0.0;
    bright.ForEach(cells, [&](int x, int y, double intensity) {
        foldedY += std::abs(y - centreY) * intensity;
        foldedX += (y < centreY ? centreX - x : x - centreX) * intensity;
    });
    const double angle = std::atan2(foldedY, foldedX);

    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    double squaresAlong = 0.0;
    double squaresAcross = 0.0;
    bright.ForEach(cells, [&](int x, int y, double intensity) {
        const double along = (x - centreX) * cosine + (y - centreY) * sine;
        const double across = (x - centreX) * sine + (y - centreY) * -cosine;
        squaresAlong += along * along * intensity;
        squaresAcross += across * across * intensity;
    });
    const double along = std::sqrt(squaresAlong);
    const double across = std::sqrt(squaresAcross);
    const double total = along + across > 0.0 ? std::hypot(along, across) : 1.0;
    return Spread{.centreX = centreX,
                  .centreY = centreY,
                  .angle = angle,
                  .radiusAlong = (kCentre - std::abs(centreX - kCentre)) * along / total,
                  .radiusAcross = (kCentre - std::abs(centreY - kCentre)) * across / total};
}
