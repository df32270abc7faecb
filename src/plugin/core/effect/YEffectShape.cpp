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
    joinsWhenMade_ = false;
    madeToJoin_ = false;
    makingLeft_ = 0;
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
    // A table under way that is to be joined goes on as it was, unless a new one is taken at once.
    if (!takesNew && (!making_ || joinsWhenMade_))
        return 0;
    joinsWhenMade_ = false;
    // A table under way goes on, or starts again where it moved, and the old settings play on alone until it is made.
    makingLeft_ = GetMakingHold(generator_.GetTableWorkLeft());
    if (makingLeft_ > 0)
    {
        generator_.StartTableInPieces();
        making_ = true;
        return makingLeft_;
    }
    // What the block's share makes is made whole: a new table by TakeUp(), as ever, and the rest of one under way now.
    if (making_)
        MakePiece(0);
    return 0;
}

void YEffectShape::Advance(int frames)
{
    heard_.Advance(frames);
    makingLeft_ = std::max(makingLeft_ - frames, 0);
    if (making_)
        MakePiece(frames);
}

void YEffectShape::MakePiece(int frames)
{
    // Once the old settings no longer play alone, or the blocks whose shares make a table to be joined have passed,
    // the table is made whole.
    if (!MakeTablePiece(generator_, frames, effect_.GetSampleRate(), makingLeft_))
        return;
    making_ = false;
    // A table to be joined is taken up by the next TakeUp(), which tells the effect of the join.
    if (std::exchange(joinsWhenMade_, false))
        madeToJoin_ = true;
    else
        heard_.Follow(false);
}

bool YEffectShape::StartMakingToJoin()
{
    if (playsCopy_ || !heard_.HasWave() || !effect_.IsPrepared() || !generator_.changedFlag)
        return false;
    makingLeft_ = GetMakingHold(generator_.GetTableWorkLeft());
    if (makingLeft_ == 0)
        return false;
    generator_.StartTableInPieces();
    making_ = true;
    joinsWhenMade_ = true;
    return true;
}

bool YEffectShape::TakeUp(Joins joins, BesideSwitch besideSwitch)
{
    const bool besideSwitchTaken = takenAtOnce_.Take();
    const bool takenAtOnce = besideSwitchTaken && besideSwitch == BesideSwitch::TakenAtOnce;
    joinsChanges_ = !takenAtOnce && effect_.GetRampSet().smoothing;
    // A switch that takes the rest at once takes a table under way to be joined with it, made whole here, as it would
    // have been without the pieces: joined later, it would play the shape before under the new settings.
    if (making_ && joinsWhenMade_ && takenAtOnce)
    {
        MakeTablePiece(generator_, 0, effect_.GetSampleRate(), 0);
        making_ = false;
        joinsWhenMade_ = false;
        madeToJoin_ = true;
    }
    if (making_)
        return false;
    // Beside a switch, the block carries the twin's work too: a new shape to be joined is made in pieces, and the join
    // starts once it is made, which the first of its samples hardly moves from the shape heard.
    if (besideSwitchTaken && joinsChanges_ && StartMakingToJoin())
        return false;
    const bool made = std::exchange(madeToJoin_, false);
    const bool automated = !playsCopy_ && (generator_.UpdateIfChanged() || made);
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
    joinsWhenMade_ = false;
    madeToJoin_ = false;
    makingLeft_ = 0;
}
