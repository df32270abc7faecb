#pragma once

#include "dsp/levels/follower/YFollowerCurve.h"
#include "dsp/signal/envelope/YEnvelope.h"
#include "dsp/signal/envelope/YEnvelopeComputer.h"

class YSynchronizer;

/// The drawn curves of a follower's custom attack and release modes:
///
///     processor.SetCustomCurves(&shapes.attack, &shapes.release);
///
/// Edits take effect at the processor's next set-up.
class YFollowerShapes
{
public:
    class Curve final : public YFollowerCurve
    {
    public:
        YEnvelope envelope; ///< x is the level's distance from its target, y the speed

        void Build() override { computer_.Build(envelope); }
        double GetSpeed(double distance) noexcept override { return computer_.GetValue(distance); }

    private:
        YEnvelopeComputer computer_;
    };

    Curve attack;
    Curve release;
    YSynchronizer* lock = nullptr; ///< editors hold it while they change an envelope; not owned

    YFollowerShapes() { ResetCustomShapes(); }

    /// Makes both flat at a speed of 1, in a range of 0 to 4.
    void ResetCustomShapes();

    /// As the sub-items "CustomAttackShape" and "CustomReleaseShape". A missing one leaves its curve as it is.
    void Serialize(YXMLArchive archive);
};
