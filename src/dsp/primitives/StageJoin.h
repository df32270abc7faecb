#pragma once

#include <cstddef>
#include <span>

/// Joins what a stage gives at a design that takes over at the start of a block (a filter's coefficients, a transfer
/// curve) to what it gives at the design that it ran before, so that the output does not step where the new design
/// takes over. Both designs run over the block from the memory that the stage holds: the old one on a copy, the new
/// one on the memory itself, carried over as the new design asks, which then goes on after the block. The output
/// fades from the old design's to the new one's, the new one's share being (i + 1) / n at the i-th of the n samples of
/// the join: the last sample is the new design's alone, so the next block, which runs the new design on from there,
/// goes on without a step, and each sample lies between what the two designs give. Within a glide that redesigns
/// the stage at each piece of the host's block, the output thus follows a smooth line through the designs.
///
///     StageJoin join(frames);
///     join.Fade(old, output); // `output` holds the new design's; a long join may come in parts, in order
///
/// A stage without memory, such as a curve, runs both designs on the same input. Audio thread.
class StageJoin
{
public:
    /// Over `frames` samples, at least 1.
    constexpr explicit StageJoin(int frames) noexcept
        : length_(frames < 1 ? 1 : frames), step_(1.0 / static_cast<double>(length_))
    {
    }

    /// Over `frames` samples, of which the first `joined` have passed: the part of a join across a host's block that
    /// a piece of it plays.
    constexpr StageJoin(int frames, int joined) noexcept : StageJoin(frames) { joined_ = joined < 0 ? 0 : joined; }

    /// The new design's share at the join's next sample, 0 < share <= 1, and moves on to the sample after it. From the
    /// join's last sample on it is 1 exactly.
    [[nodiscard]] constexpr double TakeShare() noexcept
    {
        return ++joined_ >= length_ ? 1.0 : static_cast<double>(joined_) * step_;
    }

    /// Fades the next samples of the join from `old`, what the old design gave, to `output`, what the new one gave;
    /// both have one length.
    template <typename Sample>
    void Fade(std::span<const Sample> old, std::span<Sample> output) noexcept
    {
        for (std::size_t i = 0; i < output.size(); ++i)
        {
            const double from = old[i];
            output[i] = static_cast<Sample>(from + (output[i] - from) * TakeShare());
        }
    }

private:
    int length_;
    double step_;    ///< of the share, per sample
    int joined_ = 0; ///< samples of the join so far
};
