/*
 * Measures peaks and loudness for a window of neighbouring channels and hands the peaks out by
 * absolute channel number. Process() maps meter m to channel first + m, and Take() maps a channel
 * back to its meter. Moving the window discards what was measured, because the same meters then
 * stand for other channels.
 */
#include "products/analyzer/DrovikMeters.h"

#include "dsp/primitives/DenormalGuard.h"

#include <algorithm>

namespace
{
/// The meter channels that a window of `count` channels leaves from `first` on.
int ShownFrom(int first, int count) noexcept
{
    // Of 12 channels, a window from 8 leaves 4; with only 2 channels it gives -6, clamped to 0, so
    // nothing is measured.
    return std::clamp(count - first, 0, kMaxChannelsPerGroup);
}
} // namespace

void DrovikMeters::Prepare(int channelCount, double sampleRate)
{
    channelCount_.store(channelCount, std::memory_order_relaxed);
    loudness.Prepare(sampleRate, channelCount);
}

void DrovikMeters::Process(std::span<const float* const> channels, int frames)
{
    // Read once, so that the whole block is measured with the same window.
    const int first = GetFirstChannel();
    const int shown = ShownFrom(first, static_cast<int>(channels.size()));
    for (int meter = 0; meter < shown; ++meter)
    {
        const float* const samples = channels[first + meter];
        peaks.Raise(static_cast<std::size_t>(meter), GuardedPeak(std::span(samples, frames)));
        loudness.ProcessChannel(meter, std::span(samples, frames));
    }
}

void DrovikMeters::ProcessSilence(int channelCount, int frames) noexcept
{
    // Silence raises no peak; the loudness falls as its windows fill with it.
    const int shown = ShownFrom(GetFirstChannel(), channelCount);
    for (int meter = 0; meter < shown; ++meter)
        loudness.ProcessSilence(meter, frames);
}

void DrovikMeters::SetFirstChannel(int first)
{
    if (first < 0 || first == GetFirstChannel())
        return;
    firstChannel_.store(first, std::memory_order_relaxed);
    // Taking a peak also clears it, so that no level of the old window shows under a new channel.
    for (int meter = 0; meter < kMaxChannelsPerGroup; ++meter)
        peaks.Take(static_cast<std::size_t>(meter));
    loudness.Reset();
}

float DrovikMeters::Take(int channel) noexcept
{
    const int meter = channel - GetFirstChannel();
    // With the window at 8, channel 10 is meter 2, while channel 3 gives -5 and so a level of 0.
    return meter >= 0 && meter < kMaxChannelsPerGroup ? peaks.Take(static_cast<std::size_t>(meter)) : 0.0f;
}
