#pragma once

#include <cstdint>

/// What a primitive returns. Primitives never throw or log. Negative values are errors, after which nothing has
/// been written; positive values are remarks of the vector maths and of the processor queries.
enum PrimStatus : std::int32_t
{
    kPrimOk = 0,

    kPrimBadRelation = -5,      ///< a threshold body was asked for an unknown comparison
    kPrimBadSize = -6,          ///< too few elements
    kPrimNullPointer = -8,      ///< a required pointer is null; tested before everything else
    kPrimNoMemory = -9,         ///< an allocation failed
    kPrimDivisionByZero = -10,  ///< a leading filter coefficient is 0
    kPrimBadFftOrder = -15,     ///< the FFT order is out of range
    kPrimBadFftFlag = -16,      ///< the FFT scaling flag is none of the four
    kPrimTagMismatch = -17,     ///< the state is not of a kind that the entry accepts
    kPrimBadSectionCount = -25, ///< fewer than one biquad

    kPrimOverflow = 12,    ///< the result of a finite element is infinite
    kPrimUnderflow = 17,   ///< the result of a finite element is subnormal or zero
    kPrimPole = 18,        ///< an element is a pole of the function
    kPrimDomainError = 19, ///< an element has no defined result

    kPrimOtherVendor = 20,      ///< the level was chosen, for a processor that is not "GenuineIntel"
    kPrimUnknownCpuCode = 21,   ///< not a code of PrimForceCpuLevel()
    kPrimCpuNotSupported = 36,  ///< the processor cannot answer the query
    kPrimUnknownCacheSize = 37, ///< the processor reports no cache
};

namespace prim
{
/// The checks that every entry starts with: its required pointers first, then its element count.
template <class... Pointers>
[[gnu::always_inline]] constexpr PrimStatus CheckArguments(std::int32_t len, const Pointers*... pointers) noexcept
{
    if ((... || !pointers))
    {
        return kPrimNullPointer;
    }
    return len < 1 ? kPrimBadSize : kPrimOk;
}
} // namespace prim
