#pragma once

#include "dsp/signal/generator/YShapeJoin.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "plugin/core/effect/YLockedByEffect.h"

/// A wave that an effect plays or modulates by: the signal generator that its editor and its host change, guarded by
/// the effect's lock, and that wave as it sounds, a new one joined to the one heard before it (YShapeJoin).
///
///     shape.Follow(shape.UpdateIfChanged() && smoothing); // once a block, before any read
///     shape.GetHeard().Read(block, phase, increment);
///     shape.Advance(frames);                               // after the block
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
    explicit YEffectShape(YPlugin& effect) : generator_(effect) {}
    YEffectShape(const YEffectShape&) = delete;
    YEffectShape& operator=(const YEffectShape&) = delete;

    YSignalGenerator& GetGenerator() noexcept { return generator_; }
    const YSignalGenerator& GetGenerator() const noexcept { return generator_; }

    /// The wave as it sounds during the present block.
    const YShapeJoin& GetHeard() const noexcept { return heard_; }

    /// Joins over YShapeJoin::GetStandardLength() of the rate from now on, forgets what was heard, and takes up the
    /// generator's own table again.
    void Prepare(double sampleRate) noexcept;

    /// Once a block: makes the table that automation asks for (YSignalGenerator::UpdateIfChanged()) and returns
    /// whether it is new. An instance that plays another's wave makes none.
    bool UpdateIfChanged();

    /// Once a block, after UpdateIfChanged() and before the first read: takes up a changed table, joined to what was
    /// heard if `joins`, at once otherwise. Returns whether there was one.
    bool Follow(bool joins) { return heard_.Follow(joins); }

    /// After the block, or a stretch of silence.
    void Advance(int frames) noexcept { heard_.Advance(frames); }

    /// Takes over what another instance heard, and plays it on until Prepare(); the generator keeps its own table,
    /// which nothing then reads, unless the other one has heard nothing yet. It never allocates.
    void CopyFrom(const YEffectShape& other);

    /// After CopyFrom(): hears what `other` hears in the block to come, as a join into a wave that it has just taken
    /// up, and keeps the table that it plays.
    void HearAs(const YEffectShape& other) noexcept { heard_.CopyFrom(other.heard_); }

private:
    YLockedByEffect<YSignalGenerator> generator_;
    YShapeJoin heard_{generator_};
    bool playsCopy_ = false; ///< since CopyFrom(), until Prepare()
};
