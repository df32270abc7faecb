#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

/// The powers of the last blocks in a ring of slots, and the sum of those above a gate.
///
/// SumAbove() gives, to the last bit, the sum that a loop over the slots in their order makes, yet adds again only
/// what has changed: the slots are kept in chunks, and a chunk whose members are the same as at the last sum, taken
/// while the running sum stays within one binade, is added in a single step. In a steady signal that is every chunk
/// but the one just written and the few where the sum doubles.
/// Nothing allocates after construction.
class YGatedPowerHistory
{
public:
    /// Allocates.
    explicit YGatedPowerHistory(std::size_t capacity);

    void Clear() noexcept;

    /// Stores a power in the next slot, over the oldest once every slot is full.
    void Add(double power) noexcept;

    std::size_t GetSize() const noexcept { return powers_.size(); }

    struct GatedSum
    {
        double sum = 0.0;
        int64_t count = 0;
    };

    /// The powers strictly above the gate: their sum, slot by slot from the first, and their count.
    GatedSum SumAbove(double gate) noexcept;

    static constexpr std::size_t kChunkLength = 64;

private:
    struct Chunk
    {
        /// For the gate the members were last chosen with, the highest power at or below it and the lowest above
        /// it: every gate from `below` up to, not including, `above` chooses the same members.
        double below = 0.0;
        double above = 0.0;
        int64_t count = 0;           ///< of members
        bool written = true;         ///< since the members were chosen
        uint32_t binade = kNoBinade; ///< biased exponent of the sum that `steps` counts spacings of
        uint64_t steps = 0;
    };

    static constexpr uint32_t kNoBinade = 0;
    static constexpr uint64_t kUneven = ~uint64_t{0}; ///< steps of a chunk that cannot be added in one step

    static void Choose(Chunk& chunk, std::span<const double> powers, double gate) noexcept;
    static uint64_t CountSteps(std::span<const double> powers, double gate, uint32_t binade) noexcept;
    static bool AddInOneStep(Chunk& chunk, std::span<const double> powers, double gate, double& sum) noexcept;

    std::vector<double> powers_;
    std::vector<Chunk> chunks_;
    std::size_t capacity_;
    std::size_t next_ = 0; ///< slot of the oldest power once the ring is full
};
