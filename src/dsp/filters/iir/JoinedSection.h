#pragma once

#include "dsp/filters/iir/BiquadMemory.h"
#include "dsp/filters/iir/Filter.h"
#include "dsp/filters/iir/YIIRFilterState.h"
#include "dsp/primitives/StageJoin.h"

/// A biquad section that a loop runs sample by sample, in the transposed direct form II of
/// YIIRFilterState::SampleMemory, with the design that its memory answers. It notices by itself when the design
/// changes: the memory is carried over to a new design of the same type as YAudioFilters::RetuneMemory() carries it,
/// and the new design is joined to the old one over the block in which it takes over (StageJoin), the old one running
/// on from a copy of the memory as it stood. A new design of another type starts from silence, since what a low-pass
/// held is no memory of a high-pass; so does the first after Reset(), at once.
///
///     section.Take(design, frames);           // once a block, before its samples
///     y = section.Process(x);                 // each sample of the block
///     y = section.ProcessHeld(x);             // the same, in a loop for blocks that IsJoining() denies
///
/// Audio thread; small enough to copy into a local variable for a loop and back.
class JoinedSection
{
public:
    using Coefficients = YAudioFilters::Filter<double>::Coefficients;
    using Memory = YIIRFilterState::SampleMemory;

    /// Takes up `design` for the next block, of `frames`. Returns IsJoining(), which a block of one frame never is.
    bool Take(const YAudioFilters::Filter<double>& design, int frames) noexcept;

    /// The same with the memory map of `design`, for sections that share it and need it but once.
    bool Take(const YAudioFilters::Filter<double>& design, const YAudioFilters::BiquadMemoryMap& map,
              int frames) noexcept;

    /// Whether Take() would take up `design` anew, and so needs its map.
    [[nodiscard]] bool Changes(const YAudioFilters::Filter<double>& design) const noexcept
    {
        return !heard_ || design.GetCoefficients() != design_;
    }

    /// Whether the block taken up last joins a new design to the old one.
    [[nodiscard]] bool IsJoining() const noexcept { return joining_; }

    /// One sample of the block.
    double Process(double input) noexcept
    {
        heardInput_.Hear(input);
        const double output = memory_.Process(design_, input);
        if (!joining_)
            return output;
        const double old = oldMemory_.Process(oldDesign_, input);
        return old + (output - old) * join_.TakeShare();
    }

    /// Process() for a block that does not join.
    double ProcessHeld(double input) noexcept
    {
        heardInput_.Hear(input);
        return memory_.Process(design_, input);
    }

    /// Starts from silence; the next design is taken up at once.
    void Reset() noexcept;

    /// Starts with the memory that `input` held for ever would have left with `design`, which it takes up at once, and
    /// returns the level that this gives (YIIRFilterState::StartFromConstant()).
    double StartFromConstant(const YAudioFilters::Filter<double>& design, double input) noexcept;

    /// The memory as the design taken up last carries it on, for a kernel that runs a block that does not join. The
    /// kernel leaves the block's last YAudioFilters::HeardInput::kLength samples to ProcessHeld(), which notes the
    /// input that the memory was left by.
    Memory& GetMemory() noexcept { return memory_; }
    [[nodiscard]] const Coefficients& GetDesign() const noexcept { return design_; }
    /// The type of the design taken up last; whether there is one, HasDesign().
    [[nodiscard]] YAudioFilters::FilterType GetType() const noexcept { return type_; }
    [[nodiscard]] bool HasDesign() const noexcept { return heard_; }

private:
    /// Whether Take() carries the memory over to `design` and joins it to the old one.
    [[nodiscard]] bool Retunes(const YAudioFilters::Filter<double>& design) const noexcept;

    Memory memory_;
    Coefficients design_;
    YAudioFilters::BiquadMemoryMap map_; ///< of `design_`
    YAudioFilters::FilterType type_ = YAudioFilters::FilterType::Peak;
    Memory oldMemory_;
    Coefficients oldDesign_;
    StageJoin join_{1};
    YAudioFilters::HeardInput heardInput_; ///< the input samples taken last, which left `memory_`
    bool heard_ = false;                   ///< a design has been taken up since the section was reset
    bool joining_ = false;
};
