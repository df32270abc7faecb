#pragma once

#include "dsp/primitives/IIRBiquad.h"

#include <cstdint>
#include <type_traits>

/// What the states of both precisions begin with.
struct IIRState
{
    std::uint32_t tag;
    std::int32_t numBiquads;
};

namespace prim
{
/// The most samples that go through the block kernels at once.
inline constexpr std::int32_t kIirChunkLength = 1024;

/// A section's taps, divided by a0.
template <class T>
struct BiquadTaps
{
    T b0, b1, b2, a1, a2;
};

/// The recursion y[k] = w[k] - a1 y[k-1] - a2 y[k-2], unrolled so that four outputs need not wait for each other.
/// Each row holds the weights of one value in y[k] to y[k+3].
template <class T>
struct alignas(4 * sizeof(T)) LookAheadMatrix
{
    T last[4];       ///< of y[k-1]; the first is -a1
    T beforeLast[4]; ///< of y[k-2]; the first is -a2
    T input[3][4];   ///< of w[k] to w[k+2]; w[k+3] enters only y[k+3], with the weight 1
};

/// The memory of a section in transposed direct form II.
template <class T>
struct BiquadDelay
{
    T s0, s1;
};

template <class T>
struct BiquadSection
{
    LookAheadMatrix<T> lookAheadMatrix;
    BiquadTaps<T> taps;
    BiquadDelay<T> delayLine;
};

/// A state with taps of type `T`, followed in the same block by its sections. All processor levels share the layout,
/// so a state made before the level is chosen stays usable.
template <class T>
struct alignas(BiquadSection<T>) BiquadCascade : IIRState
{
    static constexpr std::uint32_t kTag = std::is_same_v<T, float> ? IIRTagBiquadF32 : IIRTagBiquadF64;

    BiquadSection<T>* sections;
};
} // namespace prim
