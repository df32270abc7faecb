#include "products/flanger/FlangerChannel.h"

#include "plugin/modulation/LineSilence.h"

namespace
{
/// Added to the tape delay. Sinc reads lag 17 samples more than cubic ones, and the dry signal keeps up with that.
constexpr int kCubicDryDelay = 1;
constexpr int kSincDryDelay = 18;

/// Silence arrives with the denormal guard on it, which only the high-pass takes off again.
constexpr float kSilentInput = 10.0f * kDenormalGuard;
} // namespace

void FlangerChannel::Prepare(double maximumRange, double maximumPreDelay)
{
    baseDelay_ = static_cast<int>(maximumRange) + 1;
    preDelay_.Reserve(static_cast<int>(maximumPreDelay) + 1);
    swept_.Reserve(2 * baseDelay_ + SweptLine::kSincKernelLength);
    dryDelay_.Reserve(baseDelay_ + kSincDryDelay);

    preDelay_.Silence();
    swept_.Silence();
    dryDelay_.Silence();
    lowPass_.Reset();
    highPass_.Reset();
}

void FlangerChannel::Configure(const FlangerSettings& settings)
{
    preDelay_.SetCount(settings.preDelay);
    swept_.Configure(baseDelay_, settings.sinc ? SweptLine::kSincKernelLength : SweptLine::kCubicKernelLength);
    dryDelay_.SetCount(settings.tapeDelay + (settings.sinc ? kSincDryDelay : kCubicDryDelay));
    delaysDry_ = settings.DelaysDry();
}

bool FlangerChannel::IsSilent() const noexcept
{
    return IsLineSilent(swept_) && IsLineSilent(preDelay_, kSilentInput) &&
           (!delaysDry_ || IsLineSilent(dryDelay_, kSilentInput));
}
