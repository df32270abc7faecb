#pragma once

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

/// Bilinear resampling of a picture, row by row. What a row holds and how two samples mix is the caller's: 8-bit
/// pixels mixed in integers, intensities mixed in floats. So are the taps, which place each pixel of the resampled
/// picture on the source: corner to corner, or centre to centre.
namespace bilinear
{
/// Where a pixel of the resampled picture falls along one axis of the source: `weight` of the way from sample `index`
/// to the next, in the units of the caller's mix (0..255 for 8-bit pixels, 0..1 for floats).
template <class Weight>
struct Tap
{
    int index;
    Weight weight;
};

/// The columns `first` to `last` of a row.
struct Columns
{
    int first = 0;
    int last = -1;

    bool IsEmpty() const noexcept { return first > last; }

    /// These, the other and those between them.
    Columns Joined(Columns other) const noexcept
    {
        if (IsEmpty())
            return other;
        if (other.IsEmpty())
            return *this;
        return {std::min(first, other.first), std::max(last, other.last)};
    }
};

/// Resamples in two steps: each source row is mixed across to the columns of the picture once, however many of its
/// rows read it, and each row of the picture mixes the two mixed rows around its tap. Going down the picture, the lower
/// row of one tap serves as the upper row of the next when that moves on by one source row.
///
/// `Rows` says what is mixed and how:
///
///     using Sample = ...;
///     using Weight = ...;
///     /// Mixes source row `row` across into `into`, a sample for each column of the picture, and gives the columns
///     /// that it wrote; it leaves the others as they are. `row` is the upper one's index + 1 for the lower row, even
///     /// where the source has no such row.
///     Columns MixAcross(int row, std::span<Sample> into);
///     /// Weight 0 gives `from`.
///     static Sample Mix(Sample from, Sample to, Weight weight);
///
/// A sample of a column that a row does not cover counts as `Sample{}`.
template <class Rows>
class TwoRows
{
public:
    using Sample = typename Rows::Sample;
    using Weight = typename Rows::Weight;

    /// `width`: the columns of the picture.
    explicit TwoRows(int width) : upper_(width), lower_(width), mixed_(static_cast<std::size_t>(width)) {}

    /// Takes every row as not yet mixed, as when the source has changed.
    void Forget() noexcept
    {
        upper_.row = kNone;
        lower_.row = kNone;
    }

    /// Mixes the row of the picture whose tap down the source is `tap`, and gives the columns that hold anything: the
    /// row is `Sample{}` beyond them. GetMixed() holds those columns until the next call.
    Columns Read(Rows& rows, Tap<Weight> tap)
    {
        if (upper_.row != tap.index)
        {
            if (lower_.row == tap.index)
                std::swap(upper_, lower_);
            else
                upper_.MixAcross(rows, tap.index);
        }
        if (lower_.row != tap.index + 1)
            lower_.MixAcross(rows, tap.index + 1);

        const Columns columns = upper_.columns.Joined(lower_.columns);
        for (int column = columns.first; column <= columns.last; ++column)
        {
            const auto x = static_cast<std::size_t>(column);
            mixed_[x] = Rows::Mix(upper_.samples[x], lower_.samples[x], tap.weight);
        }
        return columns;
    }

    std::span<const Sample> GetMixed() const noexcept { return mixed_; }

private:
    static constexpr int kNone = -1;

    /// A source row mixed across; `Sample{}` outside its columns.
    struct MixedRow
    {
        explicit MixedRow(int width) : samples(static_cast<std::size_t>(width)) {}

        void MixAcross(Rows& rows, int sourceRow)
        {
            const Columns before = columns;
            row = sourceRow;
            columns = rows.MixAcross(sourceRow, samples);
            // What the row held before beyond what it holds now.
            Clear(before.first, std::min(before.last, columns.IsEmpty() ? before.last : columns.first - 1));
            if (!columns.IsEmpty())
                Clear(std::max(before.first, columns.last + 1), before.last);
        }

        void Clear(int first, int last)
        {
            if (first <= last)
                std::fill(samples.begin() + first, samples.begin() + last + 1, Sample{});
        }

        int row = kNone;
        Columns columns;
        std::vector<Sample> samples;
    };

    MixedRow upper_;
    MixedRow lower_;
    std::vector<Sample> mixed_;
};
} // namespace bilinear
