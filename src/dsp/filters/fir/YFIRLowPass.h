#pragma once

#include "dsp/spectrum/YRealFFT.h"
#include "dsp/spectrum/YSignalWindow.h"

#include <algorithm>
#include <span>
#include <vector>

/// The samples in flight of one channel in a YFIRLowPass.
class YFFTBlockBuffer
{
public:
    /// Starts from silence, for a filter of that block length. Allocates only for a longer one than before.
    void Reset(int blockLength);

private:
    friend class YFIRLowPass;

    std::span<float> GetBlock() noexcept { return std::span(block_).first(block_.size() / 2); }

    /// Before `fill_` the new input, from there to the middle the filtered samples of the last block that are yet to
    /// leave. The upper half stays zero: it pads the block to the transform's length.
    std::vector<float> block_;

    /// The last block's response, whose upper half reaches into the next block. The filter trades it for its own
    /// frame after each block, which saves a copy.
    std::vector<float> response_;
    size_t fill_ = 0;
};

/// A linear-phase windowed-sinc low-pass, applied block by block through the FFT (overlap-add).
/// One design serves any number of channels, one after the other.
class YFIRLowPass
{
public:
    static constexpr double kNoTransitionWidth = -1.0;

    /// The block length is a power of two; the filter has room for one tap more.
    explicit YFIRLowPass(int blockLength);

    int GetBlockLength() const noexcept { return static_cast<int>(taps_.size()) - 1; }
    int GetMaxTapCount() const noexcept { return static_cast<int>(taps_.size()); }

    /// Designs the filter for a cutoff in Hz. The tap count is made odd and limited to GetMaxTapCount().
    /// A transition width above 0 (Hz) zeroes the outer taps that 180 dB over that width would not need.
    /// The window is a Kaiser window for 170 dB, centred on the middle tap.
    void Design(float cutoff, float sampleRate, int tapCount, double transitionWidth = kNoTransitionWidth,
                bool windowed = true);

    std::span<const float> GetTaps() const noexcept { return taps_; }

    /// Filters one channel, whose buffer was reset for this block length. The output is late by the block length
    /// plus half the tap count. The two blocks have one length, which is free, and may be the same.
    void Process(YFFTBlockBuffer& channel, std::span<const float> input, std::span<float> output) noexcept;

    /// Process() for a caller that wants only the largest magnitude of the output, which is then not stored.
    float ProcessPeak(YFFTBlockBuffer& channel, std::span<const float> input) noexcept;

    /// ProcessPeak() of `count` input samples that `write(first, samples)` puts straight into the block: it fills
    /// `samples` with the input from sample `first` on. A caller that computes its input need not store it first.
    template <typename Writer>
    float ProcessPeakWritten(YFFTBlockBuffer& channel, size_t count, Writer&& write) noexcept;

private:
    static float MeasurePeak(std::span<const float> samples) noexcept;
    void ComputeSpectrum() noexcept;
    void FilterBlock(YFFTBlockBuffer& channel) noexcept;

    std::vector<float> taps_;
    std::vector<float> spectrum_;
    std::vector<float> frame_;
    YSignalWindow window_;
    YRealFFT transform_;
};

template <typename Writer>
float YFIRLowPass::ProcessPeakWritten(YFFTBlockBuffer& channel, size_t count, Writer&& write) noexcept
{
    float peak = 0.0f;
    for (size_t done = 0; done < count;)
    {
        // The filtered samples that are due to leave are only measured before the new ones take their places.
        const std::span<float> block = channel.GetBlock();
        const std::span<float> waiting =
            block.subspan(channel.fill_, std::min(count - done, block.size() - channel.fill_));
        peak = std::max(peak, MeasurePeak(waiting));
        write(done, waiting);
        done += waiting.size();
        channel.fill_ += waiting.size();
        if (channel.fill_ == block.size())
            FilterBlock(channel);
    }
    return peak;
}
