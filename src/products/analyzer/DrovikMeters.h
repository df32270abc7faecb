#pragma once

#include "core/threads/YPublished.h"
#include "dsp/levels/BlockOperations.h"
#include "dsp/levels/loudness/YLoudnessMeasurer.h"

#include <atomic>
#include <cstddef>
#include <span>

/// What the analyzer's "Meters" panel shows: the sample peak of each channel and the loudness after ITU-R BS.1770,
/// short-term at first, with every mode running so that the meter's menu can switch among them. Both measure the
/// window of at most eight channels that the meters show, by their place in it. Any thread may read.
struct DrovikMeters
{
    YPublishedPeaks<kMaxChannelsPerGroup> peaks; ///< meter channel m holds channel GetFirstChannel() + m
    YLoudnessMeasurer loudness{YLoudnessMeasurer::Mode::ShortTerm, true};

    void Prepare(int channelCount, double sampleRate);
    void Process(std::span<const float* const> channels, int frames);
    /// As Process() with every channel silent.
    void ProcessSilence(int channelCount, int frames) noexcept;

    /// Measures the channels from `first` on, and forgets what was measured of the window before. Under the plug-in
    /// lock; the audio thread reads the window without taking any other.
    void SetFirstChannel(int first);
    int GetFirstChannel() const noexcept { return firstChannel_.load(std::memory_order_relaxed); }

    /// What a meter strip takes for a channel counted among all: its largest level since the last call, or 0 for one
    /// outside the window measured.
    float Take(int channel) noexcept;
    /// The channels that Take() knows of.
    std::size_t size() const noexcept
    {
        return static_cast<std::size_t>(channelCount_.load(std::memory_order_relaxed));
    }

private:
    std::atomic<int> firstChannel_ = 0;
    std::atomic<int> channelCount_ = kMaxChannelsPerGroup;
};
