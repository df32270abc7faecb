#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/simd/Walk.h"
#include "dsp/primitives/stretch/StretchBodies.h"

// The reference handles one place at a time. The other levels take a pack of places, read the two samples of each
// place with one load, and compute in each lane exactly what the reference computes. With AVX, four places whose
// samples lie within a window of nine, as they do wherever the stretch squeezes by at most half, pick them out of the
// window with byte shuffles instead, which costs less than a load for each.
namespace prim::PRIM_LEVEL_NAMESPACE
{
namespace
{
inline constexpr int kPlaceLanes = kLanes<Block<double>>;

template <int N>
using Places = Pack<double, N>;

/// The numbers of the `N` places from `first` on, as doubles.
template <int N>
PRIM_INLINE Places<N> CountsFrom(Index first) noexcept
{
    return Broadcast<Places<N>>(static_cast<double>(first)) +
           LaneValues<Places<N>>(0, [](int lane) { return static_cast<double>(lane); });
}

/// The samples at the whole part of each place and after it, widened to double.
template <int N>
PRIM_INLINE void ReadPairs(const float* src, Pack<std::int32_t, N> whole, Places<N>& before, Places<N>& after) noexcept
{
    using Pair = Pack<float, 2>;
    if constexpr (N == 1)
    {
        before = src[whole];
        after = src[whole + 1];
    }
    else if constexpr (N == 2)
    {
        const F32x4 pairs = Join(Load<Pair>(src + whole[0]), Load<Pair>(src + whole[1]));
        before = Convert<double>(Shuffle<0, 2>(pairs));
        after = Convert<double>(Shuffle<1, 3>(pairs));
    }
    else
    {
        static_assert(N == 4);
        const F32x4 first = Join(Load<Pair>(src + whole[0]), Load<Pair>(src + whole[1]));
        const F32x4 second = Join(Load<Pair>(src + whole[2]), Load<Pair>(src + whole[3]));
        before = Convert<double>(Shuffle<0, 2, 4, 6>(first, second));
        after = Convert<double>(Shuffle<1, 3, 5, 7>(first, second));
    }
}

template <int N>
PRIM_INLINE Pack<float, N> Mix(Places<N> before, Places<N> after, Places<N> fraction) noexcept
{
    return Convert<float>(before * (1.0 - fraction) + after * fraction);
}

/// Writes the places `first` to `end` - 1, each on its own.
void StretchPlaces(const float* src, double step, float* dst, Index first, Index end) noexcept
{
    Walk<kPlaceLanes>(0, end - first, [=]<int N>(Width<N>, Index i) {
        const Places<N> place = CountsFrom<N>(first + i) * step;
        const Pack<std::int32_t, N> whole = Convert<std::int32_t>(place);
        Places<N> before;
        Places<N> after;
        ReadPairs<N>(src, whole, before, after);
        Store(dst + first + i, Mix<N>(before, after, place - Convert<double>(whole)));
    });
}

#if PRIM_LEVEL >= 4
/// The four samples of `window` to `window` + 8 at whole parts that lie within 7 of the first.
struct NearPicker
{
    __m128i fromFirstHalf; ///< byte indices into the first four samples, or ones with the top bit set
    __m128i fromSecondHalf;

    PRIM_INLINE explicit NearPicker(S32x4 whole) noexcept
    {
        const S32x4 bytes = (whole - whole[0]) * 4;
        const __m128i eachByte = _mm_shuffle_epi8(BitCast<__m128i>(bytes),
                                                  _mm_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12));
        const __m128i control = _mm_add_epi8(eachByte, _mm_setr_epi8(0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3));
        // A shuffle gives zero where the top bit is set and reads the low four bits elsewhere.
        fromFirstHalf = _mm_adds_epu8(control, _mm_set1_epi8(0x70));
        fromSecondHalf = _mm_sub_epi8(control, _mm_set1_epi8(16));
    }

    PRIM_INLINE F32x4 Pick(const float* window) const noexcept
    {
        return BitCast<F32x4>(_mm_or_si128(_mm_shuffle_epi8(Load<__m128i>(window), fromFirstHalf),
                                           _mm_shuffle_epi8(Load<__m128i>(window + 4), fromSecondHalf)));
    }
};

/// Writes the places from `first` on, four at a time, for as long as their samples lie within a window of nine that
/// ends within the source, and returns the first place that it left.
Index StretchNearPlaces(const float* src, std::int32_t from, double step, float* dst, Index first, Index end) noexcept
{
    Places<4> counts = CountsFrom<4>(first);

    Index i = first;
    for (; i + 4 <= end; i += 4)
    {
        const Places<4> places = counts * step;
        counts += 4.0;
        const S32x4 whole = Convert<std::int32_t>(places);
        if (whole[0] + 9 > from)
            break;

        // Where the line is stretched or squeezed a little, most places lie one sample apart and read straight on.
        const float* const window = src + whole[0];
        F32x4 before;
        F32x4 after;
        if (All(whole - whole[0] == S32x4{0, 1, 2, 3}))
        {
            before = Load<F32x4>(window);
            after = Load<F32x4>(window + 1);
        }
        else
        {
            const NearPicker picker(whole);
            before = picker.Pick(window);
            after = picker.Pick(window + 1);
        }
        // Places are not negative, so that their floor is the whole part.
        Store(dst + i, Mix<4>(Convert<double>(before), Convert<double>(after), places - Floor(places)));
    }
    return i;
}
#endif

void StretchLinear(const float* src, std::int32_t from, float* dst, std::int32_t to) noexcept
{
    if (from == 1)
    {
        for (std::int32_t i = 0; i < to; ++i)
            dst[i] = src[0];
        return;
    }
    dst[0] = src[0];
    if (to == 1)
        return;

    // Every place between the ends lies below from - 1, so that its second sample is still a source sample.
    const double step = static_cast<double>(from - 1) / static_cast<double>(to - 1);
    Index first = 1;
#if PRIM_LEVEL >= 4
    // The whole parts of four places at most two samples apart lie within 6 of the first.
    if (step <= 2.0)
        first = StretchNearPlaces(src, from, step, dst, first, to - 1);
#endif
    StretchPlaces(src, step, dst, first, to - 1);
    dst[to - 1] = src[from - 1];
}
} // namespace

constinit const StretchBodies kStretchBodies{
    .linearF32 = StretchLinear,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
