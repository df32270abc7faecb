#pragma once

#include "dsp/primitives/simd/Level.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#if PRIM_LEVEL >= 4
#include <immintrin.h>
#else
#include <smmintrin.h>
#endif

/// Packs are the compiler's own vector types. They have the arithmetic, bitwise and comparison operators, take a
/// scalar as either operand, give their lanes as `pack[i]`, and F32x4, F64x2, F32x8 and F64x4 pass to intrinsics as
/// they are. A comparison gives a mask: an integer pack whose lanes are all ones or all zeros.
///
/// A scalar counts as a pack of one lane whose mask is `bool`, so that one generic expression serves a kernel's
/// blocks, its head and tail, and the reference level.
namespace prim::PRIM_LEVEL_NAMESPACE
{
template <class T, int Lanes>
struct PackType
{
    using Type [[gnu::vector_size(Lanes * sizeof(T))]] = T;
};

template <class T>
struct PackType<T, 1>
{
    using Type = T;
};

template <class T, int Lanes>
using Pack = typename PackType<T, Lanes>::Type;

using F32x4 = Pack<float, 4>;
using F64x2 = Pack<double, 2>;
using S32x4 = Pack<std::int32_t, 4>;
using U32x4 = Pack<std::uint32_t, 4>;
using S64x2 = Pack<std::int64_t, 2>;
using U64x2 = Pack<std::uint64_t, 2>;
using F32x8 = Pack<float, 8>;  ///< level 4 only
using F64x4 = Pack<double, 4>; ///< level 4 only

/// The pack that fills an SSE register.
template <class T>
using Narrow = Pack<T, 16 / sizeof(T)>;

/// The widest pack that the level computes with. AVX has no 256-bit integer arithmetic.
template <class T>
using Wide = Pack<T, (kHasAvx && std::is_floating_point_v<T> ? 32 : 16) / sizeof(T)>;

template <class P>
concept Scalar = std::is_arithmetic_v<P>;

template <class P>
struct ElementType
{
    using Type = std::remove_cvref_t<decltype(std::declval<P&>()[0])>;
};

template <Scalar P>
struct ElementType<P>
{
    using Type = P;
};

template <class P>
using Element = typename ElementType<P>::Type;

template <class P>
inline constexpr int kLanes = static_cast<int>(sizeof(P) / sizeof(Element<P>));

template <class P>
using Mask = decltype(P{} < P{});

template <std::size_t Bytes>
using UnsignedOfSize = std::conditional_t<
    Bytes == 1, std::uint8_t,
    std::conditional_t<Bytes == 2, std::uint16_t, std::conditional_t<Bytes == 4, std::uint32_t, std::uint64_t>>>;

/// The unsigned pack that holds the bit patterns of `P`.
template <class P>
using Bits = Pack<UnsignedOfSize<sizeof(Element<P>)>, kLanes<P>>;

/// Whether `P` is exactly `Lanes` elements of type `T`.
template <class P, class T, int Lanes>
inline constexpr bool kIsPack = std::is_same_v<Element<P>, T> && (kLanes<P> == Lanes);

// Making and reshaping

template <class To, class From>
PRIM_INLINE To BitCast(From from) noexcept
{
    return __builtin_bit_cast(To, from);
}

template <class P>
PRIM_INLINE Bits<P> BitsOf(P pack) noexcept
{
    return BitCast<Bits<P>>(pack);
}

/// Converts each lane as static_cast does.
template <class T, class P>
PRIM_INLINE Pack<T, kLanes<P>> Convert(P pack) noexcept
{
    if constexpr (Scalar<P>)
    {
        return static_cast<T>(pack);
    }
#if PRIM_LEVEL >= 4
    else if constexpr (kIsPack<P, float, 4> && std::is_same_v<T, double>)
    {
        // GCC would convert the two halves apart and join them.
        return _mm256_cvtps_pd(pack);
    }
#endif
    else
    {
        return __builtin_convertvector(pack, Pack<T, kLanes<P>>);
    }
}

/// The bits of `value` in every lane.
template <class P>
PRIM_INLINE P Broadcast(Element<P> value) noexcept
{
    return [value]<std::size_t... Lane>(std::index_sequence<Lane...>)
    {
        return P{(static_cast<void>(Lane), value)...};
    }
    (std::make_index_sequence<kLanes<P>>{});
}

/// `value(lane)` for each lane of a pack that begins at `firstLane`.
template <class P, class Value>
PRIM_INLINE P LaneValues(int firstLane, Value value) noexcept
{
    return [&]<int... Lane>(std::integer_sequence<int, Lane...>)
    {
        return P{value(firstLane + Lane)...};
    }
    (std::make_integer_sequence<int, kLanes<P>>{});
}

/// One lane of a pack, or the scalar itself.
template <class P>
PRIM_INLINE Element<P> LaneOf(P pack, int lane) noexcept
{
    if constexpr (Scalar<P>)
        return pack;
    else
        return pack[lane];
}

/// Picks lanes from `a` followed by `b`; the result has as many lanes as there are indices.
template <int... Index, class P>
PRIM_INLINE auto Shuffle(P a, P b) noexcept
{
    return __builtin_shufflevector(a, b, Index...);
}

template <int... Index, class P>
PRIM_INLINE auto Shuffle(P pack) noexcept
{
    return __builtin_shufflevector(pack, pack, Index...);
}

/// The pack of twice the lanes that holds `lower` and then `upper`.
template <class P>
PRIM_INLINE auto Join(P lower, P upper) noexcept
{
#if PRIM_LEVEL >= 4
    if constexpr (kIsPack<P, double, 2>)
    {
        // GCC would not otherwise take `upper` straight from memory.
        return _mm256_insertf128_pd(_mm256_castpd128_pd256(lower), upper, 1);
    }
    else
#endif
    {
        return [ lower, upper ]<int... Lane>(std::integer_sequence<int, Lane...>)
        {
            return Shuffle<Lane...>(lower, upper);
        }
        (std::make_integer_sequence<int, 2 * kLanes<P>>{});
    }
}

template <class P>
PRIM_INLINE P Reverse(P pack) noexcept
{
    if constexpr (Scalar<P>)
    {
        return pack;
    }
    else
    {
        return [pack]<int... Lane>(std::integer_sequence<int, Lane...>)
        {
            return Shuffle<(kLanes<P> - 1 - Lane)...>(pack);
        }
        (std::make_integer_sequence<int, kLanes<P>>{});
    }
}

// Memory

PRIM_INLINE std::uintptr_t AddressOf(const void* pointer) noexcept
{
    return reinterpret_cast<std::uintptr_t>(pointer);
}

PRIM_INLINE bool IsAligned(const void* pointer, std::size_t bytes) noexcept
{
    return AddressOf(pointer) % bytes == 0;
}

/// Reads a pack or a scalar from any address, even one that is not a multiple of the element size.
template <class P>
PRIM_INLINE P Load(const void* source) noexcept
{
    P pack;
    __builtin_memcpy(&pack, source, sizeof pack);
    return pack;
}

template <class P>
PRIM_INLINE P LoadAligned(const void* source) noexcept
{
    return Load<P>(__builtin_assume_aligned(source, sizeof(P)));
}

/// Reads the first `count` lanes and takes the others from `padding`.
template <class P>
PRIM_INLINE P LoadPartial(const void* source, std::ptrdiff_t count, P padding = P{}) noexcept
{
    __builtin_memcpy(&padding, source, static_cast<std::size_t>(count) * sizeof(Element<P>));
    return padding;
}

/// Writes a pack or a scalar to any address.
template <class P>
PRIM_INLINE void Store(void* destination, P pack) noexcept
{
    __builtin_memcpy(destination, &pack, sizeof pack);
}

template <class P>
PRIM_INLINE void StoreAligned(void* destination, P pack) noexcept
{
    Store(__builtin_assume_aligned(destination, sizeof(P)), pack);
}

/// Writes the first `count` lanes.
template <class P>
PRIM_INLINE void StorePartial(void* destination, P pack, std::ptrdiff_t count) noexcept
{
    __builtin_memcpy(destination, &pack, static_cast<std::size_t>(count) * sizeof(Element<P>));
}

/// Writes an aligned pack past the caches. Other threads see it only after StoreFence().
template <class P>
PRIM_INLINE void StoreStreaming(void* destination, P pack) noexcept
{
#if PRIM_LEVEL >= 4
    if constexpr (sizeof(P) == 32)
    {
        _mm256_stream_ps(static_cast<float*>(destination), BitCast<F32x8>(pack));
    }
    else
#endif
    {
        _mm_stream_ps(static_cast<float*>(destination), BitCast<F32x4>(pack));
    }
}

PRIM_INLINE void StoreFence() noexcept
{
    _mm_sfence();
}

// Bits and masks. The second operand may be a mask or any other pack of the same size.

template <class P, class Q>
PRIM_INLINE P And(P a, Q b) noexcept
{
    return BitCast<P>(static_cast<Bits<P>>(BitsOf(a) & BitCast<Bits<P>>(b)));
}

/// The bits of `a` that are not set in `b`.
template <class P, class Q>
PRIM_INLINE P AndNot(P a, Q b) noexcept
{
    return BitCast<P>(static_cast<Bits<P>>(BitsOf(a) & ~BitCast<Bits<P>>(b)));
}

template <class P, class Q>
PRIM_INLINE P Or(P a, Q b) noexcept
{
    return BitCast<P>(static_cast<Bits<P>>(BitsOf(a) | BitCast<Bits<P>>(b)));
}

template <class P, class Q>
PRIM_INLINE P Xor(P a, Q b) noexcept
{
    return BitCast<P>(static_cast<Bits<P>>(BitsOf(a) ^ BitCast<Bits<P>>(b)));
}

/// Takes each lane, bit for bit, from `ifSet` or from `ifClear`.
template <class M, class P>
PRIM_INLINE P Select(M mask, P ifSet, P ifClear) noexcept
{
    if constexpr (Scalar<P>)
    {
        return mask ? ifSet : ifClear;
    }
    else
    {
        return Or(And(ifSet, mask), AndNot(ifClear, mask));
    }
}

/// The top bit of each 32-bit or 64-bit lane; lane 0 gives bit 0.
template <class P>
PRIM_INLINE int LaneBits(P mask) noexcept
{
    constexpr bool kHas32BitLanes = sizeof(Element<P>) == 4;
    if constexpr (std::is_same_v<P, bool>)
    {
        return mask ? 1 : 0;
    }
#if PRIM_LEVEL >= 4
    else if constexpr (sizeof(P) == 32)
    {
        return kHas32BitLanes ? _mm256_movemask_ps(BitCast<F32x8>(mask)) : _mm256_movemask_pd(BitCast<F64x4>(mask));
    }
#endif
    else
    {
        static_assert(sizeof(Element<P>) >= 4);
        return kHas32BitLanes ? _mm_movemask_ps(BitCast<F32x4>(mask)) : _mm_movemask_pd(BitCast<F64x2>(mask));
    }
}

template <class M>
PRIM_INLINE bool Any(M mask) noexcept
{
    return LaneBits(mask) != 0;
}

template <class M>
PRIM_INLINE bool All(M mask) noexcept
{
    constexpr int kLaneCount = kLanes<M>;
    return LaneBits(mask) == (1 << kLaneCount) - 1;
}

// Arithmetic

/// Clears the sign bits of a floating-point pack, also those of NaNs.
template <class P>
PRIM_INLINE P Abs(P pack) noexcept
{
    return AndNot(pack, Broadcast<P>(Element<P>{-0.0}));
}

/// The sign bits of a floating-point pack, alone.
template <class P>
PRIM_INLINE P SignOf(P pack) noexcept
{
    return And(pack, Broadcast<P>(Element<P>{-0.0}));
}

/// `a` where it is greater than `b`, else `b`: also where the two are equal or either is NaN.
template <class P>
PRIM_INLINE P Max(P a, P b) noexcept
{
    if constexpr (kIsPack<P, float, 4>)
        return _mm_max_ps(a, b);
    else if constexpr (kIsPack<P, double, 2>)
        return _mm_max_pd(a, b);
#if PRIM_LEVEL >= 4
    else if constexpr (kIsPack<P, float, 8>)
        return _mm256_max_ps(a, b);
    else if constexpr (kIsPack<P, double, 4>)
        return _mm256_max_pd(a, b);
#endif
    else
        return a > b ? a : b;
}

/// `a` where it is less than `b`, else `b`: also where the two are equal or either is NaN.
template <class P>
PRIM_INLINE P Min(P a, P b) noexcept
{
    if constexpr (kIsPack<P, float, 4>)
        return _mm_min_ps(a, b);
    else if constexpr (kIsPack<P, double, 2>)
        return _mm_min_pd(a, b);
#if PRIM_LEVEL >= 4
    else if constexpr (kIsPack<P, float, 8>)
        return _mm256_min_ps(a, b);
    else if constexpr (kIsPack<P, double, 4>)
        return _mm256_min_pd(a, b);
#endif
    else
        return a < b ? a : b;
}

/// Correctly rounded; never touches `errno`.
template <class P>
PRIM_INLINE P Sqrt(P pack) noexcept
{
    if constexpr (kIsPack<P, float, 1>)
        return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(pack)));
    else if constexpr (kIsPack<P, double, 1>)
        return _mm_cvtsd_f64(_mm_sqrt_pd(_mm_set_sd(pack)));
    else if constexpr (kIsPack<P, float, 4>)
        return _mm_sqrt_ps(pack);
#if PRIM_LEVEL >= 4
    else if constexpr (kIsPack<P, float, 8>)
        return _mm256_sqrt_ps(pack);
    else if constexpr (kIsPack<P, double, 4>)
        return _mm256_sqrt_pd(pack);
#endif
    else
        return _mm_sqrt_pd(pack);
}

/// The largest whole number not above each lane of doubles, exactly; that of -0.0 is -0.0. Needs SSE4.1.
template <class P>
PRIM_INLINE P Floor(P pack) noexcept
{
    static_assert(kHasSse41 && kLanes<P> > 1 && std::is_same_v<Element<P>, double>);
#if PRIM_LEVEL >= 4
    if constexpr (kLanes<P> == 4)
        return _mm256_floor_pd(pack);
    else
#endif
#if PRIM_LEVEL >= 3
        return _mm_floor_pd(pack);
#else
    return pack;
#endif
}

/// 1 / x of floats to within 1.5 * 2^-12. The bits differ between processor models.
template <class P>
PRIM_INLINE P ReciprocalEstimate(P pack) noexcept
{
    if constexpr (Scalar<P>)
        return _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(pack)));
#if PRIM_LEVEL >= 4
    else if constexpr (kLanes<P> == 8)
        return _mm256_rcp_ps(pack);
#endif
    else
        return _mm_rcp_ps(pack);
}

/// 1 / sqrt(x) of floats to within 1.5 * 2^-12. The bits differ between processor models.
template <class P>
PRIM_INLINE P ReciprocalSqrtEstimate(P pack) noexcept
{
    if constexpr (Scalar<P>)
        return _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(pack)));
#if PRIM_LEVEL >= 4
    else if constexpr (kLanes<P> == 8)
        return _mm256_rsqrt_ps(pack);
#endif
    else
        return _mm_rsqrt_ps(pack);
}

/// `a - b` in the even lanes and `a + b` in the odd ones: the last step of a complex product.
template <class P>
PRIM_INLINE P SubAdd(P a, P b) noexcept
{
    if constexpr (kIsPack<P, float, 4> && kHasSse3)
        return _mm_addsub_ps(a, b);
    else if constexpr (kIsPack<P, double, 2> && kHasSse3)
        return _mm_addsub_pd(a, b);
#if PRIM_LEVEL >= 4
    else if constexpr (kIsPack<P, float, 8>)
        return _mm256_addsub_ps(a, b);
    else if constexpr (kIsPack<P, double, 4>)
        return _mm256_addsub_pd(a, b);
#endif
    else if constexpr (kLanes<P> == 4)
        return Shuffle<0, 5, 2, 7>(a - b, a + b);
    else
        return Shuffle<0, 3>(a - b, a + b);
}
} // namespace prim::PRIM_LEVEL_NAMESPACE
