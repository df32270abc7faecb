#pragma once

#include "plugin/core/effect/YBlockTime.h"
#include "plugin/core/effect/YPlugin.h"
#include "plugin/core/parameters/YHostBlockCount.h"

/// The base of a product's effect: a YPlugin that processes up to eight channels of audio.
///
/// The adapter holds the plug-in lock around PrepareForProcessing(), Process() and ProcessSilence().
class YAudioEffectPlugin : public YPlugin
{
public:
    static constexpr int kMaxChannels = 8;
    static constexpr int kEndlessTail = -1;
    /// The longest block for which an effect makes its work space in Prepare(), so that no block allocates, the first
    /// that moves its settings included: the adapter plays a host's longer block in pieces no longer than this, and a
    /// twin's instances play no longer runs (YEffectTwin).
    static constexpr int kPreparedBlockLength = 8192;

    std::int64_t Command(YPluginCommand command, const YCommandArguments& arguments) override;

    /// Takes a new format, then runs Prepare(), OnParametersChanged() and CommitParameterValues().
    void PrepareForProcessing(int channelCount, double sampleRate);

    /// Both are 0 until the effect has been prepared.
    int GetChannelCount() const noexcept { return channelCount_; }
    double GetSampleRate() const noexcept { return sampleRate_; }
    bool IsPrepared() const noexcept { return sampleRate_ > 0.0; }

    /// One block of GetChannelCount() channels. Must not allocate in steady state.
    virtual void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) = 0;

    /// Whether silent input would now give silent output.
    virtual bool IsSilent() { return true; }

    /// Lets time pass in place of a silent block, which keeps oscillators in step.
    virtual void ProcessSilence(int /*frames*/) {}

    /// In samples at the processing rate.
    virtual int GetLatency() { return 0; }

    /// For how many samples output goes on after the input has ended, or kEndlessTail.
    virtual int GetTailLength() { return 0; }

    /// Whether the effect fades from its whole old chain into the new one where a switch meets a glide (YChainJoin),
    /// so that each sample lies between what the two settings give. Otherwise, where the effect copies its running
    /// state, its adapter fades a twin that plays the old settings into it from the block in which a switch, a choice
    /// or a count moves (YEffectTwin), and an effect that does neither takes every change of such a block at once.
    virtual bool JoinsChains() const noexcept { return false; }

    /// Whether CopyRunningState() is there, which makes a twin of the effect join its old settings to the new ones.
    /// An effect that passes its input through unchanged, or whose settings change nothing it plays, needs none.
    virtual bool CopiesRunningState() const noexcept { return false; }

    /// Where a twin fades the old settings into those that the effect took at once (CopiesRunningState()), the
    /// shortest that the fade lasts for the change of the last CommitParameterValues(), in seconds; 0 leaves the
    /// twin's own shortest. An effect whose new settings jump what it sweeps, so that its filters ring from where the
    /// old sweep left them, asks for as long as that ringing would be heard.
    virtual double GetShortestJoinSeconds() const noexcept { return 0.0; }

    /// Whether a move of the stepped parameter record at `index` may change what the effect plays: at the settings
    /// that the records hold now, or at those that the last block played. A twin fades only a block in which a stepped
    /// setting that is heard moved; beside one that changes nothing, such as a switch of a stage that plays nothing at
    /// either setting, what glides glides as in any block, and the effect takes the step by itself.
    virtual bool HearsStepOf(int /*index*/) const noexcept { return true; }

    /// Takes over what another instance of this very class, prepared in the same format, remembers of its signal, so
    /// that from here on it plays as that one would have at this instance's settings. The caller has set those
    /// settings and run OnParametersChanged() already, and runs CommitParameterValues() after. So it copies the
    /// histories of filters and delay lines, followers, phases, counters and smoothed values, and what tells a stage
    /// switched on or a design changed since the last block, but not a setting, nor what this instance derived from
    /// its own: an effect that redesigns at a host's change, before the block, has already designed `from` for other
    /// settings. What the effect keeps beside its records that no host parameter reaches, such as a curve that only
    /// the editor draws, it copies as a setting. Audio thread: it must not allocate, so copy a container only into one
    /// of the same size, which preparing in the same format gives, and never one that owns what it points to.
    ///
    ///     void CopyRunningState(const YAudioEffectPlugin& from) override
    ///     {
    ///         const auto& other = static_cast<const MyEffect&>(from);
    ///         stage_ = other.stage_;  // a StageSwitch
    ///         for (std::size_t channel = 0; channel < states_.size(); ++channel)
    ///             states_[channel].CopyFrom(other.states_[channel]);
    ///     }
    virtual void CopyRunningState(const YAudioEffectPlugin& /*from*/) {}

    /// Off the audio thread, under the plug-in lock, after this instance was prepared and again whenever `from` asks
    /// (AskRoomToCopy()): makes room for what CopyRunningState() copies from `from` where a container's size follows
    /// what the editor or a loaded state gave it rather than the format, so that the copy allocates nothing.
    virtual void ReserveToCopy(const YAudioEffectPlugin& /*from*/) {}

    /// Where this instance, having copied `effect`'s running state, plays the old settings beside it over a block
    /// (YEffectTwin), before each run that it plays there, ahead of the effect's run: the effect takes up now what it
    /// would take up at the start of its run and joins by itself over longer than the block, such as a changed shape
    /// that it crossfades into over a second, and this instance takes that join over. A join of its own lies between
    /// the two settings already; had the twin held the old one, the block's fade would have joined into it once more,
    /// and the join would have run twice as fast by the end of the block. What the effect takes at once, as beside a
    /// switch with every other setting (TakeJoinsAtOnce()), the twin keeps as it heard it, so that the fade joins the
    /// two. Asked only of an instance that plays the settings that the effect played before the join: not of one that
    /// holds others while the effect settles (StartAnewUnheard()), nor of the older of two that fade.
    virtual void FollowJoinsOf(YAudioEffectPlugin& /*effect*/) {}

    /// Where this instance, having copied `effect`'s running state, plays beside it over a block (YEffectTwin), before
    /// each run that it plays there, ahead of that run and of the effect's own run of the same samples, which follows:
    /// asked of every instance that plays the run, the older of two that fade and one that holds settings while the
    /// effect settles included. The instance may have the effect do now work that the effect's run would do anyway and
    /// that this instance's run would do exactly alike, such as a replay of the same history at the same new speeds,
    /// and take the result from it, so that each instance that plays the run does not pay for it again. It must change
    /// nothing that either plays: what it takes from the effect is what its own work would have given, bit for bit,
    /// which it judges from the inputs of that work in both and not from the instance's role in the twin. Where the
    /// inputs stand apart only because the instance took up later what the effect took up, as it does by holding the
    /// settings before a switch in its block, and it now takes up what the effect does, it may take the effect's
    /// result instead: what its work would have given had it taken them up with the effect, which it then fades into
    /// within the run from where it stands, as it would into its own. Unlike
    /// FollowJoinsOf(), it takes up none of the effect's joins, which start from settings that this instance may not
    /// play. `effect` stands for that run alone: the instance keeps no reference to it past its own run, for what the
    /// effect did ahead holds for those samples only, and by the next run the effect may have been prepared anew.
    virtual void PlaysRunBeside(YAudioEffectPlugin& /*effect*/) {}

    /// Where the adapter has the effect take every setting at once beside a switch, a choice or a count, and a twin's
    /// fade from the old settings joins the change (YEffectTwin), before the block: what the effect would join by
    /// itself over longer than the block, such as a changed shape, it takes at once with the rest
    /// (YTakenAtOnce), and the twin keeps what it heard, so that the fade joins the two. Joined at the other new
    /// settings, the old one would play them where neither setting does, louder than both. `besideEarlierFades` tells
    /// that the fade starts while an earlier one of the twin still runs, or while stepped settings wait for one to end:
    /// the sound then lies between more than two settings, and what the effect joins by itself would play on at
    /// settings that no instance holds.
    void TakeJoinsAtOnce(bool besideEarlierFades = false) noexcept
    {
        ++joinsTakenAtOnce_;
        takesJoinsBesideEarlierFades_ = besideEarlierFades;
    }

    /// How often TakeJoinsAtOnce() has run.
    std::uint32_t GetJoinsTakenAtOnce() const noexcept { return joinsTakenAtOnce_; }

    /// Whether the last TakeJoinsAtOnce() came beside earlier fades of the twin that still ran or waited.
    bool TakesJoinsBesideEarlierFades() const noexcept { return takesJoinsBesideEarlierFades_; }

    /// Where a twin plays the settings of the last block on beside the effect from a block in which a switch, a choice
    /// or a count moved (YEffectTwin), once before the effect's first run of that block, after it has taken the new
    /// settings: the effect may start anew, from rest, what it cannot join by itself, since the twin plays the old
    /// settings alone until it is settled. Returns for how many samples from the block's start what it started so, or
    /// in an earlier such block, runs on the signal before the twin's fade into it may begin: until what its start
    /// left has died away, so that the fade lies between two settled sounds. 0, as here, where it starts nothing so.
    virtual int StartAnewUnheard() { return 0; }

    /// The longer, in seconds, of two spans. The longest for which StartAnewUnheard(), or an effect's join of its own
    /// chains, has the old settings play on alone from the block in which it is asked, however often the stepped
    /// settings moved before: once they stop moving and a fade under way has ended, the fade into the newest begins
    /// this much later at the most. And the longest stretch of the signal before a change that what the effect starts
    /// anew takes up, as a delay line filled from the recent input: an instance that has played for less joins the
    /// change otherwise than one that has played as long. 0, as here, where it starts nothing so.
    virtual double GetLongestUnheardStart() const noexcept { return 0.0; }

    /// How much louder than its input, in dB, the effect plays at the most wherever its parameters stand, with the
    /// settings that no parameter reaches as they stand: its gains, resonances and feedback at their loudest together.
    /// Here kLoudestUsualGainDb, which lies beyond what an effect that states no other gives.
    virtual double GetLoudestGainDb() const { return kLoudestUsualGainDb; }
    static constexpr double kLoudestUsualGainDb = 60.0;

    /// Before each Process(), of `frames`: `blockFrames` is the length of the host's block where that piece starts
    /// one, and 0 where it goes on with one. What has changed since the last block glides across the whole host's
    /// block however many pieces it comes in (YParameterDescription::Real::GlideOver()), by the one count that
    /// GetFramesLeftInHostBlock() reads too.
    void TakeHostBlockPiece(int frames, int blockFrames) noexcept;

    /// The one count of the host's block and the piece under way in it, for a part of the effect that reads both where
    /// the piece lies and whether it begins the block, and for what modulates the effect in the piece.
    const YHostBlockCount& GetHostBlock() const noexcept { return hostBlock_; }

    /// Before the first piece of a host's block across which the host's interpolated parameters ramp, piece by piece,
    /// each standing at the value that its ramp ends on with the block (YParameterInterpolator): the effect may take
    /// note of what it will play at the block's end, in OnRampTargets(). The ramps then set them back to where they
    /// start, and move them on at every piece, each time with OnParametersChanged(). Where a twin fades (YEffectTwin),
    /// each of its instances that plays the block is offered its own.
    void OfferRampTargets()
    {
        rampTargetsOffered_ = true;
        OnRampTargets();
    }

    /// Before each run of a piece that is played in shorter runs, in turn from the one at `offset` 0: what counts the
    /// host's block then counts the run as the piece under way.
    void TakeRunOfPiece(int offset, int frames) noexcept { hostBlock_.Run(offset, frames); }

    /// Before a host's block, once it has taken its settings, and after it: the settings move in it where they have
    /// changed since the last block (GetSettingsChangeCount()). What modulation moves within a block does not count:
    /// it is part of the sound. For an effect that follows its own output, as an automatic gain control does
    /// (YGainCompensationMeter::FollowSettingsChange()); a twin's fade from the old settings lies beyond it.
    void BeginSettingsBlock() noexcept { settingsMove_ = GetSettingsChangeCount() != heardChanges_; }
    void EndSettingsBlock() noexcept { heardChanges_ = GetSettingsChangeCount(); }
    bool SettingsMoveInBlock() const noexcept { return settingsMove_; }
    /// Whether the settings move in the host's block and the piece of `frames` under way starts or ends it: where an
    /// effect that follows its output piece by piece takes what it played before the change and what it glides to.
    bool SettingsMoveAtPiece(int frames) const noexcept
    {
        return settingsMove_ && (hostBlock_.done == 0 || hostBlock_.LeftFrom(frames) == frames);
    }

    virtual void ProcessUpdate() {}
    virtual void PrepareGUI() {}

protected:
    /// Off the audio thread, where a container that CopyRunningState() copies may have grown beyond what the format
    /// gives, as a curve that the editor drew or a state loaded with more points: has every instance that copies this
    /// one's running state make room for it at once (ReserveToCopy()), since nothing else reaches it before the block
    /// that copies it. Through the host, which takes the plug-in lock.
    void AskRoomToCopy() { SendHostRequest(YHostRequest::RoomToCopy); }

    /// Sizes buffers and clears the signal's history. The format is already set.
    virtual void Prepare(int /*channelCount*/, double /*sampleRate*/) {}

    /// See OfferRampTargets(): the settings stand where the host's block ends. For an effect that would settle anew
    /// on every piece's settings, such as a long filter that replays its recent input, and can settle once, on where
    /// they go. Audio thread.
    virtual void OnRampTargets() {}
    /// Whether OnRampTargets() ran for the host's block under way: its pieces ramp to what it found.
    bool RampsToOfferedTargets() const noexcept { return rampsToTargets_; }

    void CopyInputsToOutputs(const float* const* inputs, float* const* outputs, int frames) const;

    /// The samples from the start of a piece of `frames` to the end of the host's block, `frames` at least: what a
    /// change that the block brings glides or fades over, however the block is cut.
    int GetFramesLeftInHostBlock(int frames) const noexcept { return hostBlock_.LeftFrom(frames); }

    /// The ramp from where the last block ended to a volume parameter's value, times `scale`; call it once a block.
    /// The text function tells the unit: ParameterTextVolume a gain, ParameterTextVolumeSquared its square root, and
    /// any other decibels.
    static YBlockRamp GetGainRamp(YParameterDescription& volume, int frames, double scale = 1.0);
    /// The gain that a volume parameter's value stands for, in the unit that GetGainRamp() reads; leaves its ramp be.
    static double GetGain(const YParameterDescription& volume);
    /// The gain that `value` of a volume parameter stands for, in the same unit.
    static double GetGain(const YParameterDescription& volume, double value);

    /// Each takes the block's GetGainRamp() and applies it to every channel.
    void ApplyGainInPlace(YParameterDescription& volume, float* const* channels, int frames, double scale = 1.0) const;
    void ApplyGain(YParameterDescription& volume, const float* const* inputs, float* const* outputs, int frames,
                   double scale = 1.0) const;
    /// Multiplies each channel by the ramp, sample k by gain.At(k). The buffers may be the same.
    void ApplyRamp(const YBlockRamp& gain, const float* const* inputs, float* const* outputs, int frames) const;

    void AddWithGain(YParameterDescription& volume, const float* const* inputs, float* const* outputs, int frames,
                     double scale = 1.0) const;

private:
    /// Lets every real parameter that has moved since the last block glide across the host's block that begins.
    void GlideChangesOver() noexcept;
    /// Ends the glides of the block before, which a ramp of its last piece may not have taken.
    void EndGlides() noexcept;

    int channelCount_ = 0;
    double sampleRate_ = 0.0;
    YHostBlockCount hostBlock_;
    bool gliding_ = false;                      ///< some parameter may glide across the host's block under way
    std::uint32_t joinsTakenAtOnce_ = 0;        ///< wraps round, which only a change of it tells
    bool takesJoinsBesideEarlierFades_ = false; ///< at the last TakeJoinsAtOnce()
    std::uint32_t heardChanges_ = 0;            ///< GetSettingsChangeCount() after the last block
    bool settingsMove_ = false;                 ///< in the block under way
    bool rampTargetsOffered_ = false;           ///< for the next host's block
    bool rampsToTargets_ = false;               ///< in the host's block under way
};
