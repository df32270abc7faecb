/*
 * Hands out the offset piece by piece, either as a fade between two fixed offsets or as a single
 * offset that moves by a step a frame.
 */
#include "products/flanger/PhaseGlide.h"

#include "plugin/modulation/LoopGlide.h"

double PhaseGlide::GetStanding() const noexcept
{
    if (!fade_.IsUnderWay())
        return heard_;
    // A fade from 0.25 to 0.75 cycles at a share of 0.5 stands at 0.5.
    return fadeFrom_ + (heard_ - fadeFrom_) * fade_.Share();
}

PhaseGlide::Piece PhaseGlide::Advance(int frames) noexcept
{
    const Piece standing{.fade = {.from = heard_, .to = heard_}};
    if (frames < 1)
        return standing;
    if (fade_.IsUnderWay())
    {
        const Piece piece{.fade = {.from = fadeFrom_,
                                   .to = heard_,
                                   .firstShare = fade_.Share(),
                                   .lastShare = fade_.ShareAfter(frames),
                                   .fades = true}};
        // Moves on only after the piece has read its first share, which would otherwise start too
        // far along.
        fade_.MoveOn(frames);
        return piece;
    }
    const YBlockRamp glide = GlideOn(heard_, to_, left_, frames);
    return {.fade = {.from = glide.start, .to = glide.start}, .step = glide.step};
}
