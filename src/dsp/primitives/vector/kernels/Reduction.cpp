/*
 * Finds extremes, their positions and dot products of float arrays. Each entry checks its
 * arguments, then runs a kernel; for the extremes, kIsReference selects the plainer reference
 * search. The searches here start from element 0, so they need at least one element. They take
 * single elements up to an alignment boundary, then whole packs, then the remaining elements
 * singly. The index search keeps its state in a Candidate, whose value and position change
 * together.
 */
#include "dsp/primitives/vector/DotProduct.h"
#include "dsp/primitives/vector/Extremes.h"
#include "dsp/primitives/vector/VectorBodies.h"

namespace prim::PRIM_LEVEL_NAMESPACE
{
namespace
{
/// Two packs: what the searches take in one round.
constexpr Index kRound = 8;

/// The positions that a search takes in whole, aligned rounds. It takes those before and after them singly.
struct Rounds
{
    // The range is half-open and its length a multiple of kRound. If both bounds equal the array
    // length, there are no rounds and the leading single steps cover everything.
    Index first;
    Index end;
};

Rounds RoundsOf(const float* src, Index first, Index len, std::size_t alignment) noexcept
{
    first += HeadLength(src + first, alignment);
    // A source that is not aligned to a float can never reach a pack boundary by whole elements,
    // so it gets no rounds.
    if (!IsAligned(src, sizeof(float)) || len < first + kRound)
    {
        return {len, len};
    }
    // For a length of 30 and a head of 3, the 27 elements left give 27 % 8 = 3, so the rounds run
    // from 3 to 27.
    return {first, len - (len - first) % kRound};
}

/// An element replaces the running value only by beating it, so a NaN never does, and never is replaced.
template <class Extreme>
float ReferenceExtreme(const float* src, Index len) noexcept
{
    float running = At(src, 0);
    const auto keepSingly = [&](Index first, Index end) {
        for (Index i = first; i < end; ++i)
        {
            running = Extreme::Pick(At(src, i), running);
        }
    };

    const Rounds rounds = RoundsOf(src, 0, len, sizeof(F32x4));
    keepSingly(0, rounds.first);
    // Every lane starts from the running value, so a NaN in element 0 fills all lanes and becomes
    // the result.
    F32x4 lanes = Broadcast<F32x4>(running);
    for (Index i = rounds.first; i < rounds.end; i += 4)
    {
        lanes = Extreme::Pick(Load<F32x4>(src + i), lanes);
    }
    running = Fold<Extreme>(lanes);
    keepSingly(rounds.end, len);
    return running;
}

/// Takes rounds of 16 from `i` on into four copies of `lanes`, and combines them.
template <class Extreme>
PRIM_INLINE F32x4 TakeBlocksOf16(F32x4 lanes, const float* src, Index& i, Index len) noexcept
{
    F32x4 a = lanes;
    F32x4 b = lanes;
    F32x4 c = lanes;
    F32x4 d = lanes;
    // The aligned loads need src + i on a pack boundary, which the caller arranges. The index is a
    // reference, so the caller resumes at the first element not taken, with fewer than 16 left.
    for (; len - i >= 16; i += 16)
    {
        // The running lane is the first operand, the reverse of ReferenceExtreme. A NaN element
        // therefore enters its lane, and the next element in that lane replaces it.
        a = Extreme::Pick(a, LoadAligned<F32x4>(src + i));
        b = Extreme::Pick(b, LoadAligned<F32x4>(src + i + 4));
        c = Extreme::Pick(c, LoadAligned<F32x4>(src + i + 8));
        d = Extreme::Pick(d, LoadAligned<F32x4>(src + i + 12));
    }
    return Extreme::Pick(Extreme::Pick(a, c), Extreme::Pick(b, d));
}

template <class Extreme>
float ExtremeKernel(const float* src, Index len) noexcept
{
    F32x4 lanes = Broadcast<F32x4>(At(src, 0));
    Index i = 0;
    if (IsAligned(src, sizeof(float)))
    {
        i = HeadLength(src, sizeof(F32x4));
        // Tells whether the first aligned pack lies 16 bytes off a 32-byte boundary. For an
        // address 4 bytes past one, the head is 3 elements and ends at byte 16, so one more pack
        // is taken and the blocks start at element 7.
        const bool isOddPack =
            (AddressOf(src) + static_cast<std::size_t>(i) * sizeof(float)) % (2 * sizeof(F32x4)) != 0;
        // An array that ends before that boundary is taken singly, which keeps the head and the
        // extra pack from reading past its end.
        if ((i > 0 && len <= i) || (isOddPack && len < i + 4))
        {
            return TakeEach<Extreme>(At(src, 0), src, 0, len);
        }
        // Only lane 0 carries the result of the head. The other lanes still hold element 0, and
        // the final fold merges them.
        lanes[0] = TakeEach<Extreme>(At(src, 0), src, 0, i);
        if (isOddPack)
        {
            lanes = Extreme::Pick(lanes, Load<F32x4>(src + i));
            i += 4;
        }
        lanes = TakeBlocksOf16<Extreme>(lanes, src, i, len);
    }
    // Takes the packs left over from the blocks, and nearly the whole array if the source is not
    // aligned to a float.
    for (; len - i >= 4; i += 4)
    {
        lanes = Extreme::Pick(lanes, Load<F32x4>(src + i));
    }
    return TakeEach<Extreme>(Fold<Extreme>(lanes), src, i, len);
}

/// The best element so far, and where it lies.
template <class Extreme>
class Candidate
{
public:
    explicit Candidate(const float* src) noexcept : src_(src), value_(At(src, 0)) {}

    float Value() const noexcept { return value_; }
    std::int32_t Position() const noexcept { return static_cast<std::int32_t>(position_); }

    void SearchSingly(Index first, Index end) noexcept
    {
        for (Index i = first; i < end; ++i)
        {
            // Only an element that beats the value is adopted, so among equals the earliest
            // position stays.
            if (Extreme::Beats(At(src_, i), value_))
            {
                Adopt(i);
            }
        }
    }

    /// One pass, in which every lane carries a position.
    void SearchInLanes(Rounds rounds) noexcept
    {
        F32x4 values = Broadcast<F32x4>(value_);
        S32x4 positions = Broadcast<S32x4>(Position());
        for (Index i = rounds.first; i < rounds.end; i += 4)
        {
            const F32x4 x = Load<F32x4>(src_ + i);
            // The positions must be updated before the values, because both depend on comparing x
            // with the old values.
            positions = Select(Extreme::Beats(x, values), S32x4{0, 1, 2, 3} + static_cast<std::int32_t>(i), positions);
            values = Extreme::Pick(x, values);
        }
        value_ = Fold<Extreme>(values);
        const auto holders = values == value_;
        // Several lanes may hold the extreme, so the smallest position wins: values {5, 9, 9, 2}
        // at {8, 13, 10, 11} give 10 for the largest. No lane equals a NaN; the value is NaN only
        // if element 0 is, hence position 0.
        position_ = Any(holders) ? Fold<Smallest>(Select(holders, positions, Broadcast<S32x4>(INT32_MAX))) : 0;
    }

    /// Finds the extreme of each segment, and looks for its position only if it is the best so far.
    void SearchInSegments(Rounds rounds) noexcept
    {
        constexpr Index kSegment = 2048;
        for (Index first = rounds.first; first < rounds.end; first += kSegment)
        {
            const Index count = Min(kSegment, rounds.end - first);
            const float extreme = BlockExtremeKernel<Extreme>(src_ + first, count);
            if (Extreme::Beats(extreme, value_))
            {
                // FindKernel counts from the start of the segment, so a hit at 10 in the segment
                // starting at 2051 is position 2061.
                Adopt(first + FindKernel(src_ + first, count, extreme));
            }
        }
    }

private:
    void Adopt(Index position) noexcept
    {
        // Reading the value back from the array keeps it in step with the position, which must lie
        // inside the array.
        value_ = At(src_, position);
        position_ = position;
    }

    const float* src_;
    float value_;
    Index position_ = 0;
};

template <class Extreme>
PrimStatus FindExtreme(const float* src, std::int32_t len, float* pExtreme) noexcept
{
    if (const PrimStatus status = CheckArguments(len, src, pExtreme))
    {
        return status;
    }
    *pExtreme = kIsReference ? ReferenceExtreme<Extreme>(src, len) : ExtremeKernel<Extreme>(src, len);
    return kPrimOk;
}

template <class Extreme>
PrimStatus FindExtremeIndex(const float* src, std::int32_t len, float* pExtreme, std::int32_t* pIndex) noexcept
{
    // A null pIndex is no error: it asks for the value alone, and FindExtreme makes the remaining
    // checks.
    if (pIndex == nullptr)
    {
        return FindExtreme<Extreme>(src, len, pExtreme);
    }
    if (const PrimStatus status = CheckArguments(len, src, pExtreme))
    {
        return status;
    }

    constexpr Index kShortestTwoPassSearch = 34;
    const bool onePass = kIsReference || len < kShortestTwoPassSearch;
    // The one-pass search starts at 1 because the candidate already holds element 0. The two-pass
    // search may start at 0, where looking at element 0 again changes nothing.
    const Rounds rounds = onePass ? RoundsOf(src, 1, len, sizeof(Wide<float>)) : RoundsOf(src, 0, len, sizeof(F32x4));
    Candidate<Extreme> best(src);
    best.SearchSingly(1, rounds.first);
    if (!onePass)
    {
        best.SearchInSegments(rounds);
    }
    else if (rounds.first < rounds.end)
    {
        best.SearchInLanes(rounds);
    }
    best.SearchSingly(rounds.end, len);
    *pExtreme = best.Value();
    *pIndex = best.Position();
    return kPrimOk;
}

PrimStatus MinMax(const float* src, std::int32_t len, float* pMin, float* pMax) noexcept
{
    if (const PrimStatus status = CheckArguments(len, src, pMin, pMax))
    {
        return status;
    }
    if constexpr (kIsReference)
    {
        // The maximum is kept in a local until the minimum is found, so writing pMin cannot
        // disturb the search even if it points into src.
        const float largest = ReferenceExtreme<Largest>(src, len);
        *pMin = ReferenceExtreme<Smallest>(src, len);
        *pMax = largest;
    }
    else
    {
        MinMaxKernel(src, len, pMin, pMax);
    }
    return kPrimOk;
}

PrimStatus DotProduct(const float* src1, const float* src2, std::int32_t len, float* pResult) noexcept
{
    if (const PrimStatus status = CheckArguments(len, src1, src2, pResult))
    {
        return status;
    }
    *pResult = DotProductKernel(src1, src2, len);
    return kPrimOk;
}
} // namespace

constinit const ReductionBodies kReductionBodies{
    .minMaxF32 = MinMax,
    .maxF32 = FindExtreme<Largest>,
    .minF32 = FindExtreme<Smallest>,
    .maxIndexF32 = FindExtremeIndex<Largest>,
    .minIndexF32 = FindExtremeIndex<Smallest>,
    .dotProductF32 = DotProduct,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
