#pragma once

#include "dsp/filters/iir/Filter.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>

namespace YAudioFilters
{
/// The memory of a biquad in transposed direct form II: what it adds to its next output, and to the one after.
struct BiquadMemory
{
    double next = 0.0;
    double afterNext = 0.0;

    bool operator==(const BiquadMemory&) const = default;
};

/// The input samples that a section took last, of which RetuneMemory() needs the last, which left the memory, the slope
/// at which the input reached it, and how long the input held each: a level or a slope that the input held for longer
/// than a new design needs to settle is one that the new design would hold too, while one that a sample of noise merely
/// passed is not. A new one has heard silence. Audio thread; small enough to copy with the section that it belongs to.
class HeardInput
{
public:
    /// How many of the last samples it keeps, a power of 2: enough that a level that noise passes does not look
    /// held, few enough that a tone's level is judged where the tone stands.
    static constexpr int kLength = 8;

    /// Notes the next input sample.
    void Hear(double sample) noexcept
    {
        last_ = sample;
        samples_[next_] = static_cast<float>(sample);
        next_ = (next_ + 1) & (kLength - 1);
    }

    /// Notes a block of input samples; of a long one only the last kLength matter.
    void Hear(std::span<const float> block) noexcept;

    /// Notes that the input has held `level` for ever.
    void Hold(double level) noexcept
    {
        last_ = level;
        samples_.fill(static_cast<float>(level));
        next_ = 0;
    }

    /// Forgets what was heard: the input was silent.
    void Clear() noexcept { Hold(0.0); }

    /// Takes what was heard as `factor` times as large.
    void Scale(double factor) noexcept
    {
        last_ *= factor;
        for (float& sample : samples_)
            sample = static_cast<float>(sample * factor);
    }

    /// The input sample taken last.
    [[nodiscard]] double GetLast() const noexcept { return last_; }

    /// For about how many samples the input has held its level, at least 1: the root of the power of the samples kept
    /// over that of their changes from one sample to the next. That is about 0.7 for white noise, about
    /// 1 / (2 sin(pi f / rate)) for a tone of f Hz of which they hold whole cycles, and for a slower tone more near its
    /// crests and less near its crossings, where its level is small; infinite for a level held throughout.
    [[nodiscard]] double GetHeldLength() const noexcept;

    /// The part of the last sample that the input held throughout, with noise on it: the mean of the samples kept,
    /// where it stands well above their spread around it, however loud that spread is; none where it lies within the
    /// spread, as it does for white noise, and a share of it in between. A level that noise rides on is held for as
    /// long as it stands, where GetHeldLength() would judge it by how quickly the noise moves; a slow tone counts as
    /// held but for a few samples about each crossing.
    [[nodiscard]] double GetHeldLevel() const noexcept;

    /// The slope at which the input reached its last sample, in its units a sample: that of the cubic closest to the
    /// samples kept, at the last of them. Exact for a ramp; for a tone of f Hz, off by a share of about
    /// (2 pi f / rate)^3 of its steepest slope.
    [[nodiscard]] double GetSlope() const noexcept;

    /// For about how many samples the input has held its slope, 0 where it held its level throughout: the fourth root
    /// of the power of the changes of the samples kept over that of the changes' second differences. That is about
    /// 1 / (2 sin(pi f / rate)) for a tone of f Hz, wherever its cycle stands, about 0.56 for white noise, and infinite
    /// for a ramp or a parabola.
    [[nodiscard]] double GetSlopeHeldLength() const noexcept;

private:
    /// The sample kept `age` samples before the last one.
    [[nodiscard]] double Before(int age) const noexcept { return samples_[(next_ - 1 - age) & (kLength - 1)]; }

    double last_ = 0.0;
    std::array<float, kLength> samples_{}; ///< a ring whose oldest sample is at `next_`, to judge the level by
    int next_ = 0;
};

/// How a section's output takes up a new design: at once, from its first sample, or faded in from the old design over
/// a block, which then plays on from its own memory.
enum class Takeover
{
    AtOnce,
    Faded,
};

/// How the memory of one design follows from the two integrator states of the trapezoidal state-variable filter with
/// its poles, and for a design of the first order also from the one state of the trapezoidal one-pole filter with its
/// pole: what RetuneMemory() needs of a design, for a caller that keeps it from one change to the next. A default one
/// is that of a section that passes its input on.
class BiquadMemoryMap
{
public:
    BiquadMemoryMap() = default;
    explicit BiquadMemoryMap(const Filter<double>::Coefficients& design) noexcept;
    explicit BiquadMemoryMap(const Filter<float>::Coefficients& design) noexcept;

private:
    friend BiquadMemory RetuneMemory(const BiquadMemoryMap& before, const BiquadMemoryMap& after, BiquadMemory memory,
                                     const HeardInput& heard, Takeover takeover) noexcept;

    void Map(double b0, double b1, double b2, double a1, double a2) noexcept;

    std::array<double, 4> memoryFromIntegrators_{}; ///< a matrix, by rows
    std::array<double, 4> loudness_{};              ///< how loud integrator states are for the design, by rows
    std::array<double, 2> slopeIntegrators_{};      ///< the integrator states that a ramp of slope 1 to 0 leaves
    double slopeLag_ = 0.0;                         ///< how far they lag the ramp, in samples of its level
    double memoryFromIntegrator_ = 0.0;             ///< of the one-pole filter, for a design of the first order
    double integratorLoudness_ = 0.0;               ///< the same for its integrator
    double slopeIntegrator_ = 0.0;                  ///< the same for what a ramp of slope 1 to 0 leaves in it
    double integratorSlopeLag_ = 0.0;               ///< how far that lags the ramp, in samples
    bool polesInside_ = true;                       ///< there is a state-variable filter of these poles
    bool firstOrder_ = true;                        ///< one pole and one zero
};

/// The memory with which a section that is designed anew, from `before` to `after`, goes on; `heard` is what the
/// section took of its input last, the last sample of which left `memory`, or silence where that is not known.
///
/// What the memory of a direct form means depends on the poles: a slow swing of a section tuned low is a violent one
/// for a section tuned high, and a design that jumps to and fro pumps energy in until the numbers overflow. The
/// integrators of a state-variable filter lose energy whatever their tuning and damping. So the memory is read as
/// the two integrator states of the trapezoidal state-variable filter with the poles of `before`, and written as
/// those of the one with the poles of `after`. However often and far the design moves, the section then stays within
/// the gains of its designs, and a glide sounds as that of a state-variable filter. Between two designs of the first
/// order the memory is carried as the one integrator of the trapezoidal one-pole filter with their pole instead: the
/// state-variable filter for them has a second pole at 0, and their memory shows only one of its two states.
///
/// The states are taken apart into the level at which any design settles while the input holds its last sample, and
/// what lies beyond that level. What lies beyond is a transient: where `after` would need white noise more than 3 dB
/// louder than `before` needed to leave it, it is scaled down to that, so that a jump of gain or Q rings out as a
/// small transient, never as a burst of what `before` held. The level is what the new design would hold too, had the
/// input held it as long as that design needs: it is scaled down alike only where `after` needs it held for far longer
/// than `before` did, or than the input is heard to have held it (HeardInput::GetHeldLength()); the part of it that
/// stands well above the noise on the input (HeardInput::GetHeldLevel()) counts as held throughout. So a tone that both
/// designs pass goes on untouched, also where a low-pass near half the rate, which has hardly smoothed it, cuts in, at
/// once or in pieces; a low-pass that leaps down under noise does not ring out a level that its new design would have
/// smoothed away; and one that leaps down under a held offset with noise on it goes on at the offset, and smooths
/// away only the noise.
///
/// Where the new design is faded in (`takeover`), the fade hides the step between what the two designs give, and the
/// memory is best what the new design would hold itself. So the states that the slope at which the input reached its
/// last sample leaves in each design, were it a ramp, count as settled too, by the share of them that a tone holding
/// that slope for as long as the input did would leave (HeardInput::GetSlopeHeldLength()): a slow low-pass that takes
/// over from one near half the rate goes on from a tone's slope as well as from its level, and does not take it up
/// anew behind the fade. A slope that noise merely passed counts for nothing. Where the new design is heard at once,
/// the memory is carried as the integrators hold it: the output then steps by what the designs give apart, and the
/// integrators let a glide of such steps sound as smoothly as that of a state-variable filter, where memory that the
/// new design would hold itself would give each step whole.
///
/// What `before` hid from its output, where a zero cancels a pole, cannot be read back: it is taken as settled on the
/// input's level and slope, as it would be had the input held them, with nothing beyond. So a band that a glide brings
/// up from 0 dB, where its design passes the input on and its memory shows nothing, goes on from what the input has
/// left in any design, rather than from silence, which would ring out as a burst of the band's own frequency once a
/// short fade has ended. Memory that is not finite starts from silence. Poles on or outside the unit circle have no
/// state-variable filter; with them the memory is kept.
BiquadMemory RetuneMemory(const BiquadMemoryMap& before, const BiquadMemoryMap& after, BiquadMemory memory,
                          const HeardInput& heard, Takeover takeover) noexcept;

/// Where a section settles under a constant input.
struct SettledSection
{
    BiquadMemory memory;
    double output = 0.0;
};

/// The memory that `input` held for ever leaves in a section of the design, and the output that it settles at; none
/// for a section with a pole at 0 Hz, which no constant settles.
template <typename T>
std::optional<SettledSection> SettleOnConstant(const typename Filter<T>::Coefficients& c, double input) noexcept
{
    // In the transposed direct form II a constant x settles at y = x (b0 + b1 + b2) / (1 + a1 + a2), with the memory
    // y - b0 x and b2 x - a2 y.
    const double poles = 1.0 + c.a1 + c.a2;
    const double output = (c.b0 + c.b1 + c.b2) / poles * input;
    if (poles == 0.0 || !std::isfinite(output))
        return std::nullopt;
    return SettledSection{{output - c.b0 * input, c.b2 * input - c.a2 * output}, output};
}

/// The same for two designs; an unchanged one keeps its memory as it is, to the bit.
BiquadMemory RetuneMemory(const Filter<double>::Coefficients& before, const Filter<double>::Coefficients& after,
                          BiquadMemory memory, const HeardInput& heard, Takeover takeover) noexcept;
} // namespace YAudioFilters
