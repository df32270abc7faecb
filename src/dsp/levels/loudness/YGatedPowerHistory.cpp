#include "dsp/levels/loudness/YGatedPowerHistory.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

// Why a chunk may be added in one step. While a running sum s lies in one binade [2^e, 2^(e+1)), the doubles there
// are the multiples of one spacing u = 2^(e-52), s among them. Adding a member x >= 0 then rounds s + x to the
// multiple nearest to it, s + round(x / u) * u, whatever s is, unless x / u lies exactly halfway between two
// integers, where the even neighbour wins and so s decides. A chunk whose members have no such tie therefore adds
// the same number of spacings to every sum of that binade, as long as the sum stays inside it, and adding them all
// at once gives the very bits that adding the members one by one gives. Anything else is added one by one.

namespace
{
constexpr int kFractionBits = 52;
constexpr uint64_t kImplicitBit = uint64_t{1} << kFractionBits;
constexpr uint64_t kFractionMask = kImplicitBit - 1;
constexpr uint32_t kExponentMask = 0x7ff;
constexpr int kSpacingBias = 1023 + kFractionBits; ///< spacing of a binade = 2^(biased exponent - this)
constexpr double kStepLimit = static_cast<double>(kImplicitBit) * 2.0;

void AddOneByOne(std::span<const double> powers, double gate, double& sum) noexcept
{
    for (const double power : powers)
    {
        if (power > gate)
            sum += power;
    }
}
} // namespace

YGatedPowerHistory::YGatedPowerHistory(std::size_t capacity)
    : chunks_((capacity + kChunkLength - 1) / kChunkLength), capacity_(capacity)
{
    powers_.reserve(capacity);
}

void YGatedPowerHistory::Clear() noexcept
{
    powers_.clear();
    next_ = 0;
    for (Chunk& chunk : chunks_)
        chunk.written = true;
}

void YGatedPowerHistory::Add(double power) noexcept
{
    if (capacity_ == 0)
        return;
    std::size_t slot = powers_.size();
    if (slot < capacity_)
    {
        powers_.push_back(power);
    }
    else
    {
        slot = next_;
        powers_[slot] = power;
        next_ = (next_ + 1) % capacity_;
    }
    chunks_[slot / kChunkLength].written = true;
}

auto YGatedPowerHistory::SumAbove(double gate) noexcept -> GatedSum
{
    GatedSum result;
    const std::span<const double> powers(powers_);
    for (std::size_t start = 0; start < powers.size(); start += kChunkLength)
    {
        const std::span<const double> members = powers.subspan(start, std::min(kChunkLength, powers.size() - start));
        Chunk& chunk = chunks_[start / kChunkLength];
        if (chunk.written || !(chunk.below <= gate && gate < chunk.above))
            Choose(chunk, members, gate);
        if (chunk.count == 0)
            continue;
        result.count += chunk.count;
        if (!AddInOneStep(chunk, members, gate, result.sum))
            AddOneByOne(members, gate, result.sum);
    }
    return result;
}

void YGatedPowerHistory::Choose(Chunk& chunk, std::span<const double> powers, double gate) noexcept
{
    chunk.below = -std::numeric_limits<double>::infinity();
    chunk.above = std::numeric_limits<double>::infinity();
    chunk.count = 0;
    for (const double power : powers)
    {
        if (power > gate)
        {
            chunk.above = std::min(chunk.above, power);
            ++chunk.count;
        }
        else if (power <= gate)
        {
            chunk.below = std::max(chunk.below, power);
        }
    }
    if (std::isnan(gate))
    {
        // No power lies above it, and no other gate agrees.
        chunk.below = std::numeric_limits<double>::infinity();
        chunk.above = -std::numeric_limits<double>::infinity();
    }
    chunk.written = false;
    chunk.binade = kNoBinade;
}

uint64_t YGatedPowerHistory::CountSteps(std::span<const double> powers, double gate, uint32_t binade) noexcept
{
    const int scale = kSpacingBias - static_cast<int>(binade);
    uint64_t steps = 0;
    for (const double power : powers)
    {
        if (!(power > gate))
            continue;
        // Exact: a quotient too small to be a normal double lies far below one half, and rounds to 0 either way.
        const double spacings = std::ldexp(power, scale);
        if (!(spacings >= 0.0 && spacings < kStepLimit))
            return kUneven;
        const double whole = std::floor(spacings);
        const double fraction = spacings - whole;
        if (fraction == 0.5)
            return kUneven;
        steps += static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
        if (steps >= kImplicitBit)
            return kUneven;
    }
    return steps;
}

bool YGatedPowerHistory::AddInOneStep(Chunk& chunk, std::span<const double> powers, double gate, double& sum) noexcept
{
    const uint64_t bits = std::bit_cast<uint64_t>(sum);
    const uint64_t biased = bits >> kFractionBits; // the sign bit takes a negative sum out of range
    if (biased == 0 || biased >= kExponentMask)
        return false; // zero, subnormal, infinite, not a number or negative
    if (chunk.binade != biased)
    {
        chunk.steps = CountSteps(powers, gate, static_cast<uint32_t>(biased));
        chunk.binade = static_cast<uint32_t>(biased);
    }
    if (chunk.steps == kUneven || (bits & kFractionMask) + chunk.steps >= kImplicitBit)
        return false; // a tie, or the sum would leave its binade
    // Within the binade, a step of the significand is one spacing.
    sum = std::bit_cast<double>(bits + chunk.steps);
    return true;
}
