#pragma once

#include "dsp/signal/generator/YShapeJoin.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "plugin/core/effect/YLockedByEffect.h"
#include "plugin/core/effect/YTakenAtOnce.h"

/// A wave that an effect plays or modulates by: the signal generator that its editor and its host change, guarded by
/// the effect's lock, and that wave as it sounds, a new one joined to the one heard before it (YShapeJoin).
///
///     shape.TakeUp(YEffectShape::Joins::Automation); // once a block, before any read
///     shape.GetHeard().Read(block, phase, increment);
///     shape.Advance(frames);                          // after the block
///
/// An instance that plays on from another's running state, as a twin does (YAudioEffectPlugin::CopyRunningState()),
/// plays the wave that the other one heard, and makes no table of its own, until it is prepared again: a wave drawn in
/// the editor or a custom sample loaded into it, which no host value carries, is the other one's alone, and the
/// settings that its own generator holds would give another. Audio thread, apart from construction and Prepare(). The
/// object takes about 240 KB: never put it on a stack.
class YEffectShape
{
public:
    /// `effect` must outlive the shape.
    explicit YEffectShape(YAudioEffectPlugin& effect) : effect_(effect), generator_(effect), takenAtOnce_(effect) {}
    YEffectShape(const YEffectShape&) = delete;
    YEffectShape& operator=(const YEffectShape&) = delete;

    YSignalGenerator& GetGenerator() noexcept { return generator_; }
    const YSignalGenerator& GetGenerator() const noexcept { return generator_; }

    /// The wave as it sounds during the present block.
    const YShapeJoin& GetHeard() const noexcept { return heard_; }

    /// Joins over `joinSamples` from now on (YShapeJoin::GetStandardLength() or YShapeJoin::GetSweepLength() of the
    /// rate), forgets what was heard and a table under way in pieces, and takes up the generator's own table again.
    void Prepare(double joinSamples);

    /// The LFO's phase step, in cycles a sample, that the joins which start from the next TakeUp() on keep to
    /// (YShapeJoin::SweepsAt()).
    void SweepsAt(double increment) noexcept { heard_.SweepsAt(increment); }

    /// In samples, the least that the joins which start from the next TakeUp() on last (YShapeJoin::LastsAtLeast()).
    void LastsAtLeast(int samples) noexcept { heard_.LastsAtLeast(samples); }

    /// Which changes of the table are joined to what was heard: those that automation asks for, or also those that
    /// the editor makes at once.
    enum class Joins
    {
        Automation,
        EveryChange
    };

    /// What a changed table does in a block in which a twin's fade from the old settings joins those that the effect
    /// has taken at once since the last block (YAudioEffectPlugin::TakeJoinsAtOnce()).
    enum class BesideSwitch
    {
        /// Taken at once too, while the twin plays on the table that it heard, so that the fade joins the two.
        TakenAtOnce,
        /// Joined as in any other block, while the twin plays on the table that it heard: the fade then carries no
        /// more of the change than the join has made by its end, and the effect's own join carries the rest.
        Joined
    };

    /// Once a block, before the first read: makes the table that automation asks for (YSignalGenerator::
    /// UpdateIfChanged()) and takes up a changed table, joined to what was heard where `joins` names the change and
    /// the effect smooths shapes (YRampSet::smoothing), at once otherwise. Where a twin's fade from the old settings
    /// joins those that the effect has taken at once since the last block, `besideSwitch` tells which. Returns whether
    /// it joins one: a twin that plays the old settings beside the effect then hears that join as the effect does
    /// (HearAs()). An instance that plays another's wave makes no table, and nor does a block while one is made in
    /// pieces (StartMakingUnheard()). A new table to be joined beside a switch that costs more than the block's share
    /// of time is made in pieces too, over the blocks to come (Advance()), while the wave heard plays on, and the join
    /// starts in the block after the last piece, which comes once those blocks have passed even where the settings move
    /// meanwhile: that TakeUp() returns true. A later switch that takes the rest at once takes that table whole with
    /// them.
    bool TakeUp(Joins joins, BesideSwitch besideSwitch = BesideSwitch::TakenAtOnce);

    /// The share of a block's time that a table made in pieces takes up (StartMakingUnheard()), beside the effect's own
    /// work and the twin's.
    static constexpr double kMakingShare = 1.0 / 12.0;

    /// In nanoseconds of work (YSignalGenerator::GetTableWorkLeft()), what kMakingShare of `frames` at `sampleRate`
    /// makes of a table.
    [[nodiscard]] static double GetMakingWork(int frames, double sampleRate) noexcept;

    /// The samples of the blocks of `blockLength` at `sampleRate` whose shares make a table of `work`, after the last
    /// of which it sounds, or 0 where one block's share makes it whole.
    [[nodiscard]] static int GetMakingHold(double work, int blockLength, double sampleRate) noexcept;

    /// After `frames` of a table that `generator` makes in pieces (YSignalGenerator::StartTableInPieces()), with
    /// `holdLeft` samples left of those whose shares make it: starts it again where its settings moved meanwhile, and
    /// makes the frames' share, or the rest whole once no sample is left, so that a table that keeps moving is made
    /// within its hold all the same. Returns whether it is made.
    static bool MakeTablePiece(YSignalGenerator& generator, int frames, double sampleRate, int holdLeft);

    /// Where a twin's fade from the old settings begins in this block (YAudioEffectPlugin::StartAnewUnheard()), before
    /// the effect's first run, with what TakeUp() will be told: where the effect would take a new table at once, and
    /// making it costs more than the block's share of time, makes it in pieces over the blocks to come instead, and
    /// answers for how many samples from the block's start the old settings are to play on alone: the blocks of the
    /// host's length whose shares make the table, after the last of which it is taken up at once (Advance()). A table
    /// that moves again meanwhile starts again, and is taken at once with the rest where the old settings stop playing
    /// alone, made whole there if need be. 0 where nothing is made so, as where the block's share makes the table
    /// whole, or for the first table after Prepare(), which no wave heard before waits for.
    int StartMakingUnheard(BesideSwitch besideSwitch);

    /// The longest, in seconds, for which StartMakingUnheard() has the old settings play on alone, in host's blocks as
    /// long as the last one.
    [[nodiscard]] double GetLongestMakingSeconds() const noexcept;

    /// Whether the block of the last TakeUp() joins a changed shape: the effect smooths, and no twin's fade joins it.
    [[nodiscard]] bool JoinsChanges() const noexcept { return joinsChanges_; }

    /// After the block, or a stretch of silence. While a table is made in pieces (StartMakingUnheard()), makes the
    /// share of the frames, and takes the table up at once where it is made, so that an instance that copies the
    /// running state before the next block plays it.
    void Advance(int frames);

    /// Before the block's first read: ends the running join (YShapeJoin::Land()).
    void Land() noexcept { heard_.Land(); }

    /// Takes over what another instance heard, and plays it on until Prepare(); the generator keeps its own table,
    /// which nothing then reads, unless the other one has heard nothing yet. It never allocates.
    void CopyFrom(const YEffectShape& other);

    /// After CopyFrom(): hears what `other` hears in the block to come, as a join into a wave that it has just taken
    /// up, and keeps the table that it plays.
    void HearAs(const YEffectShape& other) noexcept { heard_.CopyFrom(other.heard_); }

private:
    /// GetMakingHold() in blocks of the host's length.
    [[nodiscard]] int GetMakingHold(double work) const noexcept;
    /// Makes the share of `frames` of the table under way in pieces, and where it is made, takes it up at once, or
    /// leaves it to the next TakeUp() to join.
    void MakePiece(int frames);
    /// Where a changed table costs more than the block's share, starts making it in pieces, to be joined once it is
    /// made; returns whether it did.
    bool StartMakingToJoin();

    const YAudioEffectPlugin& effect_;
    YLockedByEffect<YSignalGenerator> generator_;
    YShapeJoin heard_{generator_};
    YTakenAtOnce takenAtOnce_;
    bool joinsChanges_ = false;  ///< in the block of the last TakeUp()
    bool playsCopy_ = false;     ///< since CopyFrom(), until Prepare()
    bool making_ = false;        ///< a table in pieces, to be taken at once (StartMakingUnheard()) or joined
    bool joinsWhenMade_ = false; ///< the table under way in pieces is to be joined (StartMakingToJoin())
    bool madeToJoin_ = false;    ///< it is made, and the next TakeUp() joins it
    int makingLeft_ = 0;         ///< samples of the blocks whose shares make it, for which old settings play alone
};
