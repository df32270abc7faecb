#include "products/scope/PhaseScopeGrid.h"

#include "dsp/primitives/DenormalGuard.h"

#include <algorithm>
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

/// The sum of term(column, row) times the intensity, over the bright cells.
template <typename Term>
double WeightedSum(const PhaseScopeGrid::Cells& cells, Term term)
{
    double sum = 0.0;
    for (int index = 0; index < std::ssize(cells); ++index)
    {
        if (cells[index] >= kBright)
            sum += term(index % PhaseScopeGrid::kSize, index / PhaseScopeGrid::kSize) * double{cells[index]};
    }
    return sum;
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
    for (float& cell : cells_)
        cell = (cell + kDenormalGuard) * fade;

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
}

std::optional<PhaseScopeGrid::Spread> PhaseScopeGrid::MeasureSpread(const Cells& cells)
{
    const double weight = WeightedSum(cells, [](int, int) { return 1.0; });
    if (weight == 0.0)
        return std::nullopt;
    const double centreX = WeightedSum(cells, [](int x, int) { return x; }) / weight;
    const double centreY = WeightedSum(cells, [](int, int y) { return y; }) / weight;

    // With the upper half folded onto the lower one, the mean offset points along the cloud.
    const double angle =
        std::atan2(WeightedSum(cells, [&](int, int y) { return std::abs(y - centreY); }),
                   WeightedSum(cells, [&](int x, int y) { return y < centreY ? centreX - x : x - centreX; }));

    const auto deviation = [&](double unitX, double unitY) {
        return std::sqrt(WeightedSum(
            cells, [&](int x, int y) { return std::pow((x - centreX) * unitX + (y - centreY) * unitY, 2); }));
    };
    const double along = deviation(std::cos(angle), std::sin(angle));
    const double across = deviation(std::sin(angle), -std::cos(angle));
    const double total = along + across > 0.0 ? std::hypot(along, across) : 1.0;
    return Spread{.centreX = centreX,
                  .centreY = centreY,
                  .angle = angle,
                  .radiusAlong = (kCentre - std::abs(centreX - kCentre)) * along / total,
                  .radiusAcross = (kCentre - std::abs(centreY - kCentre)) * across / total};
}
