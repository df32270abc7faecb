#include "plugin/core/effect/YEffectShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double kNanosecondsPerSecond = 1e9;
} // namespace

void YEffectShape::Prepare(double joinSamples)
{
    heard_.Prepare(joinSamples);
    playsCopy_ = false;
    if (std::exchange(making_, false))
        generator_.StopTableInPieces();
    unheardLeft_ = 0;
}

double YEffectShape::GetMakingWork(int frames, double sampleRate) noexcept
{
    return sampleRate > 0.0 ? std::max(frames, 0) * kMakingShare * kNanosecondsPerSecond / sampleRate : 0.0;
}

int YEffectShape::GetMakingHold(double work, int blockLength, double sampleRate) noexcept
{
    // Each block pays for its share once it has played, and the table sounds from the block after the last.
    const int block = std::max(blockLength, 1);
    const double blocks = std::ceil(work / GetMakingWork(block, sampleRate));
    const double hold = blocks > 1.0 ? blocks * block : 0.0;
    return static_cast<int>(std::min(hold, static_cast<double>(std::numeric_limits<int>::max())));
}

int YEffectShape::GetMakingHold(double work) const noexcept
{
    return GetMakingHold(work, effect_.GetHostBlock().length, effect_.GetSampleRate());
}

bool YEffectShape::MakeTablePiece(YSignalGenerator& generator, int frames, double sampleRate, int holdLeft)
{
    generator.StartTableInPieces();
    generator.MakeTablePiece(holdLeft > 0 ? GetMakingWork(frames, sampleRate)
                                          : std::numeric_limits<double>::infinity());
    return !generator.IsMakingTable();
}

double YEffectShape::GetLongestMakingSeconds() const noexcept
{
    // The blocks whose shares make the table, the last of them in part.
    const double rate = effect_.GetSampleRate();
    const double block = rate > 0.0 ? std::max(effect_.GetHostBlock().length, 1) / rate : 0.0;
    return YSignalGenerator::GetLongestTableWork() / (kMakingShare * kNanosecondsPerSecond) + block;
}

int YEffectShape::StartMakingUnheard(BesideSwitch besideSwitch)
{
    if (playsCopy_ || !heard_.HasWave() || !effect_.IsPrepared())
        return 0;
    const bool takesNew = besideSwitch == BesideSwitch::TakenAtOnce && takenAtOnce_.Peek() && generator_.changedFlag;
    if (!takesNew && !making_)
        return 0;
    // A table under way goes on, or starts again where it moved, and the old settings play on alone until it is made.
    unheardLeft_ = GetMakingHold(generator_.GetTableWorkLeft());
    if (unheardLeft_ > 0)
    {
        generator_.StartTableInPieces();
        making_ = true;
        return unheardLeft_;
    }
    // What the block's share makes is made whole: a new table by TakeUp(), as ever, and the rest of one under way now.
    if (making_)
        MakePiece(0);
    return 0;
}

void YEffectShape::Advance(int frames)
{
    heard_.Advance(frames);
    unheardLeft_ = std::max(unheardLeft_ - frames, 0);
    if (making_)
        MakePiece(frames);
}

void YEffectShape::MakePiece(int frames)
{
    // Once the old settings no longer play alone the table is made whole.
    if (!MakeTablePiece(generator_, frames, effect_.GetSampleRate(), unheardLeft_))
        return;
    making_ = false;
    heard_.Follow(false);
}

bool YEffectShape::TakeUp(Joins joins, BesideSwitch besideSwitch)
{
    const bool takenAtOnce = takenAtOnce_.Take() && besideSwitch == BesideSwitch::TakenAtOnce;
    joinsChanges_ = !takenAtOnce && effect_.GetRampSet().smoothing;
    if (making_)
        return false;
    const bool automated = !playsCopy_ && generator_.UpdateIfChanged();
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
    making_ = false;
    unheardLeft_ = 0;
}
