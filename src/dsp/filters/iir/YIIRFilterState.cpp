/*
 * Runs one channel through a biquad kernel of either precision and keeps the kernel's taps, its
 * memory and the record of recent input in step as designs change. Blocks pass through
 * UpdateTaps(), which loads a changed design and carries the memory over; then the input is
 * recorded, and only then does the kernel run, since it may overwrite that input. A block in
 * double precision whose design has changed may instead go through ProcessJoined(), which runs the
 * old design beside the new one and fades between them. The memory for single samples is kept
 * apart from the kernels', but is reset, copied, added and scaled with them.
 */
#include "dsp/filters/iir/YIIRFilterState.h"

#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/IIRBiquad.h"
#include "dsp/primitives/StageJoin.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <type_traits>

using YAudioFilters::BiquadMemory;
using YAudioFilters::BiquadMemoryMap;
using YAudioFilters::Filter;
using YAudioFilters::RetuneMemory;
using YAudioFilters::Takeover;

namespace
{
/// The entries for taps of one precision.
template <typename T>
struct Entries;

// Names the kernel's entry points by precision, so that CopyFrom() and UpdateTaps() can each be
// one template. The primary template has no definition, so another precision does not compile.
template <>
struct Entries<double>
{
    static constexpr auto kInit = IIRBiquadInitF64;
    static constexpr auto kSetTaps = IIRSetTapsF64;
};

template <>
struct Entries<float>
{
    static constexpr auto kInit = IIRBiquadInitF32;
    static constexpr auto kSetTaps = IIRSetTapsF32;
};
/// The kernels refuse a b0 of 0 and then keep their old taps, so there must be some to keep.
template <typename T>
constexpr T kPassThroughTaps[kIIRTapsPerSection] = {1, 0, 0, 1, 0, 0};

/// Holds each sample within -`loudest`..`loudest` as IIRFilterF64() holds its outputs, where `loudest` is finite.
void HoldWithin(std::span<float> samples, float loudest) noexcept
{
    // Negated so that a NaN bound, like an unbounded one, leaves the samples as they are.
    if (!(loudest < kIIRUnbounded))
        return;
    for (float& sample : samples)
    {
        // A NaN compares false, and is held at -loudest.
        const float raised = sample > -loudest ? sample : -loudest;
        sample = raised < loudest ? raised : loudest;
    }
}
} // namespace

template <typename T>
void YIIRFilterState::Prepare(const Filter<T>& section)
{
    // Creates the kernel if there is none and loads the taps. Reset() comes after it, to drop
    // whatever memory was carried over to the new design.
    UpdateTaps(section, Takeover::AtOnce);
    Reset();
}

void YIIRFilterState::Reset() noexcept
{
    // Only memory is cleared: the taps and `loaded` stay as they are and still agree, so a next
    // block with the same design loads nothing.
    std::apply([](auto&... kernel) { (IIRClearDelay(kernel.state.get()), ...); }, kernels_);
    sampleMemory_ = {};
    heardInput_.Clear();
    // Keeps Joins() false until another block has been filtered.
    heard_ = false;
}

void YIIRFilterState::CopyFrom(const YIIRFilterState& other)
{
    const auto copy = [this]<typename T>(const Kernel<T>& from) {
        Kernel<T>& to = std::get<Kernel<T>>(kernels_);
        if (!from.state)
        {
            // The other state holds nothing in this precision. A kernel that exists here is
            // silenced but not freed, so that its old memory cannot ring on and a later block need
            // not allocate.
            if (to.state)
                IIRClearDelay(to.state.get());
            return;
        }
        if (!to.state)
        {
            IIRState* created = nullptr;
            // The pass-through taps only serve to create the kernel; the other state's design
            // replaces them just below.
            if (Entries<T>::kInit(&created, kPassThroughTaps<T>, 1, nullptr) != kPrimOk)
                throw std::bad_alloc();
            to.state.reset(created);
        }
        const auto& c = from.loaded;
        // The order is b0, b1, b2, a0, a1, a2, with a0 normalized to 1. The taps come from
        // `loaded`, which therefore has to match what the other kernel runs.
        const T taps[kIIRTapsPerSection] = {c.b0, c.b1, c.b2, 1, c.a1, c.a2};
        Entries<T>::kSetTaps(taps, to.state.get());
        double delay[2];
        IIRGetDelay(from.state.get(), delay);
        IIRSetDelay(delay, to.state.get());
        to.loaded = from.loaded;
        to.loadedMap = from.loadedMap;
        to.loadedType = from.loadedType;
    };
    // joinsDesigns_ is not copied: whether designs are joined remains this state's own setting.
    std::apply([&](const auto&... kernel) { (copy(kernel), ...); }, other.kernels_);
    sampleMemory_ = other.sampleMemory_;
    heardInput_ = other.heardInput_;
    heard_ = other.heard_;
}

void YIIRFilterState::Add(const YIIRFilterState& base, const YIIRFilterState& added, double share)
{
    // Brings over the design, the heard input and the flags of `base`, so that only the memories
    // are left to combine. It overwrites this state before `added` is read, so `added` must be
    // another object.
    CopyFrom(base);
    const IIRState* const from = std::get<Kernel<double>>(base.kernels_).state.get();
    const IIRState* const more = std::get<Kernel<double>>(added.kernels_).state.get();
    IIRState* const state = std::get<Kernel<double>>(kernels_).state.get();
    // Without a kernel of double precision on both sides there is nothing to combine, and this
    // state stays a plain copy of `base`.
    if (from == nullptr || more == nullptr || state == nullptr)
        return;
    std::array<double, 2> memory{};
    std::array<double, 2> addedMemory{};
    IIRGetDelay(from, memory.data());
    IIRGetDelay(more, addedMemory.data());
    // With 0.2 in `base`, 0.4 in `added` and a share of 0.5, the sum is 0.4.
    for (std::size_t i = 0; i < memory.size(); ++i)
        memory[i] += share * addedMemory[i];
    IIRSetDelay(memory.data(), state);
    const SampleMemory& a = base.sampleMemory_;
    const SampleMemory& b = added.sampleMemory_;
    sampleMemory_ = {a.nextSample + share * b.nextSample, a.sampleAfterNext + share * b.sampleAfterNext};
}

void YIIRFilterState::Scale(double factor) noexcept
{
    // A state that has not yet been prepared or run in double precision has no kernel here, but
    // its memory for single samples is scaled all the same.
    if (IIRState* const state = std::get<Kernel<double>>(kernels_).state.get(); state != nullptr)
    {
        std::array<double, 2> memory{};
        IIRGetDelay(state, memory.data());
        for (double& value : memory)
            value *= factor;
        IIRSetDelay(memory.data(), state);
    }
    sampleMemory_.nextSample *= factor;
    sampleMemory_.sampleAfterNext *= factor;
    // RetuneMemory() reads the heard input together with the memory at the next change of design,
    // so the two have to keep the same scale.
    heardInput_.Scale(factor);
}

template <typename T>
double YIIRFilterState::StartFromConstant(const Filter<T>& section, double input)
{
    const std::optional<YAudioFilters::SettledSection> settled =
        YAudioFilters::SettleOnConstant<T>(section.GetCoefficients(), input);
    if (!settled)
    {
        // The section is not loaded here; the next Process() does that.
        Reset();
        return 0.0;
    }
    const double values[] = {settled->memory.next, settled->memory.afterNext};
    // The taps first, so that the memory is not carried over to them as from another design.
    IIRSetDelay(values, UpdateTaps(section, Takeover::AtOnce));
    // Both memories get the same two values, so Process() and ProcessSample() each go on from the
    // settled level.
    sampleMemory_ = {values[0], values[1]};
    heardInput_.Hold(input);
    return settled->output;
}

template <typename T>
void YIIRFilterState::Process(const Filter<T>& section, std::span<const float> input, std::span<float> output,
                              float loudest)
{
    const int frames = static_cast<int>(input.size());
    // The block is heard once UpdateTaps() has carried the memory over from what the blocks before ended with, and
    // before the filter, which may overwrite it.
    if constexpr (std::is_same_v<T, double>)
    {
        // Asked before UpdateTaps(), which makes the new design the loaded one and so would hide
        // the change.
        if (Joins(section))
            ProcessJoined(section, input, output, loudest);
        else
        {
            IIRState* const state = UpdateTaps(section, Takeover::AtOnce);
            heardInput_.Hear(input);
            IIRFilterF64(input.data(), output.data(), frames, state, kDenormalGuard, loudest);
        }
    }
    else
    {
        IIRState* const state = UpdateTaps(section, Takeover::AtOnce);
        heardInput_.Hear(input);
        // This kernel call takes neither guard nor bound, so both are applied afterwards, the
        // bound last so that it also covers the guard.
        IIRFilterF32(input.data(), output.data(), frames, state);
        AddDenormalGuard(output.first(input.size()));
        HoldWithin(output.first(input.size()), loudest);
    }
    // Set after filtering, because Joins() asks whether an earlier block was heard, not this one.
    heard_ = true;
}

bool YIIRFilterState::Joins(const Filter<double>& section) const noexcept
{
    const Kernel<double>& kernel = std::get<Kernel<double>>(kernels_);
    // heard_ may stem from a block in single precision, so the kernel of double precision is
    // checked as well. A change of type is not joined, as UpdateTaps() starts such a section from
    // silence.
    return joinsDesigns_ && heard_ && kernel.state && section.GetCoefficients() != kernel.loaded &&
           section.GetType() == kernel.loadedType;
}

void YIIRFilterState::ProcessJoined(const Filter<double>& section, std::span<const float> input,
                                    std::span<float> output, float loudest)
{
    // The old design runs sample by sample from a copy of the memory, in parts short enough for the stack, each
    // before the new one overwrites an input that is its own output.
    constexpr std::size_t kPart = 64;

    Kernel<double>& kernel = std::get<Kernel<double>>(kernels_);
    // The old taps and the old memory are copied by value here, because UpdateTaps() below
    // overwrites both.
    const Filter<double>::Coefficients old = kernel.loaded;
    double delay[2];
    IIRGetDelay(kernel.state.get(), delay);
    SampleMemory oldMemory{delay[0], delay[1]};
    IIRState* const state = UpdateTaps(section, Takeover::Faded);
    heardInput_.Hear(input);
    // Memory that overflowed starts from silence, and there is nothing to join.
    if (!std::isfinite(delay[0]) || !std::isfinite(delay[1]))
    {
        IIRFilterF64(input.data(), output.data(), static_cast<int>(input.size()), state, kDenormalGuard, loudest);
        return;
    }

    // One join is made for the whole block and used by each part in turn, so the fade runs across
    // the parts and does not restart at each.
    StageJoin join(static_cast<int>(input.size()));
    std::array<float, kPart> heard;
    for (std::size_t first = 0; first < input.size(); first += kPart)
    {
        // A block of 150 samples runs in parts of 64, 64 and 22.
        const std::size_t count = std::min(kPart, input.size() - first);
        // The old design's output gets the same guard as the kernel adds to the new one's, so the
        // two sides of the fade share one offset.
        for (std::size_t i = 0; i < count; ++i)
            heard[i] = static_cast<float>(oldMemory.Process(old, input[first + i])) + kDenormalGuard;
        IIRFilterF64(input.data() + first, output.data() + first, static_cast<int>(count), state, kDenormalGuard);
        join.Fade(std::span<const float>(heard).first(count), output.subspan(first, count));
    }
    // What the old design gave, unbounded, fades out in the join: the bound holds what the two give together.
    HoldWithin(output.first(input.size()), loudest);
}

void YIIRFilterState::ProcessPair(const Filter<double>& section, const std::array<YIIRFilterState*, 2>& states,
                                  const std::array<std::span<const float>, 2>& inputs,
                                  const std::array<std::span<float>, 2>& outputs, float loudest)
{
    // The paired kernel runs one design per channel and cannot fade, so if either channel has a
    // design to join, both are filtered singly.
    if (states[0]->Joins(section) || states[1]->Joins(section))
    {
        states[0]->Process(section, inputs[0], outputs[0], loudest);
        states[1]->Process(section, inputs[1], outputs[1], loudest);
        return;
    }
    IIRState* const kernels[] = {states[0]->UpdateTaps(section, Takeover::AtOnce),
                                 states[1]->UpdateTaps(section, Takeover::AtOnce)};
    const float* const src[] = {inputs[0].data(), inputs[1].data()};
    float* const dst[] = {outputs[0].data(), outputs[1].data()};
    for (std::size_t channel = 0; channel < states.size(); ++channel)
    {
        // As in Process(), the input is recorded after the memory was carried over and before the
        // kernel may overwrite it.
        states[channel]->heardInput_.Hear(inputs[channel]);
        states[channel]->heard_ = true;
    }
    IIRFilterPairF64(src, dst, static_cast<int>(inputs[0].size()), kernels, kDenormalGuard, loudest);
}

// The pointer returned still belongs to kernels_. Throws std::bad_alloc if the kernel cannot be
// created, which can only happen on the first use of a precision.
template <typename T>
IIRState* YIIRFilterState::UpdateTaps(const Filter<T>& section, Takeover takeover)
{
    Kernel<T>& kernel = std::get<Kernel<T>>(kernels_);
    if (!kernel.state)
    {
        IIRState* created = nullptr;
        if (Entries<T>::kInit(&created, kPassThroughTaps<T>, 1, nullptr) != kPrimOk)
            throw std::bad_alloc();
        kernel.state.reset(created);
        kernel.loaded = {};
        kernel.loadedMap = {};
    }

    IIRState* const state = kernel.state.get();
    double delay[2];
    IIRGetDelay(state, delay);
    const BiquadMemory memory{delay[0], delay[1]};
    // Starts out equal to the memory, so that an unchanged design writes nothing back but still
    // passes the overflow check below.
    BiquadMemory retuned = memory;
    if (const auto& c = section.GetCoefficients(); c != kernel.loaded)
    {
        const T taps[kIIRTapsPerSection] = {c.b0, c.b1, c.b2, 1, c.a1, c.a2};
        Entries<T>::kSetTaps(taps, state);
        const BiquadMemoryMap map(c);
        // Reads the old type and the old map, so both may be replaced only after this. A new type
        // gets zeros for memory.
        retuned = section.GetType() == kernel.loadedType
                      ? RetuneMemory(kernel.loadedMap, map, memory, heardInput_, takeover)
                      : BiquadMemory{};
        kernel.loaded = c;
        kernel.loadedMap = map;
        kernel.loadedType = section.GetType();
    }
    // Memory that overflowed is silenced, so that the filter recovers with the next block.
    if (!std::isfinite(retuned.next) || !std::isfinite(retuned.afterNext))
        IIRClearDelay(state);
    else if (retuned != memory)
    {
        const double values[] = {retuned.next, retuned.afterNext};
        IIRSetDelay(values, state);
    }
    return state;
}

// One deleter serves both precisions, since the pointer's type does not tell them apart: a state
// that the F64 entry reports as mismatched goes to the F32 one.
void YIIRFilterState::FreeState::operator()(IIRState* state) const noexcept
{
    if (IIRFreeF64(state) == kPrimTagMismatch)
        IIRFreeF32(state);
}

// The templates' bodies are in this source file, so other files can link only to the precisions
// instantiated here.
template void YIIRFilterState::Prepare(const Filter<double>&);
template void YIIRFilterState::Prepare(const Filter<float>&);
template double YIIRFilterState::StartFromConstant(const Filter<double>&, double);
template double YIIRFilterState::StartFromConstant(const Filter<float>&, double);
template void YIIRFilterState::Process(const Filter<double>&, std::span<const float>, std::span<float>, float);
template void YIIRFilterState::Process(const Filter<float>&, std::span<const float>, std::span<float>, float);
