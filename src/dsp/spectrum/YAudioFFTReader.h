#pragma once

#include "dsp/spectrum/YRealFFT.h"
#include "dsp/spectrum/YSignalWindow.h"

#include <span>
#include <vector>

/// Cuts a stream into overlapping Hann-windowed frames and hands the spectrum of each to OnSpectrum().
class YAudioFFTReader
{
public:
    static constexpr int kDefaultFrameSize = 4096;
    static constexpr int kMaxFrameSize = 32768;

    YAudioFFTReader();
    virtual ~YAudioFFTReader() = default;

    /// Sets the frame size (a power of two) and the share of a frame that the next one repeats.
    /// Collected samples stay. Allocates only for a new frame size.
    void Configure(int frameSize, double overlap);

    /// Takes any number of samples; OnSpectrum() runs once for each frame that they complete.
    void Process(std::span<const float> samples);

    int GetFrameSize() const noexcept { return static_cast<int>(input_.size()); }

    /// The number of samples from one frame to the next, at least 1.
    int GetHop() const noexcept { return GetFrameSize() - keptSamples_; }

protected:
    /// Receives a spectrum, packed as YRealFFT describes.
    virtual void OnSpectrum(std::span<const float> spectrum) = 0;

private:
    std::vector<float> input_;
    std::vector<float> frame_;
    int fill_ = 0;
    int keptSamples_ = 0;
    YSignalWindow window_;
    YRealFFT transform_;
};
