#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/sections/PackedSection.h"
#include "dsp/primitives/sections/SectionsBodies.h"
#include "dsp/primitives/simd/Walk.h"

#include <initializer_list>

// The reference runs each channel on its own, in scalars. The other levels run the two channels in the two lanes of a
// pack, so that neither waits for the other's feedback; a lane computes exactly what the reference computes.
namespace prim::PRIM_LEVEL_NAMESPACE
{
namespace
{
/// The taps in every lane, and the memory of channel `a` in lane 0 and of `b` in lane 1.
template <class P>
PRIM_INLINE Section<P> Load(const SectionTaps& taps, const SectionMemory& a, const SectionMemory& b) noexcept
{
    const auto lanes = [](double first, [[maybe_unused]] double second) {
        if constexpr (Scalar<P>)
            return first;
        else
            return P{first, second};
    };
    return {Broadcast<P>(taps.b0), Broadcast<P>(taps.b1), Broadcast<P>(taps.b2), Broadcast<P>(taps.a1),
            Broadcast<P>(taps.a2), lanes(a.s1, b.s1),     lanes(a.s2, b.s2)};
}

template <class P>
PRIM_INLINE P Filter(Section<P>& first, Section<P>& second, P x, float offset) noexcept
{
    return second.Run(first.Run(x) + static_cast<double>(offset));
}

void FilterTwo(const SectionTaps& firstTaps, const SectionTaps& secondTaps, float offset, SectionsChannel& a,
               SectionsChannel& b, std::int32_t len) noexcept
{
    if constexpr (kIsReference)
    {
        for (SectionsChannel* channel : {&a, &b})
        {
            Section<double> first = Load<double>(firstTaps, channel->first, channel->first);
            Section<double> second = Load<double>(secondTaps, channel->second, channel->second);
            for (Index i = 0; i < len; ++i)
            {
                const float x = channel->src[i] + offset;
                channel->dst[i] = static_cast<float>(Filter(first, second, static_cast<double>(x), offset));
            }
            channel->first = {first.s1, first.s2};
            channel->second = {second.s1, second.s2};
        }
    }
    else
    {
        Section<F64x2> first = Load<F64x2>(firstTaps, a.first, b.first);
        Section<F64x2> second = Load<F64x2>(secondTaps, a.second, b.second);
        for (Index i = 0; i < len; ++i)
        {
            const float xa = a.src[i] + offset;
            const float xb = b.src[i] + offset;
            const F64x2 y = Filter(first, second, F64x2{xa, xb}, offset);
            a.dst[i] = static_cast<float>(y[0]);
            b.dst[i] = static_cast<float>(y[1]);
        }
        a.first = {first.s1[0], first.s2[0]};
        b.first = {first.s1[1], first.s2[1]};
        a.second = {second.s1[0], second.s2[0]};
        b.second = {second.s1[1], second.s2[1]};
    }
}
} // namespace

constinit const SectionsBodies kSectionsBodies{
    .filterTwo = FilterTwo,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
