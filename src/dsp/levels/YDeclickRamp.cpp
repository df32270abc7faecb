#include "dsp/levels/YDeclickRamp.h"

#include <algorithm>
#include <cmath>

void YDeclickRamp::SetLength(double samples) noexcept
{
    *this = {};
    length_ = std::max(1.0, samples);
}

template <typename T>
void YDeclickRamp::Smooth(std::span<T> samples) noexcept
{
    if (samples.empty())
        return;

    if (armed_)
    {
        const float heading = 2.0f * last_ - previous_;
        const auto first = static_cast<float>(samples.front());
        // Armed again before a ramp has faded, the jump takes on what remains of it, so that the join stays smooth.
        // Jumps block after block would then add up without end, so the correction goes no further than the largest
        // jump that the signal itself made while it was fading.
        const float ownJump = std::abs(2.0f * unsmoothedLast_ - unsmoothedPrevious_ - first);
        largestJump_ = remaining_ > 0 ? std::max(largestJump_, ownJump) : ownJump;
        const float jump = std::clamp(heading - first, -largestJump_, largestJump_);
        step_ = static_cast<float>(-jump / length_);
        offset_ = jump + step_;
        remaining_ = static_cast<size_t>(length_);
        armed_ = false;
    }

    const float unsmoothedLast = static_cast<float>(samples.back());
    const float unsmoothedPrevious =
        samples.size() > 1 ? static_cast<float>(samples[samples.size() - 2]) : unsmoothedLast_;
    const size_t fading = std::min(remaining_, samples.size());
    for (T& sample : samples.first(fading))
    {
        sample += offset_;
        offset_ += step_;
    }
    remaining_ -= fading;

    previous_ = samples.size() > 1 ? static_cast<float>(samples[samples.size() - 2]) : last_;
    last_ = static_cast<float>(samples.back());
    unsmoothedPrevious_ = unsmoothedPrevious;
    unsmoothedLast_ = unsmoothedLast;
}

void YDeclickRamp::Process(std::span<float> samples) noexcept
{
    Smooth(samples);
}

void YDeclickRamp::Process(std::span<double> samples) noexcept
{
    Smooth(samples);
}

void YDeclickBank::Prepare(double sampleRate) noexcept
{
    SetLength(std::trunc(sampleRate));
}

void YDeclickBank::PrepareStandard(double sampleRate) noexcept
{
    SetLength(std::min(YDeclickRamp::kStandardLength, std::trunc(sampleRate)));
}

void YDeclickBank::SetLength(double samples) noexcept
{
    for (YDeclickRamp& ramp : ramps_)
        ramp.SetLength(samples);
}

void YDeclickBank::Reset() noexcept
{
    for (YDeclickRamp& ramp : ramps_)
        ramp.Reset();
}

void YDeclickBank::Arm() noexcept
{
    for (YDeclickRamp& ramp : ramps_)
        ramp.Arm();
}
