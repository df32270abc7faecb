#pragma once

#include "dsp/delay/Delay.h"
#include "dsp/delay/DelayFade.h"
#include "dsp/primitives/Vector.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <type_traits>

namespace YAudioFilters
{
/// A delay line that is read between its samples. For each frame, read first and then Write(). Available for float.
template <typename T>
class Vibrato : public Delay<T>
{
public:
    /// The room that each kind of read needs besides the modulation range, in samples.
    static constexpr int kCubicKernelLength = 5;
    static constexpr int kSincKernelLength = 39;

    static constexpr int kSincTaps = 37;

    /// The most that a read can be louder than the loudest sample that it reads from: the largest sum of the
    /// magnitudes of a kernel's weights, which each kernel reaches halfway between two samples.
    static constexpr double kLargestCubicGain = 1.25;
    static constexpr double kLargestSincGain = 1.89;

    /// Sizes the line for offsets from -2 * baseDelay to 0. What it holds is stretched onto the new length.
    void Configure(int baseDelay, int kernelLength);

    /// Takes over another line's samples and configuration (YArrayQueue::CopyFrom()).
    void CopyFrom(const Vibrato& other)
    {
        Delay<T>::CopyFrom(other);
        baseDelay_ = other.baseDelay_;
        kernelLength_ = other.kernelLength_;
    }

    /// The input of (3 - offset) frames ago with kCubicKernelLength, of (20 - offset) with kSincKernelLength.
    T ReadCubic(double offset) const noexcept { return GetRing().template Read<false>(offset); }
    T ReadSinc(double offset) const noexcept { return GetRing().template Read<true>(offset); }

    /// Runs a block through a configured line: for each frame, the read at `offsets[i]` (ReadSinc() when `kSinc`, else
    /// ReadCubic()) goes to `next(i, read)`, and what that returns is written. The same as reading and writing frame by
    /// frame, with the ring's position and size held in registers.
    template <bool kSinc, typename Next>
    [[gnu::always_inline]] void Sweep(std::span<const double> offsets, Next&& next) noexcept
    {
        constexpr std::size_t kRun = 64;
        std::array<std::int32_t, kRun> wholes;
        std::array<double, kRun> fractions;

        T* const storage = this->samples_.data();
        Ring ring = GetRing();
        for (std::size_t done = 0; done < offsets.size(); done += kRun)
        {
            const std::span<const double> run = offsets.subspan(done, std::min(kRun, offsets.size() - done));

            // The positions depend on no sample, so they go first, all at once: the reads then wait for nothing but
            // the samples.
            ring.Locate(run, wholes.data(), fractions.data());
            for (std::size_t i = 0; i < run.size(); ++i)
            {
                const auto fraction = static_cast<typename Ring::template Fraction<kSinc>>(fractions[i]);
                const T read = ring.template ReadAt<kSinc>(ring.start + wholes[i], fraction);
                storage[ring.start] = next(static_cast<int>(done + i), read);
                ring.Advance();
            }
        }
        this->start_ = static_cast<std::size_t>(ring.start);
    }

    /// Sweep() read at two sets of offsets of one length at once: next(frame, first, second) gets the reads at `from`
    /// and at `to` for that frame of the block, and returns the sample to write.
    template <bool kSinc, typename Next>
    [[gnu::always_inline]] void SweepPair(std::span<const double> from, std::span<const double> to,
                                          Next&& next) noexcept
    {
        constexpr std::size_t kRun = 64;
        std::array<std::int32_t, kRun> fromWholes;
        std::array<double, kRun> fromFractions;
        std::array<std::int32_t, kRun> toWholes;
        std::array<double, kRun> toFractions;

        T* const storage = this->samples_.data();
        Ring ring = GetRing();
        for (std::size_t done = 0; done < from.size(); done += kRun)
        {
            const std::size_t count = std::min(kRun, from.size() - done);
            ring.Locate(from.subspan(done, count), fromWholes.data(), fromFractions.data());
            ring.Locate(to.subspan(done, count), toWholes.data(), toFractions.data());
            for (std::size_t i = 0; i < count; ++i)
            {
                using Fraction = typename Ring::template Fraction<kSinc>;
                const T first = ring.template ReadAt<kSinc>(ring.start + fromWholes[i], Fraction(fromFractions[i]));
                const T second = ring.template ReadAt<kSinc>(ring.start + toWholes[i], Fraction(toFractions[i]));
                storage[ring.start] = next(static_cast<int>(done + i), first, second);
                ring.Advance();
            }
        }
        this->start_ = static_cast<std::size_t>(ring.start);
    }

    /// SweepPair() fading from the reads at `from` to those at `to`: frame i hears `shares`.At(i) of the second, as
    /// DelayFade mixes them, so that a fade can run across several blocks. Each read lies between the two, and a loop
    /// through the line gains no more than through either: where two sweeps differ by more than the signal allows the
    /// read to move, as two phases of an LFO do, this joins them without sweeping the read across the line.
    template <bool kSinc, typename Next>
    [[gnu::always_inline]] void SweepBetween(std::span<const double> from, std::span<const double> to,
                                             const FadeShares& shares, Next&& next) noexcept
    {
        SweepPair<kSinc>(from, to, [&](int frame, T first, T second) {
            return next(frame, DelayFade::Mix(first, second, shares.At(frame)));
        });
    }

    /// Catmull-Rom interpolation between the storage indexes `index` and `index + 1`, which wrap around.
    T ReadCubicAt(int index, T fraction) const noexcept;

    /// The same with a windowed sinc, which passes up to 83 % of half the sample rate.
    T ReadSincAt(int index, double fraction) const noexcept;

    /// Interpolates a run of samples at `fraction` (0 to below 1) past its centre.
    static T SincKernel(std::span<const T, kSincTaps> window, double fraction) noexcept;

private:
    static constexpr int kCubicTaps = 4;

    /// The line as a block of reads and writes sees it, copied so that it can live in registers.
    struct Ring
    {
        const Vibrato& line;
        const T* samples;
        int length;
        double end;    ///< the length, in samples
        int start;     ///< the index of the oldest sample
        double centre; ///< the kernel's half length, in samples
        double reach;  ///< twice the base delay, in samples

        /// The cubic kernel interpolates in single precision, the sinc kernel in double.
        template <bool kSinc>
        using Fraction = std::conditional_t<kSinc, double, T>;

        template <bool kSinc>
        struct Position
        {
            int whole; ///< 0 to the length, counted from the oldest sample
            Fraction<kSinc> fraction;
        };

        template <bool kSinc>
        [[gnu::always_inline]] T Read(double offset) const noexcept
        {
            const Position<kSinc> position = Locate<kSinc>(offset);
            return ReadAt<kSinc>(start + position.whole, position.fraction);
        }

        /// An offset beyond the line, or one that is no number, reads at the line's end.
        template <bool kSinc>
        [[gnu::always_inline]] Position<kSinc> Locate(double offset) const noexcept
        {
            const double wanted = offset + centre + reach;
            const double position = wanted > 0.0 ? std::min(wanted, end) : 0.0;
            const int whole = static_cast<int>(position);
            return {whole, static_cast<Fraction<kSinc>>(position - whole)};
        }

        /// Locate() for each offset, with the whole parts counted from the oldest sample and the fractions in double
        /// precision.
        void Locate(std::span<const double> offsets, std::int32_t* wholes, double* fractions) const noexcept
        {
            VecSplitPositionsF64(offsets.data(), static_cast<std::int32_t>(offsets.size()), centre, reach, end, wholes,
                                 fractions);
        }

        /// Between storage indexes `index` and `index + 1`, which is less than one length past the storage's end.
        template <bool kSinc>
        [[gnu::always_inline]] T ReadAt(int index, Fraction<kSinc> fraction) const noexcept
        {
            if constexpr (kSinc)
            {
                std::array<T, kSincTaps> spare;
                return SincKernel(GetNearRun(index - kSincTaps / 2, spare), fraction);
            }
            else
            {
                std::array<T, kCubicTaps> spare;
                return CubicKernel(GetNearRun(index - 1, spare), fraction);
            }
        }

        /// Past the sample that was written over.
        void Advance() noexcept
        {
            if (++start == length)
                start = 0;
        }

        /// `Count` samples from storage index `first` on, which lies less than one length outside the storage. They
        /// are read in place unless they cross its end: a located read needs one subtraction where any index needs a
        /// division.
        template <std::size_t Count>
        [[gnu::always_inline]] std::span<const T, Count> GetNearRun(int first,
                                                                    std::array<T, Count>& spare) const noexcept
        {
            if (first >= length)
                first -= length;
            else if (first < 0)
                first += length;
            if (first >= 0 && first + static_cast<int>(Count) <= length)
                return std::span<const T, Count>(samples + first, Count);
            return line.GetRun(first, spare);
        }
    };

    Ring GetRing() const noexcept
    {
        return {.line = *this,
                .samples = this->samples_.data(),
                .length = this->GetCount(),
                .end = static_cast<double>(this->GetCount()),
                .start = static_cast<int>(this->start_),
                .centre = static_cast<double>(kernelLength_ / 2),
                .reach = 2.0 * baseDelay_};
    }

    /// The same for any index; what wraps is gathered into `spare`.
    template <std::size_t Count>
    std::span<const T, Count> GetRun(int first, std::array<T, Count>& spare) const noexcept;

    /// Interpolates between the middle two of four samples.
    [[gnu::always_inline]] static T CubicKernel(std::span<const T, kCubicTaps> run, T fraction) noexcept
    {
        const T before = run[0];
        const T left = run[1];
        const T right = run[2];
        const T after = run[3];

        const T linear = (right - before) / 2;
        const T square = 2 * right + before - (5 * left + after) / 2;
        const T cube = (3 * (left - right) - before + after) / 2;
        return ((square + cube * fraction) * fraction + linear) * fraction + left;
    }

    int baseDelay_ = 0;
    int kernelLength_ = kCubicKernelLength;
};

extern template class Vibrato<float>;
} // namespace YAudioFilters
