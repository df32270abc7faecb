#include "plugin/core/effect/YEffectShape.h"

void YEffectShape::Prepare(double joinSamples) noexcept
{
    heard_.Prepare(joinSamples);
    playsCopy_ = false;
}

bool YEffectShape::TakeUp(Joins joins, BesideSwitch besideSwitch)
{
    const bool automated = !playsCopy_ && generator_.UpdateIfChanged();
    const bool takenAtOnce = takenAtOnce_.Take() && besideSwitch == BesideSwitch::TakenAtOnce;
    joinsChanges_ = !takenAtOnce && effect_.GetRampSet().smoothing;
    const bool joined = joinsChanges_ && (automated || joins == Joins::EveryChange);
    return heard_.Follow(joined) && joined;
}

void YEffectShape::CopyFrom(const YEffectShape& other)
{
    // What the other one heard is all that this one plays, and its generator makes no table meanwhile, so the table
    // stays: copying it would cost half a block of a twin's join. Only a join that has heard nothing takes up its
    // generator's table, which must then be the other one's, at its first Follow().
    if (!other.heard_.HasWave())
        generator_.CopyTableFrom(other.generator_);
    heard_.CopyFrom(other.heard_);
    playsCopy_ = true;
}
