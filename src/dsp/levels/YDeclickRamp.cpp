#include "dsp/levels/YDeclickRamp.h"

#include <algorithm>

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
        const auto jump = static_cast<float>(heading - samples.front());
        step_ = static_cast<float>(-jump / length_);
        offset_ = jump + step_;
        remaining_ = static_cast<size_t>(length_);
        armed_ = false;
    }

    const size_t fading = std::min(remaining_, samples.size());
    for (T& sample : samples.first(fading))
    {
        sample += offset_;
        offset_ += step_;
    }
    remaining_ -= fading;

    previous_ = samples.size() > 1 ? static_cast<float>(samples[samples.size() - 2]) : last_;
    last_ = static_cast<float>(samples.back());
}

void YDeclickRamp::Process(std::span<float> samples) noexcept
{
    Smooth(samples);
}

void YDeclickRamp::Process(std::span<double> samples) noexcept
{
    Smooth(samples);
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
