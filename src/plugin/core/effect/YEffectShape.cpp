#include "plugin/core/effect/YEffectShape.h"

void YEffectShape::Prepare(double sampleRate) noexcept
{
    heard_.Prepare(YShapeJoin::GetStandardLength(sampleRate));
    playsCopy_ = false;
}

bool YEffectShape::UpdateIfChanged()
{
    return !playsCopy_ && generator_.UpdateIfChanged();
}

void YEffectShape::CopyFrom(const YEffectShape& other)
{
    // The table first: the join takes its own generator's table as it then stands for the one it heard.
    generator_.CopyTableFrom(other.generator_);
    heard_.CopyFrom(other.heard_);
    playsCopy_ = true;
}
