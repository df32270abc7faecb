#pragma once

#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "plugin/core/effect/YAudioPluginHostSync.h"
#include "plugin/core/effect/YEffectShape.h"
#include "plugin/core/effect/YTakenAtOnce.h"
#include "plugin/modulation/LoopGlide.h"
#include "plugin/modulation/YBlockBuffer.h"
#include "products/freqshifter/ShifterChannel.h"

#include <optional>

/// The frequency shifter: moves every frequency by the same number of hertz, with an oscillator of any shape and a
/// feedback delay that can follow the tempo.
class PirrowenAudioEffectPlugin : public YAudioEffectPlugin
{
public:
    PirrowenAudioEffectPlugin();

    void OnParametersChanged() override;
    /// Ends the feedback's glide where the settings are taken at once.
    void CommitParameterValues() override;
    void Store(YXMLItem& item) override;
    void Load(YXMLItem& item) override;
    void RandomizeSpecialParameters() override;
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;
    int GetTailLength() override { return kEndlessTail; }
    bool CopiesRunningState() const noexcept override { return true; }
    void CopyRunningState(const YAudioEffectPlugin& from) override;
    /// Beside a switch the effect takes what glides at once: a shift crosses all the way that it moves within the
    /// host's block alone, rather than over the blocks that its glide takes, and feedback comes in at its new gain from
    /// the block's first sample. The filter against aliasing follows so quick a shift in steps that ring, and what they
    /// ring with is shifted far from where it lay and folds back, which a fade over the block would let through at
    /// steps far beyond the tone's own. So the settings before play on alone over that block, and over kSettlingSeconds
    /// at least, and the fade starts then. A new character beside a switch is taken at once, from the memory that the
    /// design before carried over to it, rather than after it has warmed up and faded in over the blocks after: that
    /// would play the design before at the other new settings, where neither setting plays it, louder than both after a
    /// reset. The settings before play on alone until what the carried memory rings with has died away.
    int StartAnewUnheard() override;
    double GetLongestUnheardStart() const noexcept override;
    /// The filter against aliasing is heard only where a channel's shift, before or now, is beyond the harmless ones;
    /// the delay only where the loop feeds back, before or now, and a synchronised length only while synchronisation
    /// is on, before or now.
    bool HearsStepOf(int index) const noexcept override;

    enum Parameter
    {
        kDryWet,
        kShift,
        kWidth,
        kFeedback,
        kDelay,
        kCharacter,
        kPrefiltering,
        kSync,
        kReserved = kSync + int{YAudioPluginHostSync::kPhase}, ///< a delay has no phase, but hosts know its place
        kParameterCount
    };

    static constexpr int kShapeIndex = 0; ///< of the shift's LFO, among the special parameters

    /// The feedback delay that the processing now uses, in seconds; 0 before the first Prepare. While sync is on it
    /// is the synced one. Takes the plug-in lock.
    double GetDelaySeconds() const;
    /// What a channel's oscillator and its filter against aliasing ended the last block on, in Hz. Takes the plug-in
    /// lock.
    ShifterChannel::HeardShifts GetHeardShifts(int channel) const;

protected:
    void Prepare(int channelCount, double sampleRate) override;

private:
    void DescribeShiftParameters();
    void DescribeFeedbackParameters();
    void DescribeFilterParameters();

    std::span<ShifterChannel> GetChannels() noexcept { return std::span(channels_).first(GetChannelCount()); }
    std::span<const ShifterChannel> GetChannels() const noexcept
    {
        return std::span(channels_).first(GetChannelCount());
    }
    /// For the next block, of `frames`; a delay that synchronisation's switch or choices move `leaps`
    /// (ShifterChannel::SetDelay()).
    void SetDelay(int samples, int frames, bool leaps);
    /// Whether synchronisation's switch, length or type has changed since the last block.
    bool SyncSteps() const noexcept;
    /// Designs the quadrature network for the character that the settings give, unless a new design still fades in,
    /// in which case a later block takes it up.
    void TakeCharacter();
    /// Sets each channel's shift, for the next block, to the one that the settings give at its end, or, where a
    /// channel leaps (ShifterChannel::TakesEndShift()), at the host's block's end, and joins the phases of channels
    /// meant to be the same. Decided again once the block's delay is set: decided on the delay before, a shift that a
    /// falling delay let glide would go the first piece of a host's block to its end and come back with the next. A
    /// channel whose shift, the shift times the width, passes one on the way that its filter against aliasing could
    /// not follow leaps too (ShifterChannel::LeapsPast()): where the shift and the width glide together, a channel
    /// after the first can swing out far beyond both ends before it comes back, and its filter, closing across the
    /// signal as a high-pass, would drop it within a few samples, stepping beyond the settings on the way.
    void TakeShifts();
    /// How many places on the rest of a host's block's way TakeShifts() looks at for a shift that leaps.
    static constexpr int kWayChecks = 16;
    int GetSyncedDelay(double tempo) const noexcept;
    /// The delay that the next block takes, in samples.
    int GetNextDelay(double tempo) const noexcept;

    /// How a changed shape is taken up in a block in which the effect has taken the settings at once beside a switch,
    /// and a twin's fade from those of the last block joins them, where the new delay is `delay`. Taken at once, with
    /// the rest, unless the effect feeds back or plays as the last block did but for the shape: see the definition.
    YEffectShape::BesideSwitch ShapeBesideSwitch(int delay) const noexcept;
    /// Where a new shape joins (`joinsShape`) as every channel's loop starts anew in the `block`, has the new loops
    /// take it at once and the old ones play on the shape heard before (heldShape_, `block.holdsShape`); otherwise,
    /// where an old loop on the held shape goes on as a channel's own, or a new shape comes while one plays on it, has
    /// the held shape join the one heard. After the channels' BeginBlock(), before they play the block.
    void HoldShapeForOldLoops(ShifterChannel::Block& block, bool joinsShape) noexcept;
    /// Whether any channel's filter against aliasing passes the last block or, at the present shift, the next.
    bool Prefilters() const noexcept;
    void RememberHeardSettings() noexcept;
    /// In frames, as LoopGlide::GetEchoFallLength() counts it for the loop's round, its delay, where the feedback
    /// rises; 0 where it falls.
    int GetEchoFallLength() const noexcept;
    /// In frames, as long as the loop's echoes take to fall (LoopGlide::GetEchoFallLength()) at the slower falling of
    /// the feedback heard and the one set, round the longer of the delay heard and `delay`, the next: the least over
    /// which a new shape joins the one heard (YShapeJoin::LastsAtLeast()). 0 where the loop feeds nothing back.
    int GetShapeEchoFallLength(int delay) const noexcept;

    std::array<YParameterDescription, kParameterCount> parameters_;
    YAudioPluginHostSync hostSync_;
    YEffectShape shape_{*this};
    /// The shape that the old loops of leaps play on where the new loops took a new shape at once
    /// (HoldShapeForOldLoops()).
    YShapeJoin heldShape_{shape_.GetGenerator()};
    ShifterChannel::ShapeReach shapeReach_;
    YSpecialParameterDescription shapeDescription_;

    YAllPassNetwork network_;
    YTakenAtOnce networkTakenAtOnce_{*this};
    int networkSettling_ = 0; ///< samples for which a design taken at once rings with what it was carried over from
    std::optional<YAllPassNetwork::Character> designedCharacter_;
    std::array<ShifterChannel, kMaxChannels> channels_;
    int freeDelay_ = 0; ///< in samples, as the settings give it while sync is off; the next block takes it
    /// A rise of the feedback glides from where it was heard for as long as the loop's echoes take to fall
    /// (GetEchoFallLength()): within a few rounds of the loop, the echoes of what it circulated come back stronger
    /// beside the new ones, louder than either setting plays them.
    LoopGlide feedbackGlide_;
    // What the last block played, where it ended
    double heardFeedback_ = 0.0;
    double heardMix_ = 0.0;
    bool heardPrefiltering_ = false;
    bool heardSync_ = false;
    double heardLengthFactor_ = 0.0; ///< of the synchronised length
    YAllPassNetwork::Character heardCharacter_{};
    std::array<YBlockBuffer<float>, 2> lagging_; ///< work space for two channels at once
    std::array<YBlockBuffer<float>, 2> leading_;
    std::array<YBlockBuffer<float>, 2> loopLagging_; ///< what the loop feeds back, split apart, for two channels
    std::array<YBlockBuffer<float>, 2> loopLeading_;
};
