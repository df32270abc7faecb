#pragma once

#include "dsp/spectrum/YRealFFT.h"
#include "dsp/spectrum/YSignalWindow.h"

#include <span>
#include <vector>

/// A streaming short-time Fourier transform: lets ProcessFrame() change the spectra of overlapping
/// Hann-windowed frames and adds the frames up again. The output is one frame late.
class YAudioFFTProcessor
{
public:
    static constexpr int kMaxFrameSize = 32768;

    struct Settings
    {
        int frameSize = 1024;         ///< a power of two
        int overlap = 8;              ///< the number of frames that cover each sample, a power of two
        bool synthesisWindow = false; ///< windows each frame again after the inverse transform
    };

    YAudioFFTProcessor();
    virtual ~YAudioFFTProcessor() = default;

    /// Allocates, and starts from silence.
    void Configure(const Settings& settings);

    /// Forgets the samples in flight.
    virtual void Reset() noexcept;

    /// The two blocks have one length, which is free, and may be the same.
    void Process(std::span<const float> input, std::span<float> output);

    int GetFrameSize() const noexcept { return settings_.frameSize; }
    int GetOverlap() const noexcept { return settings_.overlap; }
    int GetHop() const noexcept { return settings_.frameSize / settings_.overlap; }

protected:
    /// May change a spectrum, which is packed as YRealFFT describes.
    virtual void ProcessFrame(std::span<float> spectrum);

private:
    void CompleteFrame();

    Settings settings_;
    YSignalWindow window_;
    YRealFFT transform_{YRealFFT::Inverse::Unscaled};
    std::vector<float> input_;
    std::vector<float> frame_;
    std::vector<float> output_; ///< the sum of the frames so far, from the end of the last one on
    size_t fill_ = 0;
    size_t readPosition_ = 0;
};
