/*
 * Computes a complex FFT one point at a time, whole or split into matrices. TransformAtDepth()
 * recurses over the splits in `spec`: the rows of a matrix are finished, down to the leaves,
 * before TransformColumns() joins them. A leaf runs TransformDirect() on short runs, scales them,
 * and doubles their length with Radix2Pass() until they fill the leaf. Scaling happens only there,
 * so a point is scaled once at any depth. RecombineScalar() stands apart: it works on pairs of
 * bins and uses neither `spec` nor `work`.
 */
#include "dsp/primitives/fft/stages/ScalarTransform.h"

#include "dsp/primitives/fft/setup/FFTSpecRealF32.h"
#include "dsp/primitives/fft/setup/Tables.h"
#include "dsp/primitives/fft/stages/Butterflies.h"

#include <algorithm>

namespace prim::fft
{
namespace
{

/// A radix-2 pass takes this many twiddles through all its groups before it goes on to the next ones.
constexpr size_t kRadix2Chunk = 128;

/// w^k, w^2k and w^3k.
struct Radix4Entry
{
    Radix4Entry(const float* table, size_t k)
        : once(LoadPoint(table + k * kRadix4EntryFloats, 0)),
          twice(LoadPoint(table + k * kRadix4EntryFloats, 1)),
          thrice(LoadPoint(table + k * kRadix4EntryFloats, 2))
    {
    }

    Point once;
    Point twice;
    Point thrice;
};

/// The four points of one radix-4 butterfly. The quarters of a group hold the transforms of residues 0, 2, 1 and 3.
template <Direction D>
class Radix4Points
{
public:
    Radix4Points(float* group, size_t k, size_t span) : first_(group + kFloatsPerPoint * k), span_(span) {}

    // These read the memory that Combine() overwrites, so they give the inputs only until it runs.
    // With k = 1 and a span of 4, residue 1 is point 9 of the group and residue 2 is point 5.
    Point Residue1() const { return LoadPoint(first_, 2 * span_); }
    Point Residue2() const { return LoadPoint(first_, span_); }
    Point Residue3() const { return LoadPoint(first_, 3 * span_); }

    /// Finishes the butterfly, given the last three residues times their twiddles.
    void Combine(Point residue1, Point residue2, Point residue3) const
    {
        // The residues are in natural order here, so output q is bin k + q * span and is stored at
        // that place.
        Point x[4] = {LoadPoint(first_, 0), residue1, residue2, residue3};
        Butterfly4<D>(x);
        StorePoint(first_, 0, x[0]);
        StorePoint(first_, span_, x[1]);
        StorePoint(first_, 2 * span_, x[2]);
        StorePoint(first_, 3 * span_, x[3]);
    }

    void CombineUntwiddled() const { Combine(Residue1(), Residue2(), Residue3()); }

private:
    float* first_;
    size_t span_;
};

void Butterfly2(float* data, size_t low, size_t high, Point twiddledHigh)
{
    const Point a = LoadPoint(data, low);
    StorePoint(data, low, a + twiddledHigh);
    StorePoint(data, high, a - twiddledHigh);
}

// Joins two transforms of 4 points in each group of 8. Twiddle k is k eighths of a turn. Entry n /
// 8 holds one eighth as (r, -r) with r = 0.7071, so its two parts serve k = 1 and k = 3, and no
// other entry is read.
template <Direction D>
void PassTo8(float* data, size_t n, const float* table)
{
    const Point eighth = Radix4Entry(table, n / 8).once;
    for (float* group = data; group < data + kFloatsPerPoint * n; group += kFloatsPerPoint * 8)
    {
        Butterfly2(group, 0, 4, LoadPoint(group, 4));
        Butterfly2(group, 1, 5, TurnedOneEighth<D>(LoadPoint(group, 5), eighth.re));
        Butterfly2(group, 2, 6, Turned<D>(LoadPoint(group, 6)));
        Butterfly2(group, 3, 7, TurnedThreeEighths<D>(LoadPoint(group, 7), eighth.im));
    }
}

/// All nine twiddles follow by symmetry from one table entry, and most of them cost two products or none.
template <Direction D>
void PassTo16(float* data, size_t n, const float* table)
{
    // Counted in sixteenths of a turn, the twiddles are 1, 2, 3 for k = 1, then 2, 4, 6 and 3, 6,
    // 9.
    const Radix4Entry w(table, n / 16);
    const float rootHalf = w.twice.re;
    const float minusRootHalf = w.twice.im;
    // Three sixteenths of a turn is about (0.383, -0.924) and nine sixteenths is (-0.924, 0.383),
    // so swapping the parts is enough.
    const Point nineSixteenths{w.thrice.im, w.thrice.re};
    for (float* group = data; group < data + kFloatsPerPoint * n; group += kFloatsPerPoint * 16)
    {
        Radix4Points<D>(group, 0, 4).CombineUntwiddled();

        const Radix4Points<D> one(group, 1, 4);
        one.Combine(Twiddled<D>(one.Residue1(), w.once), TurnedOneEighth<D>(one.Residue2(), rootHalf),
                    Twiddled<D>(one.Residue3(), w.thrice));

        const Radix4Points<D> two(group, 2, 4);
        two.Combine(TurnedOneEighth<D>(two.Residue1(), rootHalf), Turned<D>(two.Residue2()),
                    TurnedThreeEighths<D>(two.Residue3(), minusRootHalf));

        const Radix4Points<D> three(group, 3, 4);
        three.Combine(Twiddled<D>(three.Residue1(), w.thrice), TurnedThreeEighths<D>(three.Residue2(), minusRootHalf),
                      Twiddled<D>(three.Residue3(), nineSixteenths));
    }
}

template <Direction D>
void Radix4Pass(float* data, size_t n, size_t span, const float* table)
{
    // The twiddles step by 1 / (4 * span) of a turn, which is `groups` entries in a table for n
    // points. With n = 256 and a span of 16 there are 4 groups, and k = 3 reads entry 12.
    const size_t groups = n / (4 * span);
    for (float* group = data; group < data + kFloatsPerPoint * n; group += kFloatsPerPoint * 4 * span)
    {
        // The twiddles of k = 0 are all 1. At a span of 1 this is the whole pass, and the table is
        // not read.
        Radix4Points<D>(group, 0, span).CombineUntwiddled();
        for (size_t k = 1; k < span; ++k)
        {
            const Radix4Entry w(table, k * groups);
            const Radix4Points<D> points(group, k, span);
            points.Combine(Twiddled<D>(points.Residue1(), w.once), Twiddled<D>(points.Residue2(), w.twice),
                           Twiddled<D>(points.Residue3(), w.thrice));
        }
    }
}

/// The unscaled transform of 2^order points, 4 or more, that are in bit-reversed order.
template <Direction D>
[[gnu::flatten]] void TransformDirect(float* data, int order, const float* table)
{
    const size_t n = size_t{1} << order;
    Radix4Pass<D>(data, n, 1, table);
    // The next pass takes groups of 8 or 16 points and would run past the end of 4.
    if (n == 4)
        return;

    // The passes in the loop lengthen the transforms fourfold, so an odd order needs a single
    // doubling first: 32 points go through 4, 8, 32 and 64 points through 4, 16, 64.
    const bool oddOrder = order % 2 != 0;
    if (oddOrder)
        PassTo8<D>(data, n, table);
    else
        PassTo16<D>(data, n, table);
    for (size_t span = oddOrder ? 8 : 16; span < n; span *= 4)
        Radix4Pass<D>(data, n, span, table);
}

/// Combines pairs of transforms of `span` points. The table holds a quarter turn; the next quarter is that times -i.
template <Direction D>
void Radix2Pass(float* data, size_t n, size_t span, const float* table)
{
    // k stays below `half`, so k * groups stays below n / 4, within the quarter turn. With n =
    // 4096 and a span of 1024, k = 5 reads entry 10.
    const size_t groups = n / (2 * span);
    const size_t half = span / 2;
    // Both are powers of two, so the chunks divide `half` exactly and the inner loop needs no
    // check for its end. Butterflies of different k share no points, so the chunks do not change
    // the result.
    const size_t chunk = std::min(kRadix2Chunk, half);
    for (size_t first = 0; first < half; first += chunk)
    {
        for (float* group = data; group < data + kFloatsPerPoint * n; group += kFloatsPerPoint * 2 * span)
        {
            for (size_t k = first; k < first + chunk; ++k)
            {
                const Point w = LoadPoint(table, k * groups);
                Butterfly2(group, k, span + k, Twiddled<D>(LoadPoint(group, span + k), w));
                Butterfly2(group, half + k, span + half + k,
                           Turned<D>(Twiddled<D>(LoadPoint(group, span + half + k), w)));
            }
        }
    }
}

template <Direction D>
void TransformLeaf(const FFTSpecRealF32& spec, float* data)
{
    const size_t n = size_t{1} << spec.leafOrder;
    const size_t run = size_t{1} << spec.directOrder;
    // Counts down to exactly 0 in whole runs. `leafOrder` must not be below `directOrder`, or `end
    // - run` wraps around.
    for (size_t end = n; end > 0; end -= run)
    {
        float* const points = data + kFloatsPerPoint * (end - run);
        TransformDirect<D>(points, spec.directOrder, spec.twiddleTable);
        // The radix-2 passes are linear, so scaling their input scales the final result.
        spec.Scale(D, points, run);
    }
    for (size_t span = run; span < n; span *= 2)
        Radix2Pass<D>(data, n, span, spec.combineTwiddleTable);
}

/// Twiddles the transformed rows and transforms down the columns, which are gathered into `work` four at a time.
template <Direction D>
void TransformColumns(const FFTSpecRealF32& spec, float* data, size_t rowLength, int depth, float* work)
{
    const int rowOrder = spec.splits[depth].rowOrder;
    const size_t rows = size_t{1} << rowOrder;
    const float* const twiddles = spec.splitCrossTwiddles[depth];
    // The twiddles are stored in the order in which the loops below meet the points, so loops and
    // table must change together. With 16 rows, first = 8, row 3 and column 2 take entry 8 * 16 +
    // 3 * 4 + 2 = 142.
    size_t nextTwiddle = 0;
    for (size_t first = 0; first < rowLength; first += kFourStepColumns)
    {
        float* const corner = data + kFloatsPerPoint * first;
        for (size_t row = 0; row < rows; ++row)
        {
            for (size_t column = 0; column < kFourStepColumns; ++column)
            {
                // Makes each column contiguous. The rows lie in bit-reversed order, which is just
                // what TransformDirect() expects.
                const Point value = LoadPoint(corner, row * rowLength + column);
                StorePoint(work, column * rows + row, Twiddled<D>(value, LoadPoint(twiddles, nextTwiddle++)));
            }
        }

        for (size_t column = 0; column < kFourStepColumns; ++column)
            TransformDirect<D>(work + kFloatsPerPoint * column * rows, rowOrder, spec.splitOuterTwiddles[depth]);

        for (size_t row = 0; row < rows; ++row)
        {
            for (size_t column = 0; column < kFourStepColumns; ++column)
                StorePoint(corner, row * rowLength + column, LoadPoint(work, column * rows + row));
        }
    }
}

template <Direction D>
void TransformAtDepth(const FFTSpecRealF32& spec, float* data, int order, int depth, float* work)
{
    if (depth == spec.splitDepths)
        return TransformLeaf<D>(spec, data);

    // This is the log2 of the number of rows, not of their length: order 20 with a row order of 4
    // gives 16 rows of 65536 points. The row orders of all splits and `leafOrder` must add up to
    // ComplexOrder(), as the leaf ignores `order`.
    const int rowOrder = spec.splits[depth].rowOrder;
    const size_t rowLength = size_t{1} << (order - rowOrder);
    // One `work` serves all depths, because the recursion has returned before the columns of this
    // depth use it.
    for (size_t row = 0; row < size_t{1} << rowOrder; ++row)
        TransformAtDepth<D>(spec, data + kFloatsPerPoint * row * rowLength, order - rowOrder, depth + 1, work);
    TransformColumns<D>(spec, data, rowLength, depth, work);
}

} // namespace

template <Direction D>
void TransformScalar(const FFTSpecRealF32& spec, float* data, float* work)
{
    TransformAtDepth<D>(spec, data, spec.ComplexOrder(), 0, work);
}

template <Direction D>
void RecombineScalar(const float* src, float* dst, size_t n, const float* table)
{
    // Both bins of a pair are loaded before either is stored, which lets `src` be `dst`. For n = 8
    // the pairs are 1 and 7, 2 and 6, 3 and 5. Bin 0 is left untouched.
    for (size_t k = 1; k < n / 2; ++k)
    {
        Point low = LoadPoint(src, k);
        Point high = LoadPoint(src, n - k);
        RecombinePair<D>(low, high, LoadPoint(table, k));
        StorePoint(dst, k, low);
        StorePoint(dst, n - k, high);
    }
    // Bin n / 2 is its own partner. For n = 2 the loop is empty and this is the only bin
    // converted.
    StorePoint(dst, n / 2, RecombineMiddle<D>(LoadPoint(src, n / 2)));
}

template void TransformScalar<Direction::Forward>(const FFTSpecRealF32&, float*, float*);
template void TransformScalar<Direction::Inverse>(const FFTSpecRealF32&, float*, float*);
template void RecombineScalar<Direction::Forward>(const float*, float*, size_t, const float*);
template void RecombineScalar<Direction::Inverse>(const float*, float*, size_t, const float*);

} // namespace prim::fft
