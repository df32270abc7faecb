#pragma once

#include "dsp/levels/BlockOperations.h"

#include <array>
#include <span>

/// Hides a jump between two blocks of a signal: the new block starts where the old one was heading,
/// and the difference fades out linearly. Every block must pass through it, so that it knows the heading. Armed again
/// while a fade runs, it carries what remains on; however often it is armed, the correction stays within the largest
/// jump that the signal itself made since the fade began.
class YDeclickRamp
{
public:
    /// The length of the fade of a new ramp, in samples.
    static constexpr double kStandardLength = 44100.0;

    /// Sets the length of the fade in samples and forgets the signal.
    void SetLength(double samples) noexcept;

    /// Forgets the signal and keeps the length.
    void Reset() noexcept { SetLength(length_); }

    /// Announces that the next block may begin with a jump.
    void Arm() noexcept { armed_ = true; }

    void Process(std::span<float> samples) noexcept;
    void Process(std::span<double> samples) noexcept;

private:
    template <typename T>
    void Smooth(std::span<T> samples) noexcept;

    double length_ = kStandardLength;
    float previous_ = 0.0f; ///< the sample before `last_`
    float last_ = 0.0f;
    float unsmoothedPrevious_ = 0.0f; ///< `previous_` as it came in
    float unsmoothedLast_ = 0.0f;
    float largestJump_ = 0.0f; ///< of the signal itself, since the running fade began
    float offset_ = 0.0f;
    float step_ = 0.0f;
    size_t remaining_ = 0;
    bool armed_ = false;
};

/// One ramp for each channel of an effect.
class YDeclickBank
{
public:
    /// Forgets the signals, and fades each jump out over one second of that rate.
    void Prepare(double sampleRate) noexcept;
    /// Forgets the signals, and fades each jump out over the standard length, or over one second of that rate where
    /// that is shorter: a fade of the standard length would outlast several seconds at the lowest rates.
    void PrepareStandard(double sampleRate) noexcept;
    void SetLength(double samples) noexcept;
    void Reset() noexcept;
    void Arm() noexcept;

    YDeclickRamp& operator[](int channel) noexcept { return ramps_[channel]; }

private:
    std::array<YDeclickRamp, kMaxChannelsPerGroup> ramps_;
};
