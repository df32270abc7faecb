#include "products/flanger/PhaseGlide.h"

#include "plugin/modulation/LoopGlide.h"

double PhaseGlide::GetStanding() const noexcept
{
    if (fadeLeft_ <= 0)
        return heard_;
    const double done = static_cast<double>(fadeLength_ - fadeLeft_) / fadeLength_;
    return fadeFrom_ + (heard_ - fadeFrom_) * done;
}

PhaseGlide::Piece PhaseGlide::Advance(int frames) noexcept
{
    const Piece standing{.fade = {.from = heard_, .to = heard_}};
    if (frames < 1)
        return standing;
    if (fadeLeft_ > 0)
    {
        const double length = fadeLength_;
        const int done = fadeLength_ - fadeLeft_;
        fadeLeft_ = std::max(0, fadeLeft_ - frames);
        return {.fade = {.from = fadeFrom_,
                         .to = heard_,
                         .firstShare = done / length,
                         .lastShare = std::min(1.0, (done + frames) / length),
                         .fades = true}};
    }
    const YBlockRamp glide = GlideOn(heard_, to_, left_, frames);
    return {.fade = {.from = glide.start, .to = glide.start}, .step = glide.step};
}
