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

/// A second instance of a product's effect that plays the settings of the last block through the block in which a
/// switch, a choice or a count moves, while the effect itself plays the new ones: the two are faded into each other
/// over the host's block (YChainJoin), so that every sample lies between what the two settings give and nothing that
/// moved beside the switch jumps.
///
/// The twin is made by the effect's own interface function, is prepared with it, and takes over what the effect's
/// signal remembers at the start of such a block (YAudioEffectPlugin::CopyRunningState()). The settings that it plays
/// are those that the effect's records held when the last block ended, and the host values of its special parameters,
/// such as the equalizer's bands, then, which reach it through adapters of its own. Nothing here allocates once the
/// twin is prepared: where the editor or a loaded state lets what the twin copies grow, the effect asks its host for
/// room (YAudioEffectPlugin::AskRoomToCopy()), and the adapter has the twin make it then (ReserveToCopy()).
///
/// A product opts in with YAudioEffectPlugin::CopiesRunningState(); any other gets no twin. A twin holds as much
/// memory as its effect does, and 32 KB a channel for what it plays.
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
    /// held block takes none of them.
    void RememberSettings(std::uint64_t changeCount) noexcept;

    /// Before a block in which a stepped setting moved, before the effect takes its new settings: gives the twin the
    /// effect's running state and the remembered settings. False where there is nothing to join from, as before the
    /// first block; the block then plays the new settings alone.
    bool Start(const YRampSet& rampSet);

    /// Whether the next host's block is faded, or one under way.
    bool IsJoining() const noexcept { return pending_ || join_.IsUnderWay(); }

    /// Plays a piece of `frames` of a host's block, where IsJoining(), after the effect's TakeHostBlockPiece():
    /// `blockFrames` as for that.
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames,
                 int blockFrames);

    /// The second instance itself.
    YAudioEffectPlugin& GetEffect() const noexcept { return twin_; }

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

    struct Pair
    {
        YAutomationAdapter* effect;
        YAutomationAdapter* twin;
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
        std::size_t value; ///< among every value of every pair
    };

    struct ValueAddress
    {
        YAutomationAdapter* adapter;
        int index;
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
    void SetRememberedSettings();
    /// Gives the twin each value that modulation has moved in the effect since the join started: a modulator or a
    /// multiparameter sets its target's position whatever the setting beneath, so both settings play it alike.
    void FollowModulation();

    YAudioEffectPlugin& effect_;
    YPluginHost host_;
    YAudioEffectPlugin& twin_;
    YRampSet rampSet_;
    YAudioPluginAutomation automation_; ///< owns the twin's adapters, which no host sees
    YEffectParameters parameters_;
    std::vector<Pair> specialPairs_; ///< the effect's adapter and the twin's, in the order both were made
    // As the last block ended, and as the join started, with the new settings
    std::vector<RecordValue> rememberedRecords_;
    std::vector<RecordValue> startedRecords_;
    std::vector<double> rememberedSpecials_; ///< every value of every pair, in their order
    std::vector<double> startedSpecials_;
    std::vector<ValueAddress> specialValues_; ///< where the effect's adapters give each remembered value
    std::tuple<std::vector<Watched<double>>, std::vector<Watched<float>>, std::vector<Watched<std::int32_t>>,
               std::vector<Watched<std::int8_t>>>
        watched_;
    std::vector<std::size_t> unwatched_; ///< the values whose adapters tell no number
    bool hasRemembered_ = false;
    std::uint64_t rememberedChanges_ = 0; ///< the change count when the settings were last remembered
    bool pending_ = false;                ///< the join waits for its host's block
    YChainJoin join_;
    /// What the twin plays of a run, for each channel. A piece of a block plays in runs no longer than this, so that
    /// the effect hears the pieces of the block as where it plays alone, whose own joins span them.
    static constexpr int kLongestRun = 8192;
    static constexpr int kMaxChannels = YAudioEffectPlugin::kMaxChannels;
    std::array<std::vector<float>, kMaxChannels> old_;
};
