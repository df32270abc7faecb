/*
 * Runs a stream through overlapping windowed FFT frames and adds the results back together.
 * Process() collects input and hands out finished output in step; each full frame is transformed,
 * passed to ProcessFrame() as a spectrum and transformed back. The base ProcessFrame() changes
 * nothing. Output lags input by one frame size.
 */
#include "dsp/spectrum/YAudioFFTProcessor.h"

#include "dsp/primitives/Vector.h"

#include <algorithm>

YAudioFFTProcessor::YAudioFFTProcessor()
{
    Configure({});
}

void YAudioFFTProcessor::Configure(const Settings& settings)
{
    const int size = std::clamp(settings.frameSize, 2, kMaxFrameSize);
    settings_ = {size, std::clamp(settings.overlap, 1, size), settings.synthesisWindow};

    window_.Create(size, YSignalWindowType::Hann, true);
    transform_.SetSize(size);
    const float windowGain = settings_.synthesisWindow ? window_.GetEnergy() : window_.GetSum();
    // An unscaled round trip multiplies by the size, and the overlapped windows add up to overlap
    // * windowGain / size, so the size cancels out. A second windowing squares the window, hence
    // the energy.
    transform_.scale = 1.0f / (static_cast<float>(settings_.overlap) * windowGain);

    input_.resize(size);
    frame_.resize(size);
    output_.resize(size);
    YAudioFFTProcessor::Reset();
}

void YAudioFFTProcessor::Reset() noexcept
{
    // The input needs no clearing: with the fill at 0, it is rewritten whole before a frame
    // completes.
    std::ranges::fill(output_, 0.0f);
    fill_ = 0;
    readPosition_ = 0;
}

void YAudioFFTProcessor::CopyFrom(const YAudioFFTProcessor& other) noexcept
{
    // The frame is rewritten whole before each use.
    std::ranges::copy(other.input_, input_.begin());
    // Copies no settings, so both processors must already have the same frame size.
    std::ranges::copy(other.output_, output_.begin());
    fill_ = other.fill_;
    readPosition_ = other.readPosition_;
}

void YAudioFFTProcessor::Process(std::span<const float> input, std::span<float> output)
{
    for (size_t done = 0; done < input.size();)
    {
        const size_t count = std::min(input.size() - done, input_.size() - fill_);
        std::copy_n(&input[done], count, &input_[fill_]);
        std::copy_n(&output_[readPosition_], count, &output[done]);
        done += count;
        fill_ += count;
        readPosition_ += count;
        if (fill_ == input_.size())
            CompleteFrame();
    }
}

void YAudioFFTProcessor::ProcessFrame(std::span<float>)
{
}

void YAudioFFTProcessor::CompleteFrame()
{
    const int hop = GetHop();
    window_.Apply(input_, frame_);
    std::shift_left(input_.begin(), input_.end(), hop);
    // Drops the samples already handed out and clears the tail for the new frame. With 1024
    // samples and a hop of 256, the fill then falls to 768.
    std::fill(std::shift_left(output_.begin(), output_.end(), hop), output_.end(), 0.0f);
    fill_ -= hop;
    readPosition_ = 0;

    transform_.Forward(frame_);
    ProcessFrame(frame_);
    transform_.Backward(frame_);
    if (settings_.synthesisWindow)
        window_.Apply(frame_, frame_);
    VecAddF32InPlace(frame_.data(), output_.data(), GetFrameSize());
}
