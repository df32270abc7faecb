#pragma once

#include "dsp/filters/iir/BiquadMemory.h"
#include "dsp/filters/iir/Filter.h"
#include "dsp/primitives/IIRBiquad.h"

#include <array>
#include <memory>
#include <span>
#include <tuple>

struct IIRState;

/// The memory of one channel in one filter section. It notices by itself when the section's design has changed,
/// and carries its memory over as YAudioFilters::RetuneMemory() does, from what the blocks before ended with, so that a
/// moving control does not click. A section whose type changes starts from silence: what a low-pass held is no memory
/// of a peak or a high-pass, and rung out through their gains it would burst.
///
/// A state that joins designs (JoinDesigns()) does not let a new design of the same type take over at the first
/// sample of a block: it joins it to the old one over the block, as StageJoin describes, so that a glide that
/// redesigns the section at each piece of the host's block does not step at each piece's first sample.
class YIIRFilterState
{
public:
    /// The memory of ProcessSample(), a transposed direct form II. A loop that works on a copy of it in a local
    /// variable, and stores that back afterwards, keeps it in registers.
    struct SampleMemory
    {
        double nextSample = 0.0;
        double sampleAfterNext = 0.0;

        double Process(const YAudioFilters::Filter<double>& section, double input) noexcept
        {
            return Process(section.GetCoefficients(), input);
        }

        double Process(const YAudioFilters::Filter<double>::Coefficients& c, double input) noexcept
        {
            const double output = c.b0 * input + nextSample;
            nextSample = c.b1 * input + sampleAfterNext - c.a1 * output;
            sampleAfterNext = c.b2 * input - c.a2 * output;
            return output;
        }
    };

    /// Starts from silence and allocates what Process() needs for sections of that precision.
    /// Without it the first Process() allocates.
    template <typename T>
    void Prepare(const YAudioFilters::Filter<T>& section);

    /// Starts from silence; the next design is taken up at once, since there is nothing heard to join it to.
    void Reset() noexcept;

    /// Whether a block that Process() or ProcessPair() filters with a new design of double precision and of the type of
    /// the last one joins it to that one; off at first.
    void JoinDesigns(bool joins) noexcept { joinsDesigns_ = joins; }

    /// Takes over the memory of another state and the design that it was last offered, so that it goes on filtering
    /// as that one would. It allocates only for a precision that this state was never prepared for.
    void CopyFrom(const YIIRFilterState& other);

    /// Takes the memory that it would hold had it heard what `base` heard plus `share` times what `added` heard: the
    /// memory of a linear filter is linear in what it heard. Both have filtered their blocks with one design, in double
    /// precision; this state goes on as `base` in all else.
    void Add(const YIIRFilterState& base, const YIIRFilterState& added, double share);

    /// Takes the memory that it would hold had it heard `factor` times what it heard: the memory of a linear filter
    /// is linear in what it heard. For sections of double precision, as Add().
    void Scale(double factor) noexcept;

    /// Starts with the memory that `input` held for ever would have left, and returns the level it gives then: a
    /// low-pass switched on under a signal goes on from the signal's present level rather than rising to it from
    /// silence. A section with a pole at 0 Hz, which no constant settles, starts from silence and gives 0.
    template <typename T>
    double StartFromConstant(const YAudioFilters::Filter<T>& section, double input);

    /// Filters a block and adds kDenormalGuard to it, and then holds each output within -`loudest`..`loudest` where
    /// that is finite (IIRFilterF64()): for sections of double precision in the filter kernel itself, as it writes the
    /// block. The two blocks have one length and may be the same.
    template <typename T>
    void Process(const YAudioFilters::Filter<T>& section, std::span<const float> input, std::span<float> output,
                 float loudest = kIIRUnbounded);

    /// Process() for two channels at once, in less time and with the same result: `states[i]` filters `inputs[i]`
    /// into `outputs[i]`. All blocks have one length; an output may be its own input, but no block of one channel
    /// may overlap a block of the other.
    static void ProcessPair(const YAudioFilters::Filter<double>& section, const std::array<YIIRFilterState*, 2>& states,
                            const std::array<std::span<const float>, 2>& inputs,
                            const std::array<std::span<float>, 2>& outputs, float loudest = kIIRUnbounded);

    /// Filters one sample, for a feedback loop. Its memory is apart from that of Process(), and it adds no guard.
    double ProcessSample(const YAudioFilters::Filter<double>& section, double input) noexcept
    {
        return sampleMemory_.Process(section, input);
    }

    SampleMemory& GetSampleMemory() noexcept { return sampleMemory_; }

private:
    struct FreeState
    {
        void operator()(IIRState* state) const noexcept;
    };

    /// The block filter of one precision, and the design that it was last offered.
    template <typename T>
    struct Kernel
    {
        std::unique_ptr<IIRState, FreeState> state;
        typename YAudioFilters::Filter<T>::Coefficients loaded;
        YAudioFilters::BiquadMemoryMap loadedMap; ///< of `loaded`
        YAudioFilters::FilterType loadedType = YAudioFilters::FilterType::Peak;
    };

    /// Loads a new design into the block filter of its precision and carries the memory over to it, for a block that
    /// takes it up as `takeover` says.
    template <typename T>
    IIRState* UpdateTaps(const YAudioFilters::Filter<T>& section, YAudioFilters::Takeover takeover);

    /// Whether the next block with `section` joins it to the design heard last.
    bool Joins(const YAudioFilters::Filter<double>& section) const noexcept;

    /// Process() of a block that joins a new design to the one heard last.
    void ProcessJoined(const YAudioFilters::Filter<double>& section, std::span<const float> input,
                       std::span<float> output, float loudest);

    std::tuple<Kernel<double>, Kernel<float>> kernels_;
    SampleMemory sampleMemory_;
    YAudioFilters::HeardInput heardInput_; ///< the last input samples filtered, which left the kernels' memory
    bool joinsDesigns_ = false;
    bool heard_ = false; ///< a block has been filtered since the state was prepared or reset
};
