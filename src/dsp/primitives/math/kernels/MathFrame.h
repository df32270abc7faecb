#pragma once

#include "dsp/primitives/PrimStatus.h"
#include "dsp/primitives/math/kernels/MathLanes.h"

/// What all vector-maths entries share: the checks, the floating-point mode and the walk in groups.
///
/// A group whose elements are all ordinary takes a fast path without branches. If one is not, the whole group takes
/// the careful path, element by element. The two paths may differ in the last bit, which makes the group size part of
/// an entry's behaviour. A *job* tells the walk how to do either:
///
///     auto Read(at) const                  fetches the operands, through FourElements or OneElement
///     S32x4 IsOrdinary(operands) const     the lanes that are fit for the fast path
///     void Write(at, operands) const       the fast path
///     PrimStatus Careful(index) const      the careful path
namespace prim::PRIM_LEVEL_NAMESPACE::math
{
inline constexpr int kGroupSize = kIsReference ? 4 : 8;

struct FourElements
{
    Index index;

    template <class T>
    PRIM_INLINE Pack<T, kMathLanes> Read(const T* array) const noexcept
    {
        return Load<Pack<T, kMathLanes>>(array + index);
    }

    template <class P>
    PRIM_INLINE void Write(Element<P>* array, P values) const noexcept
    {
        Store(array + index, values);
    }
};

struct OneElement
{
    Index index;

    template <class T>
    PRIM_INLINE Pack<T, kMathLanes> Read(const T* array) const noexcept
    {
        return Broadcast<Pack<T, kMathLanes>>(Load<T>(array + index));
    }

    template <class P>
    PRIM_INLINE void Write(Element<P>* array, P values) const noexcept
    {
        Store<Element<P>>(array + index, values[0]);
    }
};

/// Takes the fast path for all the places given, unless one holds a special element.
template <class Job, class... Places>
PRIM_INLINE bool TryFastPath(const Job& job, Places... places) noexcept
{
    const auto tryWith = [&](const auto&... operands) __attribute__((always_inline))
    {
        const bool ordinary = All((job.IsOrdinary(operands) & ...));
        if (ordinary)
        {
            (job.Write(places, operands), ...);
        }
        return ordinary;
    };
    return tryWith(job.Read(places)...);
}

template <class Job>
[[gnu::noinline]] PrimStatus TakeCarefulPath(Job job, Index first, Index count, PrimStatus status) noexcept
{
    for (Index i = first; i < first + count; ++i)
    {
        if (const PrimStatus event = job.Careful(static_cast<std::int32_t>(i)))
        {
            status = event;
        }
    }
    return status;
}

/// Groups cover the largest multiple of `Stride` elements; the rest go singly.
/// Never inlined, so that no arithmetic can move across a change of the floating-point mode.
template <int GroupSize, int Stride = GroupSize, class Job>
[[gnu::noinline]] PrimStatus WalkGroups(Job job, Index len) noexcept
{
    static_assert(GroupSize == kMathLanes || GroupSize == 2 * kMathLanes);
    PrimStatus status = kPrimOk;
    Index i = 0;
    for (; i < len / Stride * Stride; i += GroupSize)
    {
        const bool done = GroupSize == kMathLanes ? TryFastPath(job, FourElements{i})
                                                  : TryFastPath(job, FourElements{i}, FourElements{i + kMathLanes});
        if (!done) [[unlikely]]
        {
            status = TakeCarefulPath(job, i, GroupSize, status);
        }
    }
    for (; i < len; ++i)
    {
        if (!TryFastPath(job, OneElement{i}))
        {
            status = TakeCarefulPath(job, i, 1, status);
        }
    }
    return status;
}

/// Rounds to nearest and honours subnormal numbers while it lives. If it had to change the mode for that, the
/// caller's exception flags come back with the caller's mode.
class ScopedIeeeMode
{
public:
    ScopedIeeeMode() noexcept
    {
        if ((callerWord_ & kModeBits) != 0)
        {
            _mm_setcsr(callerWord_ & ~kModeBits);
        }
    }

    ~ScopedIeeeMode()
    {
        if ((callerWord_ & kModeBits) != 0)
        {
            _mm_setcsr(callerWord_);
        }
    }

    ScopedIeeeMode(const ScopedIeeeMode&) = delete;
    ScopedIeeeMode& operator=(const ScopedIeeeMode&) = delete;

private:
    static constexpr unsigned kModeBits = _MM_FLUSH_ZERO_MASK | _MM_ROUND_MASK | _MM_DENORMALS_ZERO_MASK;

    unsigned callerWord_ = _mm_getcsr();
};

/// A whole entry; `arrays` are the pointers that the job needs.
template <int GroupSize = kGroupSize, int Stride = GroupSize, class Job, class... T>
PrimStatus RunJob(Job job, std::int32_t len, const T*... arrays) noexcept
{
    if (const PrimStatus status = CheckArguments(len, arrays...))
    {
        return status;
    }
    const ScopedIeeeMode mode;
    return WalkGroups<GroupSize, Stride>(job, len);
}

struct CarefulResult
{
    float value;
    PrimStatus status = kPrimOk;
};

/// The job of a function of one float, whose `Method` has the static members IsOrdinary(F32x4), Evaluate(F32x4) and
/// Careful(float).
template <class Method>
struct UnaryJob
{
    const float* src;
    float* dst;

    PRIM_INLINE F32x4 Read(auto at) const noexcept { return at.Read(src); }
    PRIM_INLINE S32x4 IsOrdinary(F32x4 x) const noexcept { return Method::IsOrdinary(x); }
    PRIM_INLINE void Write(auto at, F32x4 x) const noexcept { at.Write(dst, Method::Evaluate(x)); }

    PrimStatus Careful(std::int32_t index) const noexcept
    {
        const CarefulResult result = Method::Careful(Load<float>(src + index));
        Store(dst + index, result.value);
        return result.status;
    }
};

template <class Method>
PrimStatus RunUnary(const float* src, float* dst, std::int32_t len) noexcept
{
    return RunJob(UnaryJob<Method>{src, dst}, len, src, dst);
}
} // namespace prim::PRIM_LEVEL_NAMESPACE::math
