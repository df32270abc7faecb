/*
 * Manages biquad states as single memory blocks and runs them through the kernels of the dispatch
 * row. The templates do the work once for both precisions, and the public entries choose the type.
 * Callers hold a plain IIRState, so its tag is compared before it is cast to a BiquadCascade of
 * that type. A state comes from an init entry, may then be filtered, retuned or have its delay
 * values changed, and goes back through the free entry of its own precision.
 */
#include "dsp/primitives/IIRBiquad.h"

#include "dsp/primitives/PrimMemory.h"
#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/iir/IirBodies.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <new>

namespace
{
using prim::BiquadCascade;
using prim::BiquadSection;

/// Checks the arguments of an entry that takes a state with taps of type `T`.
template <class T, class... Arrays>
PrimStatus CheckState(const IIRState* state, std::int32_t len, const Arrays*... arrays) noexcept
{
    // Null pointers have to be ruled out before the tag is read through `state`. Callers without a
    // length of their own pass 1.
    if (const PrimStatus status = prim::CheckArguments(len, state, arrays...))
    {
        return status;
    }
    // The casts from IIRState to BiquadCascade<T> rely on this answer, as nothing else tells the
    // two precisions apart.
    return state->tag == BiquadCascade<T>::kTag ? kPrimOk : kPrimTagMismatch;
}

/// Null if there is no memory for it.
template <class T>
BiquadCascade<T>* AllocateCascade(std::int32_t numBiquads, const T* delayValues) noexcept
{
    static_assert(alignof(BiquadCascade<T>) <= kPrimAlignment);
    const auto count = static_cast<std::size_t>(numBiquads);
    // The sum is made in 64 bits because the allocator takes a 32-bit size: a large section count
    // would otherwise wrap to a small block that the sections overrun. A size above 2147483647 is
    // treated like a failed allocation.
    const std::uint64_t size = sizeof(BiquadCascade<T>) + std::uint64_t{count} * sizeof(BiquadSection<T>);
    const bool fits = size <= std::numeric_limits<std::int32_t>::max();
    void* const block = fits ? PrimAlignedAlloc(static_cast<std::int32_t>(size)) : nullptr;
    if (block == nullptr)
    {
        return nullptr;
    }

    auto* const cascade = new (block) BiquadCascade<T>;
    cascade->tag = BiquadCascade<T>::kTag;
    cascade->numBiquads = numBiquads;
    // The sections lie right behind the header in the same block, so one free releases both. The
    // pointer leads into its own block, so a bytewise copy of a state would still refer to the
    // sections of the first.
    cascade->sections = reinterpret_cast<BiquadSection<T>*>(cascade + 1);
    // Value construction gives the silent start that holds when `delayValues` is null.
    std::uninitialized_value_construct_n(cascade->sections, count);
    // The null test in the condition skips the loop entirely. Otherwise section 1, for instance,
    // takes values 2 and 3.
    for (std::size_t i = 0; delayValues != nullptr && i < count; ++i)
    {
        cascade->sections[i].delayLine = {delayValues[2 * i], delayValues[2 * i + 1]};
    }
    return cascade;
}

/// Looks at every section before it changes one, so that a refusal cannot leave a mixture of two filters.
template <class T>
PrimStatus LoadTaps(const T* taps, BiquadCascade<T>& cascade) noexcept
{
    constexpr std::int32_t kB0 = 0;
    constexpr std::int32_t kA0 = 3;
    for (std::int32_t i = 0; i < cascade.numBiquads; ++i)
    {
        // Section i starts at tap 6 i, so the a0 of section 1 is taps[9].
        const T* const section = taps + i * kIIRTapsPerSection;
        if (section[kA0] == 0 || section[kB0] == 0)
        {
            return kPrimDivisionByZero;
        }
    }

    if constexpr (std::is_same_v<T, float>)
    {
        prim::kIirRow->computeTapsF32(taps, cascade);
    }
    else
    {
        prim::kIirRow->computeTapsF64(taps, cascade);
    }
    return kPrimOk;
}

template <class T>
PrimStatus Init(IIRState** ppState, const T* taps, std::int32_t numBiquads, const T* delayValues) noexcept
{
    if (ppState == nullptr || taps == nullptr)
    {
        return kPrimNullPointer;
    }
    if (numBiquads < 1)
    {
        return kPrimBadSectionCount;
    }
    // The smart pointer owns the block until release(), so each early return below frees it.
    PrimAlignedPtr<BiquadCascade<T>> cascade(AllocateCascade(numBiquads, delayValues));
    if (cascade == nullptr)
    {
        return kPrimNoMemory;
    }

    // Only a success hands the block to the caller. After a refusal the smart pointer still holds
    // it and frees it on return.
    const PrimStatus status = LoadTaps(taps, *cascade);
    *ppState = status == kPrimOk ? cascade.release() : nullptr;
    return status;
}

template <class T>
PrimStatus SetTaps(const T* taps, IIRState* state) noexcept
{
    const PrimStatus status = CheckState<T>(state, 1, taps);
    // The section count comes from the state, so `taps` must hold six values for each section it
    // was created with; a shorter array cannot be noticed here.
    return status == kPrimOk ? LoadTaps(taps, *static_cast<BiquadCascade<T>*>(state)) : status;
}

template <class T>
PrimStatus ClearDelay(IIRState* state) noexcept
{
    const PrimStatus status = CheckState<T>(state, 1);
    // The status stands first in the condition, so a state that was refused, perhaps a null one,
    // is never read.
    for (std::int32_t i = 0; status == kPrimOk && i < state->numBiquads; ++i)
    {
        static_cast<BiquadCascade<T>*>(state)->sections[i].delayLine = {};
    }
    return status;
}

template <class T>
PrimStatus GetDelay(const IIRState* state, double* delayValues) noexcept
{
    const PrimStatus status = CheckState<T>(state, 1, delayValues);
    for (std::int32_t i = 0; status == kPrimOk && i < state->numBiquads; ++i)
    {
        // Values of a 32-bit state widen to double without loss, so giving them back through
        // SetDelay() restores the same delay line.
        const auto [s0, s1] = static_cast<const BiquadCascade<T>*>(state)->sections[i].delayLine;
        delayValues[2 * i] = s0;
        delayValues[2 * i + 1] = s1;
    }
    return status;
}

template <class T>
PrimStatus SetDelay(const double* delayValues, IIRState* state) noexcept
{
    const PrimStatus status = CheckState<T>(state, 1, delayValues);
    for (std::int32_t i = 0; status == kPrimOk && i < state->numBiquads; ++i)
    {
        static_cast<BiquadCascade<T>*>(state)->sections[i].delayLine = {static_cast<T>(delayValues[2 * i]),
                                                                        static_cast<T>(delayValues[2 * i + 1])};
    }
    return status;
}

template <class T>
PrimStatus Free(IIRState* state) noexcept
{
    // Checking the tag first keeps a state of the other precision allocated and usable. The
    // caller's own pointer is not reset after a free.
    const PrimStatus status = CheckState<T>(state, 1);
    if (status == kPrimOk)
    {
        PrimAlignedFree(static_cast<BiquadCascade<T>*>(state));
    }
    return status;
}
} // namespace

PrimStatus IIRBiquadInitF32(IIRState** ppState, const float* taps, std::int32_t numBiquads,
                            const float* delayValues) noexcept
{
    return Init(ppState, taps, numBiquads, delayValues);
}

PrimStatus IIRBiquadInitF64(IIRState** ppState, const double* taps, std::int32_t numBiquads,
                            const double* delayValues) noexcept
{
    return Init(ppState, taps, numBiquads, delayValues);
}

PrimStatus IIRSetTapsF32(const float* taps, IIRState* state) noexcept
{
    return SetTaps(taps, state);
}

PrimStatus IIRSetTapsF64(const double* taps, IIRState* state) noexcept
{
    return SetTaps(taps, state);
}

PrimStatus IIRClearDelay(IIRState* state) noexcept
{
    // Tries the 64-bit type first, and only a tag mismatch leads to the 32-bit one. A null pointer
    // is therefore reported at once, and a tag of neither kind ends as a mismatch.
    const PrimStatus status = ClearDelay<double>(state);
    return status == kPrimTagMismatch ? ClearDelay<float>(state) : status;
}

PrimStatus IIRGetDelay(const IIRState* state, double* delayValues) noexcept
{
    const PrimStatus status = GetDelay<double>(state, delayValues);
    return status == kPrimTagMismatch ? GetDelay<float>(state, delayValues) : status;
}

PrimStatus IIRSetDelay(const double* delayValues, IIRState* state) noexcept
{
    const PrimStatus status = SetDelay<double>(delayValues, state);
    return status == kPrimTagMismatch ? SetDelay<float>(delayValues, state) : status;
}

PrimStatus IIRFilterF32(const float* src, float* dst, std::int32_t len, IIRState* state) noexcept
{
    const PrimStatus status = CheckState<float>(state, len, src, dst);
    if (status == kPrimOk)
    {
        prim::kIirRow->filterF32(src, dst, len, *static_cast<BiquadCascade<float>*>(state));
    }
    return status;
}

PrimStatus IIRFilterF64(const float* src, float* dst, std::int32_t len, IIRState* state, float guard,
                        float bound) noexcept
{
    const PrimStatus status = CheckState<double>(state, len, src, dst);
    if (status == kPrimOk)
    {
        prim::kIirRow->filterF64(src, dst, len, *static_cast<BiquadCascade<double>*>(state), guard, bound);
    }
    return status;
}

PrimStatus IIRFilterPairF64(const float* const src[2], float* const dst[2], std::int32_t len, IIRState* const states[2],
                            float guard, float bound) noexcept
{
    // The three arrays must exist before the next check can read their elements.
    if (src == nullptr || dst == nullptr || states == nullptr)
    {
        return kPrimNullPointer;
    }
    const PrimStatus status = prim::CheckArguments(len, src[0], src[1], dst[0], dst[1], states[0], states[1]);
    if (status != kPrimOk)
    {
        return status;
    }
    if (states[0]->tag != BiquadCascade<double>::kTag || states[1]->tag != BiquadCascade<double>::kTag)
    {
        return kPrimTagMismatch;
    }

    // The pair kernel advances two separate cascades of equal length. With one state given twice,
    // the second signal has to start from the delay values that the first one leaves, which needs
    // two calls in this order.
    if (states[0] == states[1] || states[0]->numBiquads != states[1]->numBiquads)
    {
        // The status can be dropped, because the checks above already cover what this call tests.
        IIRFilterF64(src[0], dst[0], len, states[0], guard, bound);
        return IIRFilterF64(src[1], dst[1], len, states[1], guard, bound);
    }
    BiquadCascade<double>* const cascades[] = {static_cast<BiquadCascade<double>*>(states[0]),
                                               static_cast<BiquadCascade<double>*>(states[1])};
    prim::kIirRow->filterPairF64(src, dst, len, cascades, guard, bound);
    return kPrimOk;
}

PrimStatus IIRFilterSampleF64(float x, float* out, IIRState* state) noexcept
{
    const PrimStatus status = CheckState<double>(state, 1, out);
    if (status == kPrimOk)
    {
        *out = prim::kIirRow->filterSampleF64(x, *static_cast<BiquadCascade<double>*>(state));
    }
    return status;
}

PrimStatus IIRFreeF32(IIRState* state) noexcept
{
    return Free<float>(state);
}

PrimStatus IIRFreeF64(IIRState* state) noexcept
{
    return Free<double>(state);
}

PrimStatus IIRFreeF64Alt(IIRState* state) noexcept
{
    // The tag is not even read: whatever the state is, the answer is a mismatch.
    return state == nullptr ? kPrimNullPointer : kPrimTagMismatch;
}
