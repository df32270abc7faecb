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

    /// Takes over the samples that another processor of the same settings holds in flight, so that it plays on as
    /// that one would. Does not allocate.
    void CopyFrom(const YAudioFFTProcessor& other) noexcept;

    /// The two blocks have one length, which is free, and may be the same.
    void Process(std::span<const float> input, std::span<float> output);

    /// Hands `convert` what two processors of one frame size, which have taken the same number of samples, hold in
    /// flight: the input not yet analysed, then the output not yet played, as convert(first, second) on two
    /// std::span<float> of one length, which it rewrites. What a processor holds is linear in its signal, so a pair
    /// whose channels come to carry other signals, left and right turned into mid and side, plays on from what it
    /// held, turned alike.
    template <typename Convert>
    static void ConvertInFlight(YAudioFFTProcessor& first, YAudioFFTProcessor& second, Convert&& convert)
    {
        convert(std::span(first.input_), std::span(second.input_));
        convert(std::span(first.output_), std::span(second.output_));
    }

    /// The samples still to take until the next frame is complete: at least 1, at most the frame size.
    int GetFramesUntilNextFrame() const noexcept { return static_cast<int>(input_.size() - fill_); }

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
