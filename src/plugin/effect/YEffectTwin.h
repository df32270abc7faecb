#pragma once

#include "plugin/core/YProductTraits.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/core/automation/YNumberView.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "plugin/core/effect/YChainJoin.h"
#include "plugin/core/effect/YPluginHost.h"
#include "plugin/effect/YEffectParameters.h"

#include <array>
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

/// A second instance of a product's effect that plays the settings of the last block from the block in which a
/// switch, a choice or a count moves, while the effect itself takes the new ones at once: the two are faded into each
/// other (YChainJoin) over the host's block, and over kShortestJoinSeconds at least, across as many blocks as that
/// takes, so that every sample lies between what the two settings give and nothing that moved beside the switch jumps,
/// however short the host's blocks. While a fade goes on, what the host moves in a block in which nothing stepped
/// moved, and what modulation moves, the twin takes as the effect does, so that both glide it alike.
///
/// Where the effect starts anew what it cannot join by itself, such as a filter of another order, it tells how long
/// that has to run on the signal before it is heard (YAudioEffectPlugin::StartAnewUnheard()): the twin plays the old
/// settings alone until then, and then fades, so that the fade lies between two settled sounds. Its switches, choices
/// and counts stay as they were until the fade has ended, which the effect alone takes; what glides, the twin takes
/// from the first later block in which the host or modulation moves any of it, all of it at once, so that every move
/// is heard from the block where it comes. A switch, a choice or a count that moves again before anything of the
/// effect is heard leaves the twin on the same steps and has it wait for the effect's newest ones to settle, and from
/// then on the twin plays what it played then, whole, until its fade has ended: what glided beside the newer steps,
/// taken up under the old ones, would be a sound that no setting plays. Nor does an instance that holds settings apart
/// so hear what the effect joins by itself (YAudioEffectPlugin::FollowJoinsOf()), such as a new shape: that join
/// starts from the effect's settings, not from those that the instance plays. Where two instances fade, only the
/// newer one hears it, for the older one plays steps that the effect had left before. What an instance may have the
/// effect do for it in a run is YAudioEffectPlugin::PlaysRunBeside()'s to say.
///
/// A switch, a choice or a count that moves again before the fade has ended hands it over to a third instance, which
/// takes over the effect's running state at the settings that it played: the oldest settings go on fading into those,
/// which now fade into the newest. So each sample lies between what the settings give, and nothing steps. One that
/// moves while both instances fade waits for its turn, since a third would double the memory again: the effect plays
/// on at the stepped settings that it played, while what glides goes on gliding, until the oldest fade has ended, at
/// most a join later, and the block after that starts the fade from the settings between into the newest. A switch
/// moved back to where the effect plays before then costs nothing. Meanwhile the effect's records and special values
/// hold what the host gave between blocks, which hosts, the editor and stored states read, and what the effect plays
/// within them; the host's writes between blocks keep the effect from hearing of the stepped values that wait
/// (KeepsUntold(), WithPlayedValues()).
///
/// The twin is made by the effect's own interface function, is prepared with it, and takes over what the effect's
/// signal remembers at the start of such a block (YAudioEffectPlugin::CopyRunningState()). The settings that it plays
/// are those that the effect's records held when the last block ended, and the host values of its special parameters,
/// such as the equalizer's bands, then, which reach it through adapters of its own. Nothing here allocates once the
/// twin is prepared: where the editor or a loaded state lets what the twin copies grow, the effect asks its host for
/// room (YAudioEffectPlugin::AskRoomToCopy()), and the adapter has the twin make it then (ReserveToCopy()).
///
/// A product opts in with YAudioEffectPlugin::CopiesRunningState(); any other gets no twin. Each of its two instances
/// holds as much memory as its effect does, and 32 KB a channel for what it plays.
///
/// Audio thread, under the processing lock, apart from construction and ReserveToCopy().
class YEffectTwin
{
public:
    /// The twin of `effect`, whose host parameters `parameters` publishes; null where the effect has none.
    static std::unique_ptr<YEffectTwin> CreateFor(const YProductTraits& traits, YAudioEffectPlugin& effect,
                                                  YEffectParameters& parameters, YSynchronizer& processingLock);

    YEffectTwin(const YProductTraits& traits, YAudioEffectPlugin& effect, YEffectParameters& parameters,
                YSynchronizer& processingLock);
    ~YEffectTwin();

    YEffectTwin(const YEffectTwin&) = delete;
    YEffectTwin& operator=(const YEffectTwin&) = delete;

    /// With the effect, in the same format; forgets what was remembered and a join under way.
    void Prepare(int channelCount, double sampleRate);

    /// Makes room in the twin for what it copies of the effect as the effect holds it now
    /// (YAudioEffectPlugin::ReserveToCopy()). Off the audio thread; takes the processing lock.
    void ReserveToCopy();

    /// At the end of every block: the settings that the next join starts from. `changeCount` is the processing
    /// lock's (YProcessingLock::GetChangeCount()). Where it stands as it stood at the last record, nothing but blocks
    /// has written a setting since, and a block writes them only through what counts a change (modulation) or back to
    /// where a counted change put them (a ramp of automation), so the settings are those remembered already and a
    /// held block takes none of them. Then gives the effect's records back the stepped values that wait (Start()),
    /// without telling the effect, which goes on playing those before.
    void RememberSettings(std::uint64_t changeCount) noexcept;

    /// The shortest fade, in seconds: as long as one over a host's block of 512 frames at 44.1 kHz, or a little less.
    /// Over a block of 32 frames the fade was steeper than the glide of what moved beside the switch.
    static constexpr double kShortestJoinSeconds = 0.01;
    /// The shortest fade after the twin has waited for the effect to settle (YAudioEffectPlugin::StartAnewUnheard()),
    /// in seconds. Nothing of the block glides beside it then, and between two tones, each settled, a fade over 10 ms
    /// stepped by 6 % more than either.
    static constexpr double kShortestHeldJoinSeconds = 0.02;

    /// The samples that a fade started in a host's block of `blockFrames` lasts at the effect's rate.
    int GetJoinLength(int blockFrames) const noexcept;

    /// What a block in which a stepped setting moved does with it.
    enum class Outcome
    {
        AtOnce, ///< there is nothing to join from, as before the first block: the block plays the new settings alone
        Joined, ///< an instance fades from the settings before into them: the effect takes them at once
        /// The stepped settings that the effect played stay: they wait for a fade to end, or nothing stepped differs
        /// from them any more. What glides, glides.
        Kept
    };

    /// Before a block in which a stepped setting moved, or in which stepped values wait (IsWaiting()), before the
    /// effect takes its new settings: gives an instance of the twin the effect's running state and the remembered
    /// settings, which fade into the new ones, and has a fade under way go on into them. Where both instances fade
    /// already, keeps the stepped values that the effect played in it over the block instead, telling it of them where
    /// anything may have told it of others since their last block (`changeCount` as for RememberSettings()).
    Outcome Start(const YRampSet& rampSet, std::uint64_t changeCount);

    /// Whether the stepped settings that moved since the last block are taken apart from what glides (Start()): there
    /// is nothing to join from, a fade goes on or waits, or the effect hears one of them move
    /// (YAudioEffectPlugin::HearsStepOf(), and YAutomationAdapter::HearsStepOf() for those of its special adapters,
    /// such as the equalizer's bands). Where none is heard, no fade starts: the block glides what glides, as any
    /// block does, and the effect takes the steps with it, so that what it joins by itself, such as a new shape, joins
    /// as it does alone.
    bool HearsSteps() const noexcept;

    /// Whether stepped values that a host moved while both instances faded wait for their turn: until it has come,
    /// every block is one in which a stepped setting moved.
    bool IsWaiting() const noexcept { return !waitingRecords_.empty() || !waitingSpecials_.empty(); }

    /// Whether `adapter` is one of the effect's own that a host moves in steps, whose values the twin remembers and
    /// joins.
    bool FollowsSteps(const YAutomationAdapter& adapter) const noexcept;

    /// Whether a host's write between blocks of that value of one of the effect's adapters is to be stored without
    /// telling the effect, which hears of it in its turn: a stepped value, while both instances fade.
    bool KeepsUntold(const YAutomationAdapter& adapter, int index) const noexcept;

    /// Runs `write`, a host's write between blocks of a value that is not kept untold, with each stepped value that
    /// waits put back where the effect plays it meanwhile, so that what the effect derives from the values that it
    /// hears of is what it plays.
    template <typename Write>
    void WithPlayedValues(Write&& write)
    {
        if (!IsFull())
            return write();
        KeepBack(false);
        write();
        GiveBack();
    }

    /// At the start of every host's block, after the effect's TakeHostBlockPiece() and before modulation moves
    /// anything: a fade that goes on from an earlier block has the twin take what the host changed before this one,
    /// which then glides across it in both.
    void TakeHostBlock();

    /// Where the effect is offered the targets of the ramps of the host's block that comes next
    /// (YAudioEffectPlugin::OfferRampTargets()), with the effect's settings at them: each instance that fades in that
    /// block is offered its own, with the values of its special adapters that follow the effect's where the effect's
    /// stand. Its records hold the block's targets once the block has given them to it.
    void OfferRampTargets();

    /// Whether the next host's block is faded, or one under way.
    bool IsJoining() const noexcept;

    /// Plays a piece of `frames` of a host's block, where IsJoining(), after the effect's TakeHostBlockPiece():
    /// `blockFrames` as for that.
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames,
                 int blockFrames);

private:
    /// A record's value, whatever its kind.
    struct RecordValue
    {
        double real = 0.0;
        int integer = 0;
        int index = 0;
        bool toggle = false;
        bool group = false;

        static RecordValue Of(const YParameterDescription& record) noexcept;
        void SetTo(YParameterDescription& record) const noexcept;
        bool operator==(const RecordValue&) const = default;
    };

    static constexpr int kMaxChannels = YAudioEffectPlugin::kMaxChannels;

    /// One instance of the effect that plays older settings, and its fade into the sound of the next newer one.
    struct Instance
    {
        Instance(const YProductTraits& traits, YEffectParameters& effectParameters, YSynchronizer& processingLock);
        ~Instance();

        Instance(const Instance&) = delete;
        Instance& operator=(const Instance&) = delete;

        bool IsJoining() const noexcept { return pending || join.IsUnderWay(); }

        YPluginHost host;
        YAudioEffectPlugin& effect;
        YRampSet rampSet;
        YAudioPluginAutomation automation; ///< owns the instance's adapters, which no host sees
        YEffectParameters parameters;
        std::vector<YAutomationAdapter*> specials; ///< in the order of the effect's special adapters
        YChainJoin join;
        bool pending = false; ///< the fade waits for its host's block
        bool goingOn = false; ///< the next host's block has the fade under way go on into newer settings
        /// Stepped settings moved again while the fade held: the instance plays what it played then, whole, until the
        /// fade has ended (FollowEffect()).
        bool whole = false;
        /// What the instance plays of a run, for each channel.
        std::array<std::vector<float>, kMaxChannels> played;
    };

    void TakeRecords(std::vector<RecordValue>& values) const noexcept;
    void TakeSpecialValues(std::vector<double>& values) const noexcept;
    /// A number behind one of the remembered values (YAutomationAdapter::GetValueSource()), in its own type, and what
    /// it held when that value was last remembered.
    template <typename T>
    struct Watched
    {
        const T* number;
        T seen;
        std::size_t value; ///< among every value of every special adapter
    };

    struct ValueAddress
    {
        YAutomationAdapter* adapter;
        int index;
    };

    /// A stepped value that waits: the host gave the effect `waiting`, and it plays `played` within blocks.
    template <typename Value>
    struct Waiting
    {
        std::size_t at; ///< the record's index, or the value's among every value of every special adapter
        Value waiting;
        Value played;
    };

    /// Takes into `rememberedSpecials_` each value whose number has moved since it was last taken there, and each
    /// value whose adapter tells no number: asking an adapter costs far more than reading the number, and every block
    /// in which any setting moves, as where a host automates one, would ask for every value of every shape.
    void RememberSpecialValues() noexcept;
    /// Adds the value at `index` of the effect's `adapter` to those remembered, after those added before.
    void Watch(YAutomationAdapter& adapter, int index);
    template <typename T>
    void RememberMoved(std::vector<Watched<T>>& watched) noexcept;
    void Remember(std::size_t value) noexcept;
    void SetRememberedSettings(Instance& instance);
    /// Gives every instance that fades each value that has moved in the effect since they last looked, through a
    /// host's change in a later block of the fade or through modulation: a modulator or a multiparameter sets its
    /// target's position whatever the setting beneath, so all settings play it alike. While the newest settings wait
    /// for the effect to settle, only what glides, and then all of it (CatchUpGlides()).
    void FollowEffect();
    /// Gives each of `followers` every value of the effect's that is not stepped, and marks in `moved` each that a
    /// record's change reached.
    void CatchUpGlides(std::span<Instance*> followers, std::span<bool> moved) const;
    /// Swaps the values of the instance's special adapters that follow the effect's, unless stepped where `held`,
    /// with those in `swappedSpecials_`, without telling the instance.
    void SwapGlidingSpecials(Instance& instance, bool held) noexcept;
    /// Gives `instance` the record at `index` at `value`, telling it; whether that moved it.
    bool GiveRecord(Instance& instance, std::size_t index, const RecordValue& value) const;
    bool IsSteppedRecord(std::size_t index) const noexcept;
    /// Of a value among every value of every special adapter.
    bool IsSteppedSpecial(std::size_t value) const noexcept;
    /// The instances that fade, the one that plays the oldest settings first; how many.
    int ListJoining(std::array<Instance*, 2>& joining) const noexcept;
    void ForgetJoins() noexcept;
    /// Whether both instances fade, so that a new stepped setting has to wait.
    bool IsFull() const noexcept;
    /// Puts the remembered value back in place of each stepped one that differs from it, which waits, untold unless
    /// `tell`.
    void KeepBack(bool tell) noexcept;
    /// Gives each waiting value back where the block left the one played in place, untold; they still wait.
    void GiveBack() noexcept;
    /// Tells the effect of each value that waits, as it stands in the effect's records now.
    void TellOfWaiting() noexcept;
    /// Whether a stepped value differs from the remembered one; where `heardOnly`, only where the effect hears that
    /// move (YAudioEffectPlugin::HearsStepOf(), YAutomationAdapter::HearsStepOf()).
    bool SteppedMoved(bool heardOnly = false) const noexcept;
    void SetSpecial(std::size_t value, double value01, bool silent) const noexcept;

    YAudioEffectPlugin& effect_;
    std::array<std::unique_ptr<Instance>, 2> instances_;
    int oldest_ = 0;                                  ///< the instance that plays the oldest settings where both fade
    std::vector<YAutomationAdapter*> effectSpecials_; ///< the effect's special adapters, in the order they were made
    // As the last block ended, and as the instances last followed the effect, from the newest settings that they join
    std::vector<RecordValue> rememberedRecords_;
    std::vector<RecordValue> followedRecords_;
    std::vector<double> rememberedSpecials_; ///< every value of every special adapter, in their order
    std::vector<double> followedSpecials_;
    std::vector<double> swappedSpecials_;     ///< see SwapGlidingSpecials()
    std::vector<ValueAddress> specialValues_; ///< where the effect's adapters give each remembered value
    std::tuple<std::vector<Watched<double>>, std::vector<Watched<float>>, std::vector<Watched<std::int32_t>>,
               std::vector<Watched<std::int8_t>>>
        watched_;
    std::vector<std::size_t> unwatched_; ///< the values whose adapters tell no number
    // The records, and the values among the special ones, that a host moves in steps (YAutomationAdapter::IsStepped())
    std::vector<std::size_t> steppedRecords_;
    std::vector<std::size_t> steppedSpecials_;
    // Room for each stepped value, so that keeping them back allocates nothing
    std::vector<Waiting<RecordValue>> waitingRecords_;
    std::vector<Waiting<double>> waitingSpecials_;
    bool keptBack_ = false; ///< the effect holds the played values of those that wait, as within a block
    bool hasRemembered_ = false;
    std::uint64_t rememberedChanges_ = 0; ///< the change count when the settings were last remembered
    bool toldOfWaiting_ = false;          ///< the effect heard of waiting values since the settings were remembered
    /// The longest run that an instance plays at a time. A piece of a block plays in runs no longer than this, so
    /// that the effect hears the pieces of the block as where it plays alone, whose own joins span them.
    static constexpr int kLongestRun = YAudioEffectPlugin::kPreparedBlockLength;
};
