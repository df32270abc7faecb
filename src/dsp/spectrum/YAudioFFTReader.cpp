/*
 * Collects samples in a buffer of one frame, and whenever it is full windows a copy, transforms
 * that and passes the spectrum on.
 */
#include "dsp/spectrum/YAudioFFTReader.h"

#include "core/math/Rounding.h"

#include <algorithm>

YAudioFFTReader::YAudioFFTReader()
{
    Configure(kDefaultFrameSize, 0.0);
}

void YAudioFFTReader::Configure(int frameSize, double overlap)
{
    frameSize = std::clamp(frameSize, 2, kMaxFrameSize);
    if (frameSize != GetFrameSize())
    {
        window_.Create(frameSize, YSignalWindowType::Hann);
        transform_.SetSize(frameSize);
        frame_.resize(frameSize);
        input_.resize(frameSize);
        fill_ = std::min(fill_, frameSize);
    }
    // At least one sample must leave with each frame, or the loop in Process() would never end.
    // With 4096 and 0.5, 2048 samples stay and the hop is 2048.
    keptSamples_ = std::clamp(TruncateToInt(frameSize * overlap), 0, frameSize - 1);
}

void YAudioFFTReader::Process(std::span<const float> samples)
{
    while (!samples.empty())
    {
        // After a change to a smaller frame the buffer may already be full: the count is then 0
        // and the frame goes out before new samples enter.
        const size_t count = std::min(samples.size(), input_.size() - fill_);
        std::ranges::copy(samples.first(count), input_.begin() + fill_);
        samples = samples.subspan(count);
        fill_ += static_cast<int>(count);
        if (fill_ < GetFrameSize())
            break;

        window_.Apply(input_, frame_);
        transform_.Forward(frame_);
        // The newest keptSamples_ values move to the front and begin the next frame.
        std::shift_left(input_.begin(), input_.end(), GetHop());
        fill_ = keptSamples_;
        OnSpectrum(frame_);
    }
}
