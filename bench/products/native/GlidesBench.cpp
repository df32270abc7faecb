// What a block costs where settings meet it anew, against one that holds them, in stereo at 48 kHz, with the kernels of
// the processor level that a library selects when it is loaded:
// - a whole product's first block after a resume, which takes the settings that the host made as they are, against a
//   block that holds its settings and one that glides to a change (the resume itself and the setting are not timed);
// - the utility's block whose chain changes with a setting that glides, which fades the old chain into the new,
//   against a held block and a glide, for blocks of 512 frames and of 4,096 (the fade lasts 1,024 at most);
// - the same fade in a block that the ramp of its delay time cuts into pieces, through the whole plug-in, against a
//   held block and one that the ramp alone cuts;
// - a whole product's block, at 32, 512 and 8,192 frames, that holds a setting, also where the host reads that
//   setting before every block, against one in which that setting glides to a new value, alone or beside a second one
//   where the product fades two moves together, for each product whose settings glide over the host's block, and for
//   each product with a twin one in which a switch moves beside the glide, so that the twin takes over the running
//   state and plays the block too; each beside the block's own length at 48 kHz;
// - the wave shaper's block after an edit of its drawn curve, as its editor makes one, against a held block: a point
//   moved, which glides, and a point inserted or removed, which the block joins to the curve before, for blocks of 512
//   frames and of 4,096 (the edit itself is not timed);
// - for each product whose twin copies a curve that its editor draws, the block of 512 frames in which a switch moves
//   after the editor drew a curve of 100, 200 or 1,000 points, longer than any before, so that the twin copies it for
//   the first time (each in a new plug-in; only that block is timed);
// - the block in which a host moves a switch, one that changes nothing heard for each product whose twin takes over
//   much running state and a few that start stages anew, on eight channels at 192 kHz after the product has played on
//   calmly, beside the block's own length (only that block is timed).

#include "core/threads/YLockGuard.h"
#include "dsp/primitives/PrimCpuLevel.h"
#include "plugin/core/processing/ChannelTable.h"
#include "plugin/effect/YEffectTwin.h"
#include "plugin/shell/CreateProductPlugin.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "products/DrawnCurves.h"
#include "products/autopan/WendrixTraits.h"
#include "products/bandpass/QuorvelTraits.h"
#include "products/compressor/HaldeenTraits.h"
#include "products/equalizer/TolvanetTraits.h"
#include "products/flanger/SperrowTraits.h"
#include "products/freqshifter/PirrowenTraits.h"
#include "products/limiter/SebboltTraits.h"
#include "products/noise/FelzarinTraits.h"
#include "products/oscillator/BrindossTraits.h"
#include "products/phaser/YelvaroTraits.h"
#include "products/pitch/IlderockTraits.h"
#include "products/ringmodulator/TassebryTraits.h"
#include "products/scope/VaddickTraits.h"
#include "products/stereoexpander/GulvaneTraits.h"
#include "products/tremolo/CorvashTraits.h"
#include "products/utility/OrvanelAudioEffectPlugin.h"
#include "products/utility/OrvanelTraits.h"
#include "products/vibrato/KestlinTraits.h"
#include "products/waveshaper/OndrevelAudioEffectPlugin.h"
#include "products/waveshaper/OndrevelTraits.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"
#include "support/plugin/core/RecordingHost.h"
#include "support/plugin/core/TestModule.h"

#include "ThreadTime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlockLength = 512;
constexpr double kNanosecondsPerSecond = 1e9;
constexpr double kMillisecondsPerSecond = 1e3;

/// A parameter by its full name, or for one without a name by the title that the VST 2.4 interface shows; -1 where
/// there is none.
int FindParameter(const YAudioPlugin& plugin, const char* name)
{
    if (const int id = plugin.GetParameterIndexByName(name); id >= 0)
        return id;
    for (int id = 0; id < plugin.GetNumberOfVisibleParameters(); ++id)
    {
        if (plugin.GetParameterShortHostTitle(id) == YString(name))
            return id;
    }
    return -1;
}

/// Each channel's tone: `lowest` Hz on the first, and each next one `apart` Hz above the one before.
struct Tones
{
    double lowest = 100.0;
    double apart = 50.0;
    double amplitude = 0.2;
};

/// Channels of each bus where the host asks for none, and the product plays its own group.
constexpr int kProductsOwnChannels = 0;

/// A whole product as a host drives it, in blocks of `length` frames at `rate` with a tone of its own on each of two
/// channels, or of `channels`: more than a pair is surround, every channel of the group processed alike.
class DrivenProduct
{
public:
    DrivenProduct(const YProductTraits& traits, int length, const Tones& tones = {}, double rate = kRate,
                  int channels = kProductsOwnChannels)
        : traits_(traits), rate_(rate), channels_(channels), length_(length)
    {
        const int played = channels == kProductsOwnChannels ? 2 : channels;
        inputs_.reserve(played);
        outputs_.reserve(played);
        for (int channel = 0; channel < played; ++channel)
        {
            inputs_.push_back(sound::Sine(tones.lowest + tones.apart * channel, rate, length, tones.amplitude));
            outputs_.emplace_back(length);
            inputSlots_[channel] = inputs_.back().data();
            outputSlots_[channel] = outputs_.back().data();
        }
        Renew();
    }

    /// A new plug-in of the product, set up alike, in place of the one before.
    void Renew()
    {
        plugin_ = CreateProductPlugin(traits_);
        plugin_->SetHostInterface(&host_);
        plugin_->SetSampleRate(rate_);
        if (channels_ != kProductsOwnChannels)
        {
            if (channels_ > 2)
                plugin_->processing.channelMode = YChannelMode::Surround;
            plugin_->SetChannelCounts(channels_, channels_);
        }
        plugin_->InitProcessing();
    }

    YAudioPlugin& operator*() const { return *plugin_; }
    YAudioPlugin* operator->() const { return plugin_.get(); }
    int Find(const char* name) const { return FindParameter(*plugin_, name); }

    void ProcessBlock()
    {
        plugin_->ProcessAudio(inputSlots_.data(), outputSlots_.data(), length_);
        benchmark::DoNotOptimize(outputs_[0].data());
    }

private:
    TestModule module_;
    RecordingHost host_;
    const YProductTraits& traits_;
    double rate_;
    int channels_;
    int length_;
    std::unique_ptr<YAudioPlugin> plugin_;
    std::vector<sound::Signal> inputs_;
    std::vector<sound::Signal> outputs_;
    std::array<const float*, kChannelSlotCount> inputSlots_{};
    YChannelTable outputSlots_{};
};

/// The blocks of a host's that every product's is timed in: from the shortest that hosts give to the longest.
void HostBlockLengths(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(32)->Arg(kBlockLength)->Arg(8192);
}

/// A block of a host's, and one longer than the longest fade of the utility's chain (1,024 frames).
void FadeBlockLengths(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(kBlockLength)->Arg(4096);
}

/// "deadline_ns": the block's own length at its rate, within which a host needs it.
void CountDeadline(benchmark::State& state, int length, double rate)
{
    state.counters["deadline_ns"] = length * kNanosecondsPerSecond / rate;
}

/// Plays the product in blocks, calling `move` with true and false by turns before every block, outside the time
/// measured. Every case pauses and resumes alike, so that what the pause itself costs falls on each of them.
template <typename Move>
void PlayAfterUntimedMoves(benchmark::State& state, DrivenProduct& product, Move move)
{
    bool changed = false;
    for (auto _ : state)
    {
        state.PauseTiming();
        changed = !changed;
        move(changed);
        state.ResumeTiming();
        product.ProcessBlock();
    }
}

/// A kind of block that a benchmark times, and the last part of its name.
template <typename Kind>
struct NamedKind
{
    Kind kind;
    const char* name;
};

using BlockLengths = void (*)(benchmark::internal::Benchmark*);

/// Registers "`family`/`name`" for each of `kinds`, which `run` (benchmark::State&, Kind) times, over `lengths` where
/// there are any; true, so that a row can be registered as its file starts.
template <typename Kind, typename Run>
bool RegisterKinds(const std::string& family, const Run& run, std::span<const NamedKind<Kind>> kinds,
                   BlockLengths lengths = nullptr)
{
    for (const auto& [kind, name] : kinds)
    {
        auto* registered = benchmark::RegisterBenchmark((family + "/" + name).c_str(), run, kind);
        if (lengths != nullptr)
            registered->Apply(lengths);
    }
    return true;
}

/// The utility's two tones, 225 Hz and 450 Hz.
constexpr Tones kUtilityTones{.lowest = 225.0, .apart = 225.0, .amplitude = 0.5};

enum class Start
{
    Held,
    Glide,
    AfterResume
};

/// The utility as a host drives it in blocks of 512 frames; before every block of a glide, and after every resume, the
/// host moves its Volume between two settings by turns.
void BM_UtilityBlock(benchmark::State& state, Start start)
{
    PrimSelectCpuLevel();
    DrivenProduct utility(kOrvanelTraits, kBlockLength, kUtilityTones);
    const int volume = utility.Find("Basic Volume");
    if (volume < 0)
        return state.SkipWithError("no such parameter");
    utility.ProcessBlock();
    PlayAfterUntimedMoves(state, utility, [&](bool changed) {
        if (start == Start::AfterResume)
            utility->InitProcessing();
        if (start != Start::Held)
            utility->SetParameter(volume, changed ? 0.5 : 1.0);
    });
}
constexpr NamedKind<Start> kStarts[] = {
    {Start::Held, "held"}, {Start::Glide, "glide"}, {Start::AfterResume, "firstAfterResume"}};
const bool kUtilityBlocksRegistered = RegisterKinds<Start>("BM_UtilityBlock", BM_UtilityBlock, kStarts);

enum class DcUse
{
    Off,
    On,      ///< six stages
    Switched ///< six stages, switched on and off by turns at each block
};

/// The utility as a host drives it in blocks of state.range(0), its DC blocker off, on or switched.
void BM_UtilityDcBlocker(benchmark::State& state, DcUse use)
{
    PrimSelectCpuLevel();
    DrivenProduct utility(kOrvanelTraits, static_cast<int>(state.range(0)), kUtilityTones);
    const int blocker = utility.Find("DC blocker - DC blocker");
    const int attenuation = utility.Find("DC blocker - Attenuation");
    if (blocker < 0 || attenuation < 0)
        return state.SkipWithError("no such parameter");
    utility->SetParameter(attenuation, 1.0);
    utility->SetParameter(blocker, use == DcUse::Off ? 0.0 : 1.0);
    utility.ProcessBlock();
    PlayAfterUntimedMoves(state, utility, [&](bool changed) {
        if (use == DcUse::Switched)
            utility->SetParameter(blocker, changed ? 0.0 : 1.0);
    });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
constexpr NamedKind<DcUse> kDcUses[] = {{DcUse::Off, "off"}, {DcUse::On, "on"}, {DcUse::Switched, "switched"}};
const bool kUtilityDcBlockersRegistered =
    RegisterKinds<DcUse>("BM_UtilityDcBlocker", BM_UtilityDcBlocker, kDcUses, HostBlockLengths);

enum class Change
{
    None,
    Volume,
    VolumeAndSwitch
};

/// Plays the utility's effect, prepared, in blocks of state.range(0) on a tone in each channel, calling `move` with
/// true and false by turns before every block.
template <typename Move>
void PlayUtilityRig(benchmark::State& state, EffectRig<OrvanelAudioEffectPlugin>& rig, Move move)
{
    const auto length = static_cast<int>(state.range(0));
    const EffectDriver::Channels input{sound::Sine(100.0, kRate, length, 0.2), sound::Sine(150.0, kRate, length, 0.2)};
    EffectDriver::Channels output(2, sound::Signal(length));
    bool changed = false;
    for (auto _ : state)
    {
        changed = !changed;
        move(changed);
        rig.Process(input, output, length);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * length);
}

/// The utility's effect alone; every block of a change moves the Volume between 0 and -21 dB, and with the switch
/// turns Math on or off as well (at Add 0, which changes nothing that is heard).
void BM_UtilityChain(benchmark::State& state, Change change)
{
    PrimSelectCpuLevel();
    EffectRig<OrvanelAudioEffectPlugin> rig;
    rig.Prepare(2, kRate);
    PlayUtilityRig(state, rig, [&](bool changed) {
        if (change != Change::None)
            rig.Set("Volume", changed ? 0.3 : 1.0);
        if (change == Change::VolumeAndSwitch)
            rig.Set("MathEnabled", changed ? 1 : 0);
    });
}
constexpr NamedKind<Change> kChanges[] = {
    {Change::None, "held"}, {Change::Volume, "glide"}, {Change::VolumeAndSwitch, "joined"}};
const bool kUtilityChainsRegistered =
    RegisterKinds<Change>("BM_UtilityChain", BM_UtilityChain, kChanges, FadeBlockLengths);

enum class QualityMove
{
    None,
    Alone, ///< the quality alone, which the chains join over as well
    Join,  ///< with a Volume move and a switch, so that the chains join and the new one settles at the new quality
    /// Join, under a delay of 4,000 samples that every other block switches off, or gives 100 samples: the old chain
    /// delays where the new one does not, or by another length.
    DelayStops,
    DelayLength,
    /// Join, where the envelope after the delay switches on or off with them, so that every other block's new chain
    /// fills its lines anew from the recent input while the old one plays on.
    DelayShaped
};

/// The utility's effect with the DC blocker's six stages, in blocks of state.range(0) frames of state.range(1) channels
/// at state.range(2) Hz. Every block of a join moves the quality between 0.98 and 1, whose poles replay the most of
/// the recent input, with the Volume and Math (at Add 0). "deadline_ns" is the block's own length at its rate, and
/// "p99_ns" the time that 99 % of the blocks measured stay within.
void BM_UtilityQualityJoin(benchmark::State& state, QualityMove move)
{
    PrimSelectCpuLevel();
    const auto length = static_cast<int>(state.range(0));
    const auto channels = static_cast<int>(state.range(1));
    const auto rate = static_cast<double>(state.range(2));
    EffectRig<OrvanelAudioEffectPlugin> rig;
    rig.Set("DCBlocker", 1);
    rig.Set("DCBlockerAttenuation", 5);
    rig.Set("DCBlockerQuality", 1.0);
    const bool delays =
        move == QualityMove::DelayStops || move == QualityMove::DelayLength || move == QualityMove::DelayShaped;
    constexpr int kDelayLength = 4000;
    constexpr int kShorterDelay = 100;
    rig.Set("DelayEnabled", delays ? 1 : 0);
    rig.Set("DelaySamples", kDelayLength);
    rig.Prepare(channels, rate);
    const EffectDriver::Channels input(static_cast<std::size_t>(channels), sound::Sine(100.0, rate, length, 0.2));
    EffectDriver::Channels output(static_cast<std::size_t>(channels), sound::Signal(length));
    // The recent input fills up before the first block measured.
    for (int played = 0; played < DCBlockerState::kLongestSettle; played += length)
        rig.Process(input, output, length);
    bool changed = false;
    // Each block's time: a host's deadline meets the slow ones, which the mean hides among the many quick ones.
    std::vector<double> blockSeconds;
    for (auto _ : state)
    {
        if (move != QualityMove::None)
        {
            changed = !changed;
            rig.Set("DCBlockerQuality", changed ? 0.98 : 1.0);
        }
        if (move != QualityMove::None && move != QualityMove::Alone)
        {
            rig.Set("Volume", changed ? 0.3 : 1.0);
            rig.Set("MathEnabled", changed ? 1 : 0);
        }
        if (move == QualityMove::DelayStops)
            rig.Set("DelayEnabled", changed ? 0 : 1);
        if (move == QualityMove::DelayLength)
            rig.Set("DelaySamples", changed ? kShorterDelay : kDelayLength);
        if (move == QualityMove::DelayShaped)
            rig.Set("EnvelopeEnabled", changed ? 1 : 0);
        const auto start = std::chrono::steady_clock::now();
        rig.Process(input, output, length);
        blockSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * length);
    CountDeadline(state, length, rate);
    // Not the slowest: a busy machine now and then stops a block for milliseconds.
    constexpr double kSlowShare = 0.01;
    const auto slow = blockSeconds.end() - static_cast<std::ptrdiff_t>(kSlowShare * std::ssize(blockSeconds)) - 1;
    std::ranges::nth_element(blockSeconds, slow);
    state.counters["p99_ns"] = blockSeconds.empty() ? 0.0 : *slow * kNanosecondsPerSecond;
}

void QualityJoinFormats(benchmark::internal::Benchmark* benchmark)
{
    for (const int length : {32, kBlockLength, 8192})
    {
        benchmark->Args({length, 2, 44100});
        benchmark->Args({length, 8, 192000});
    }
}
constexpr NamedKind<QualityMove> kQualityMoves[] = {{QualityMove::None, "held"},
                                                    {QualityMove::Alone, "alone"},
                                                    {QualityMove::Join, "join"},
                                                    {QualityMove::DelayStops, "delaystops"},
                                                    {QualityMove::DelayLength, "delaylength"},
                                                    {QualityMove::DelayShaped, "delayshaped"}};
const bool kUtilityQualityJoinsRegistered =
    RegisterKinds<QualityMove>("BM_UtilityQualityJoin", BM_UtilityQualityJoin, kQualityMoves, QualityJoinFormats);

enum class DelayMove
{
    None,
    Length,
    Times
};

/// The utility's delay of 4,000 samples with its RMS and envelope detectors; every block of a move gives the delay
/// 100 or 4,000 samples, so that every other block fades down to the shorter, or moves the RMS length and the release.
void BM_UtilityDelay(benchmark::State& state, DelayMove move)
{
    PrimSelectCpuLevel();
    EffectRig<OrvanelAudioEffectPlugin> rig;
    rig.Set("DelayEnabled", 1);
    rig.Set("DelaySamples", 4000);
    rig.Set("RMSEnabled", 1);
    rig.Set("EnvelopeEnabled", 1);
    rig.Prepare(2, kRate);
    PlayUtilityRig(state, rig, [&](bool changed) {
        if (move == DelayMove::Length)
            rig.Set("DelaySamples", changed ? 100 : 4000);
        if (move == DelayMove::Times)
        {
            rig.Set("RMSLength", changed ? 0.05 : 0.01);
            rig.Set("Release", changed ? 0.01 : 0.1);
        }
    });
}
constexpr NamedKind<DelayMove> kDelayMoves[] = {
    {DelayMove::None, "held"}, {DelayMove::Length, "length"}, {DelayMove::Times, "times"}};
const bool kUtilityDelaysRegistered =
    RegisterKinds<DelayMove>("BM_UtilityDelay", BM_UtilityDelay, kDelayMoves, HostBlockLengths);

enum class Cut
{
    None,
    Ramp,
    RampAndJoin
};

/// Every block of a cut moves the delay time within a sample, which glides over it in pieces; with the join it also
/// moves the Volume between 0 and -21 dB and turns Math on or off (at Add 0).
void BM_UtilityCutBlock(benchmark::State& state, Cut cut)
{
    PrimSelectCpuLevel();
    const auto length = static_cast<int>(state.range(0));
    DrivenProduct utility(kOrvanelTraits, length, kUtilityTones);
    const int delayTime = utility.Find("Delay - Milliseconds");
    const int math = utility.Find("Math - Math");
    const int volume = utility.Find("Basic Volume");
    if (delayTime < 0 || math < 0 || volume < 0)
        return state.SkipWithError("no such parameter");
    utility.ProcessBlock();
    PlayAfterUntimedMoves(state, utility, [&](bool changed) {
        if (cut != Cut::None)
            utility->SetParameter(delayTime, changed ? 0.03 : 0.0);
        if (cut == Cut::RampAndJoin)
        {
            utility->SetParameter(volume, changed ? 0.3 : 1.0);
            utility->SetParameter(math, changed ? 1.0 : 0.0);
        }
    });
    state.SetItemsProcessed(state.iterations() * length);
}
constexpr NamedKind<Cut> kCuts[] = {{Cut::None, "held"}, {Cut::Ramp, "ramp"}, {Cut::RampAndJoin, "rampAndJoin"}};
const bool kUtilityCutBlocksRegistered =
    RegisterKinds<Cut>("BM_UtilityCutBlock", BM_UtilityCutBlock, kCuts, FadeBlockLengths);
} // namespace

namespace
{
/// A parameter by its full name, or for one without a name by the title that the VST 2.4 interface shows, and a value
/// in the host's 0..1.
struct Setting
{
    std::string parameter;
    double value;
};

/// A parameter that a host moves between two values in the host's 0..1: by its full name, or for a parameter without
/// one by the title that the VST 2.4 interface shows.
struct Moved
{
    const char* parameter = nullptr;
    double from = 0.0;
    double to = 1.0;
};

/// A setting kept throughout, in the host's 0..1, under which the parameter is heard.
struct Kept
{
    const char* parameter = nullptr;
    double at = 0.0;
};

/// How a product plays for a row.
struct Playing
{
    double rate = kRate;         ///< Hz
    const char* label = nullptr; ///< told in the row's name, beside the parameter's, where the same one has more rows
    std::span<const Setting> preset = {}; ///< more settings kept throughout, made first
    int channels = 2;                     ///< of each bus, at most one group's
    /// How long the parameter holds after each move of a change, in seconds, told in the row's name: where a move
    /// replays what a new setting would have played over the blocks after it, long enough for the replay to have
    /// caught up before the next move. None: a move at every block.
    double holdSeconds = 0.0;
    /// How long the product plays before the blocks measured, in seconds: where a move replays what the product heard,
    /// long enough for all that it keeps to be full.
    double playedSeconds = 0.0;
};

/// A product whose parameter glides over the host's block, and that parameter's two values; for a product with a twin
/// (YEffectTwin), also a switch, a choice or a count that a host moves in the same block, and its two values.
struct GlidingSetting
{
    const YProductTraits& traits;
    Moved glide;
    Moved stepped = {};
    Kept held = {};
    Playing playing = {};
    /// A second parameter that moves in each block of a change too, where a product fades two settings that move
    /// together otherwise than it glides either alone.
    Moved together = {};
};

enum class Block
{
    Held,
    HeldRead, ///< held, while the host reads the parameter before every block, as some hosts do
    Change,   ///< the parameter glides to its other value
    Switch    ///< so does the parameter, while the stepped one moves at once, which the twin joins over the block
};

/// A whole product as a host drives it, in blocks of state.range(0); every block of a change moves the parameter, and
/// with a switch the stepped one too, between their two values. "deadline_ns" is the block's own length at its rate,
/// within which a host needs it.
void BM_ProductBlock(benchmark::State& state, const GlidingSetting& setting, Block kind)
{
    PrimSelectCpuLevel();
    const auto length = static_cast<int>(state.range(0));
    const Playing& playing = setting.playing;
    DrivenProduct product(setting.traits, length, {}, playing.rate, playing.channels);
    const int parameter = product.Find(setting.glide.parameter);
    const int stepped = setting.stepped.parameter != nullptr ? product.Find(setting.stepped.parameter) : -1;
    const int together = setting.together.parameter != nullptr ? product.Find(setting.together.parameter) : -1;
    if (parameter < 0 || (kind == Block::Switch && stepped < 0) ||
        (setting.together.parameter != nullptr && together < 0))
        return state.SkipWithError("no such parameter");
    if (kind == Block::Switch)
    {
        const auto [adapter, index] = product->FindParameter(stepped);
        if (!adapter->IsStepped(index))
            return state.SkipWithError("the switch glides");
    }
    // Each setting kept throughout, by its name; false where the product has no such parameter.
    const auto make = [&](const char* name, double value) {
        const int id = product.Find(name);
        if (id >= 0)
            product->SetParameter(id, value);
        return id >= 0;
    };
    for (const Setting& made : playing.preset)
    {
        if (!make(made.parameter.c_str(), made.value))
            return state.SkipWithError("no such parameter");
    }
    if (setting.held.parameter != nullptr && !make(setting.held.parameter, setting.held.at))
        return state.SkipWithError("no such parameter");
    product->SetParameter(parameter, setting.glide.from);
    if (stepped >= 0)
        product->SetParameter(stepped, setting.stepped.from);
    if (together >= 0)
        product->SetParameter(together, setting.together.from);
    product.ProcessBlock();
    for (int block = 0; block < static_cast<int>(std::ceil(playing.playedSeconds * playing.rate / length)); ++block)
        product.ProcessBlock();
    bool changed = false;
    const auto holdBlocks = static_cast<int>(std::ceil(playing.holdSeconds * playing.rate / length));
    int heldBlocks = 0;
    for (auto _ : state)
    {
        if (kind == Block::HeldRead)
            benchmark::DoNotOptimize(product->GetParameter(parameter));
        const bool moves = (kind == Block::Change || kind == Block::Switch) && heldBlocks-- <= 0;
        if (moves)
        {
            changed = !changed;
            heldBlocks = holdBlocks;
            product->SetParameter(parameter, changed ? setting.glide.to : setting.glide.from);
            if (together >= 0)
                product->SetParameter(together, changed ? setting.together.to : setting.together.from);
        }
        if (moves && kind == Block::Switch)
            product->SetParameter(stepped, changed ? setting.stepped.to : setting.stepped.from);
        product.ProcessBlock();
    }
    state.SetItemsProcessed(state.iterations() * length);
    CountDeadline(state, length, playing.rate);
}

/// The frequency shifter's shift moved between two values in the host's 0..1 under `feedback`, at `rate`, holding for
/// `holdSeconds` after each move, or none.
GlidingSetting ShiftUnderFeedback(std::pair<double, double> shifts, double feedback, double rate, const char* label,
                                  double holdSeconds = 0.0)
{
    return {.traits = kPirrowenTraits,
            .glide = {"Shift", shifts.first, shifts.second},
            .held = {"Feedback", feedback},
            .playing = {.rate = rate, .label = label, .holdSeconds = holdSeconds}};
}

/// The phaser at its most stages, whose phase difference a host moves on by 0.75 cycles a second in 32-frame blocks at
/// `rate`.
GlidingSetting AutomatedPhaseDifference(double rate)
{
    constexpr double kHostValuePerCycle = 0.5;
    constexpr double kCyclesPerSecond = 0.75;
    return {.traits = kYelvaroTraits,
            .glide = {"Phase difference", 0.55, 0.55 + kHostValuePerCycle * kCyclesPerSecond * 32.0 / rate},
            .held = {"Mode", 1.0},
            .playing = {.rate = rate, .label = "100stagesAutomated"}};
}

/// The equalizer's six bands on, lifted, each with its 16 repetitions four semitones apart, whose gains fall by a tenth
/// from one to the next: 102 peaks, between 100 Hz and 16 kHz; the first band at a Q of 5, the others at the default
/// Q, so that a new design that the first band is part of replays 0.15 s of them.
const std::vector<Setting> kDenseEqualizer = [] {
    // 100, 150, 200, 250, 300 and 400 Hz on the log scale from 20 Hz to 20 kHz.
    constexpr std::array<double, 6> kFrequencies{0.233, 0.292, 0.333, 0.365, 0.392, 0.434};
    constexpr double kOn = 1.0;
    constexpr double kLifted = 0.8;   // +14.4 dB
    constexpr double kFalling = 0.95; // each repetition's gain 0.9 of the one before
    constexpr double kFourSemitones = 3.0 / 47.0;
    constexpr double kQ5 = 0.32;
    std::vector<Setting> preset{{"Equalizer band 1 - Q 1", kQ5}};
    for (std::size_t band = 0; band < kFrequencies.size(); ++band)
    {
        const std::string name = "Equalizer band " + std::to_string(band + 1) + " - ";
        const std::string number = " " + std::to_string(band + 1);
        for (const auto& [field, value] :
             {std::pair{"Enable", kOn}, std::pair{"Frequency", kFrequencies[band]}, std::pair{"Gain", kLifted},
              std::pair{"Harmonics", kFalling}, std::pair{"Harmonics semitones", kFourSemitones}})
            preset.push_back({name + field + number, value});
    }
    return preset;
}();

/// The dense preset's 102 peaks low and sharp: the six bands between 25 and 50 Hz at a Q of 20, each with its 16
/// repetitions a semitone apart, up to 126 Hz, so that each section replays from 0.46 s to the whole second that a new
/// design replays at most, half of them all of it.
const std::vector<Setting> kSlowEqualizer = [] {
    // 25, 30, 35, 40, 45 and 50 Hz on the log scale from 20 Hz to 20 kHz.
    constexpr std::array<double, 6> kFrequencies{0.0323, 0.0587, 0.0810, 0.1003, 0.1174, 0.1327};
    constexpr double kSharpest = 0.0; // Q 20
    constexpr double kOneSemitone = 0.0;
    std::vector<Setting> preset = kDenseEqualizer;
    for (std::size_t band = 0; band < kFrequencies.size(); ++band)
    {
        const std::string name = "Equalizer band " + std::to_string(band + 1) + " - ";
        const std::string number = " " + std::to_string(band + 1);
        for (const auto& [field, value] : {std::pair{"Frequency", kFrequencies[band]}, std::pair{"Q", kSharpest},
                                           std::pair{"Harmonics semitones", kOneSemitone}})
            preset.push_back({name + field + number, value});
    }
    return preset;
}();

/// The band-pass's low-pass on at 60 dB an octave and Q 82 at 105 Hz, whose first section decays by e in 1.1 s.
const std::vector<Setting> kResonantLowPass{{"Low-pass filter - Low-pass filter", 1.0},
                                            {"Low-pass filter - Slope", 0.5},
                                            {"Low-pass filter - Q", 0.9515},
                                            {"Low-pass filter - Frequency", 0.2401}};

// Every product whose parameters glide, and the first of each with a twin with its switch. The analyzer, the loudness
// analyzer, the tuner and the notepad pass their input through whatever their settings, and have nothing to glide.
/// The wave shaper's DC blocker on.
const Setting kShaperBlocker[] = {{"DC blocker", 1.0}};
/// The wave shaper's dearest mode, whose curve costs two powers a sample.
const Setting kShaperCubic[] = {{"Mode", 0.7}};

/// The phaser's longest loop: the most stages, the feedback near full and both corners at their lowest, whose echoes
/// take the longest to fall, so that its chains keep the longest history.
const Setting kPhaserLongestLoop[] = {
    {"Mode", 1.0}, {"Feedback", 0.98}, {"Min frequency", 0.0}, {"Max frequency", 0.0}};
/// The phaser's loop near its resonance, inverted, under a saturation: where its sweep's ends move, every chain at the
/// old ends fades into one that takes up what it would hold at the new ones.
const Setting kPhaserInvertedLoop[] = {{"Feedback", 0.9}, {"Invert feedback polarity", 1.0}, {"Saturation", 0.7}};
/// The same at the most stages, where the replay costs the most.
const Setting kPhaserInvertedLoop100Stages[] = {
    {"Mode", 1.0}, {"Feedback", 0.9}, {"Invert feedback polarity", 1.0}, {"Saturation", 0.7}};

/// The utility's Math at half the exponential and half the logarithm, with the formula after it.
const std::vector<Setting> kMathIntoLogarithm{
    {"Math - Math", 1.0}, {"Math - Exp", 0.5}, {"Math - Log", 0.5}, {"Expression - Expression", 1.0}};

/// The same behind a delay of 100 samples.
const std::vector<Setting> kDelayIntoLogarithm{{"Math - Math", 1.0},   {"Math - Exp", 0.5},
                                               {"Math - Log", 0.5},    {"Expression - Expression", 1.0},
                                               {"Delay - Delay", 1.0}, {"Delay - Samples", 0.01}};

/// The compressor's channels each heard by a detector of their own.
const Setting kCompressorApart[] = {{"Link channels", 0.0}};

const GlidingSetting kGlidingSettings[] = {
    {kHaldeenTraits, {"Gain", 0.5, 0.7}, {"Link channels", 1.0, 0.0}},
    // The same at the most channels and the highest rate, once all that the detectors keep is full, which a twin
    // copies at every switch.
    {.traits = kHaldeenTraits,
     .glide = {"Gain", 0.5, 0.7},
     .stepped = {"Link channels", 1.0, 0.0},
     .playing = {.rate = 192000.0, .label = "8channels", .channels = 8, .playedSeconds = 1.5}},
    {kHaldeenTraits, {"Output gain", 0.5, 0.7}},
    // The curve, which glides across the block from the one of the last block.
    {kHaldeenTraits, {"Ratio", 0.6, 0.2}},
    // A release moved at every block, 50 ms to 0.1 ms and back, whose retention glides by even ratios of its time.
    {kHaldeenTraits, {"Release", 0.47, 0.1}},
    // The longest release and one of 0.66 s, at every other block at the most channels and the highest rate, once all
    // that the detector keeps is full, where it replays the most of what it heard, a second; beside a switch of the
    // knee, the twin's instance that plays the old knee takes the new release too and replays as much beside the
    // effect.
    {.traits = kHaldeenTraits,
     .glide = {"Release", 1.0, 0.9},
     .stepped = {"Knee mode", 0.0, 1.0},
     .playing = {.rate = 192000.0, .label = "8channels", .channels = 8, .playedSeconds = 1.5}},
    // The same with every channel heard apart, where each of the eight detectors replays as much.
    {.traits = kHaldeenTraits,
     .glide = {"Release", 1.0, 0.9},
     .stepped = {"Knee mode", 0.0, 1.0},
     .playing = {.rate = 192000.0,
                 .label = "8channelsApart",
                 .preset = kCompressorApart,
                 .channels = 8,
                 .playedSeconds = 1.5}},
    // An attack moved at every block, 63 ms to 1.6 ms and back, whose detector replays 8 time constants of the slower
    // one of what it heard; and the longest attack against one of 0.66 s at the most channels and the highest rate.
    {kHaldeenTraits, {"Attack", 0.5, 0.2}},
    {.traits = kHaldeenTraits,
     .glide = {"Attack", 1.0, 0.9},
     .playing = {.rate = 192000.0, .label = "8channels", .channels = 8, .playedSeconds = 1.5}},
    // An RMS length moved at every block, 81 ms to 49 ms and back, whose detector replays all that is kept at the new
    // length, attack and release included, and which the block fades into from the detector at the length that it ran
    // at.
    {kHaldeenTraits, {"RMS length", 0.9, 0.7}},
    {.traits = kHaldeenTraits,
     .glide = {"RMS length", 0.9, 0.7},
     .playing = {.rate = 192000.0, .label = "8channels", .channels = 8}},
    {kTolvanetTraits, {"Soft saturation", 0.0, 0.7}, {"Equalizer band 2 - Enable 2"}},
    // The output gain into the saturation, which fades the saturated sound at the two gains.
    {.traits = kTolvanetTraits, .glide = {"Gain", 0.95, 0.55}, .held = {"Soft saturation", 0.6}},
    {kTolvanetTraits, {"Equalizer band 4 - Gain 4", 0.5, 0.1}},
    // Repetitions that fade out and come in again at every other block.
    {kTolvanetTraits, {"Equalizer band 4 - Harmonics 4", 0.1, 0.5}},
    // A lifted band moved by two octaves at every other block, where the new design replays the recent input.
    {.traits = kTolvanetTraits,
     .glide = {"Equalizer band 4 - Frequency 4", 0.5, 0.3},
     .held = {"Equalizer band 4 - Gain 4", 0.8}},
    // The same in the dense preset, the first band's and the last band's, where the new design replays all that it
    // needs of 102 sections.
    {.traits = kTolvanetTraits,
     .glide = {"Equalizer band 1 - Frequency 1", 0.233, 0.263},
     .playing = {.label = "dense", .preset = kDenseEqualizer}},
    {.traits = kTolvanetTraits,
     .glide = {"Equalizer band 6 - Frequency 6", 0.434, 0.464},
     .playing = {.label = "dense", .preset = kDenseEqualizer}},
    // The first band of the sharp low preset, where the new design replays all 0.2 s kept through every section.
    {.traits = kTolvanetTraits,
     .glide = {"Equalizer band 1 - Frequency 1", 0.0323, 0.0587},
     .playing = {.label = "slow", .preset = kSlowEqualizer}},
    {kSperrowTraits, {"Saturation", 0.0, 0.7}, {"Mode"}},
    {kSperrowTraits, {"Max frequency", 1.0, 0.6}},
    // Both corners glide together over a tenth of a second at least, beyond the host's block.
    {kSperrowTraits, {"Min frequency", 0.1, 0.5}},
    {kSperrowTraits, {"Phase difference", 0.5, 0.1}},
    // Under a loud feedback, where a moved offset fades from the loop heard into one at the new offset over 0.2 s at
    // least, and a move meanwhile glides or fades within the new loop.
    {.traits = kSperrowTraits,
     .glide = {"Phase difference", 0.5, 0.1},
     .held = {"Feedback", 0.95},
     .playing = {.label = "feedback"}},
    {kSperrowTraits, {"Delay", 0.0, 0.1}},
    // The feedback rising by the loop's rounds and falling straight, every other block.
    {kSperrowTraits, {"Feedback", 0.3, 0.8}},
    // Under a loud feedback, where a corner or the pre-delay that moves fades from the loop heard into one at the new
    // setting over 0.2 s at least, and a move meanwhile glides within the new loop; at the most channels and the
    // highest rate too.
    {.traits = kSperrowTraits,
     .glide = {"Max frequency", 1.0, 0.6},
     .held = {"Feedback", 0.95},
     .playing = {.label = "feedback"}},
    {.traits = kSperrowTraits,
     .glide = {"Max frequency", 1.0, 0.6},
     .held = {"Feedback", 0.95},
     .playing = {.rate = 192000.0, .label = "feedback8channels", .channels = 8}},
    {.traits = kSperrowTraits,
     .glide = {"Delay", 0.0, 0.1},
     .held = {"Feedback", 0.95},
     .playing = {.label = "feedback"}},
    // The range at every other block in the second tape mode, whose dry delay follows the depth's glide in fades of
    // its own, and under a loud feedback, where it fades from the loop heard at the old range into one whose sweep
    // glides to the new one.
    {.traits = kSperrowTraits, .glide = {"Range", 0.2, 0.6}, .held = {"Mode", 1.0}, .playing = {.label = "tape"}},
    {.traits = kSperrowTraits,
     .glide = {"Range", 0.2, 0.6},
     .held = {"Feedback", 0.95},
     .playing = {.label = "feedback"}},
    // Across a depth of 100 %, where the dry gain starts to move as the wet one stops.
    {kSperrowTraits, {"Depth", 0.6, 0.9}},
    {.traits = kSperrowTraits, .glide = {"Jet phase", 0.1, 0.5}, .held = {"Jet", 1.0}},
    // A harmonic of the shape at every other block, at the LFO's default rate and under one that runs a cycle in 47 s.
    {kSperrowTraits, {"Shape - Shape harmonics - Level 5", 0.0, 0.5}},
    {.traits = kSperrowTraits,
     .glide = {"Shape - Shape harmonics - Level 5", 0.0, 0.5},
     .held = {"Rate", 0.1},
     .playing = {.label = "slowLfo"}},
    {kYelvaroTraits, {"Feedback", 0.7, 0.3}, {"Invert feedback polarity"}},
    {kYelvaroTraits, {"Saturation", 0.0, 0.7}},
    // The LFO turned 80 % of a cycle later at every other block, which the sweep joins keeping its swing.
    {kYelvaroTraits, {"Shape - Transformations - Phase", 0.5, 0.1}},
    {kYelvaroTraits, {"Max frequency", 0.67, 0.27}},
    // The sweep's ends moved under a ringing loop, at the default stages and at the most.
    {.traits = kYelvaroTraits,
     .glide = {"Min frequency", 0.33, 0.63},
     .playing = {.label = "invertedLoop", .preset = kPhaserInvertedLoop}},
    {.traits = kYelvaroTraits,
     .glide = {"Max frequency", 0.67, 0.27},
     .playing = {.label = "invertedLoop", .preset = kPhaserInvertedLoop}},
    {.traits = kYelvaroTraits,
     .glide = {"Max frequency", 0.67, 0.27},
     .playing = {.label = "invertedLoop100stages", .preset = kPhaserInvertedLoop100Stages}},
    // A step's type at every other block under the full step sequencer, which the twin fades from the old shape.
    {.traits = kYelvaroTraits,
     .glide = {"Shape - Step sequencer - Shape 1", 0.0, 0.4},
     .held = {"Shape - Step sequencer", 1.0},
     .playing = {.label = "stepType"}},
    // A shape halved elsewhere at every other block under an LFO that runs a cycle in 47 s, whose join lasts as long
    // as the difference between the two shapes takes at their sweep.
    {.traits = kYelvaroTraits,
     .glide = {"Shape - Transformations - Halve", 0.4, 0.8},
     .held = {"Rate", 0.1},
     .playing = {.label = "slowLfo"}},
    // From 11 stages to 50 at every other block, where the longer chain takes up what it would have heard.
    {kYelvaroTraits, {"Mode", 10.0 / 99.0, 49.0 / 99.0}},
    // From one stage to the most at every other block, where the chain of 100 stages takes up what it would have
    // heard over the blocks that follow while the one stage plays on.
    {.traits = kYelvaroTraits, .glide = {"Mode", 0.0, 1.0}, .playing = {.label = "100stages"}},
    // A channel's LFO that moves elsewhere fades from what it read at the old offset to what it reads at the new one;
    // the phaser's chain takes up what it would have heard at the new one.
    {kYelvaroTraits, {"Phase difference", 0.75, 0.55}},
    // The same at the most stages; and as a host's automation moves it on by 0.75 cycles a second in 32-frame blocks,
    // where the LFO glides along with it.
    {.traits = kYelvaroTraits,
     .glide = {"Phase difference", 0.75, 0.55},
     .held = {"Mode", 1.0},
     .playing = {.label = "100stages"}},
    // At 192 kHz, where a lagging chain fades into what settled for it over 2 ms at least, beyond a short block.
    {.traits = kYelvaroTraits,
     .glide = {"Phase difference", 0.75, 0.55},
     .held = {"Mode", 1.0},
     .playing = {.rate = 192000.0, .label = "100stages"}},
    AutomatedPhaseDifference(kRate),
    AutomatedPhaseDifference(96000.0),
    AutomatedPhaseDifference(192000.0),
    // A new shape mode at every block, beside the dry/wet: every chain takes up what it would have heard under it.
    {.traits = kYelvaroTraits,
     .glide = {"Dry/wet", 0.4, 0.6},
     .stepped = {"Shape mode", 0.0, 0.5},
     .held = {"Mode", 61.0 / 99.0},
     .playing = {.label = "shapeMode"}},
    // The same at the most stages, where what each chain heard is replayed over the blocks after the change while it
    // plays on in the old mode.
    {.traits = kYelvaroTraits,
     .glide = {"Dry/wet", 0.4, 0.6},
     .stepped = {"Shape mode", 0.0, 0.5},
     .held = {"Mode", 1.0},
     .playing = {.label = "shapeMode100stages"}},
    // The feedback's polarity inverted beside the dry/wet under the longest loop, where the twin takes over the
    // chains' running state and all that they kept, on two channels at 48 kHz and on eight at 192 kHz.
    {.traits = kYelvaroTraits,
     .glide = {"Dry/wet", 0.4, 0.6},
     .stepped = {"Invert feedback polarity"},
     .playing = {.label = "longestLoop", .preset = kPhaserLongestLoop}},
    {.traits = kYelvaroTraits,
     .glide = {"Dry/wet", 0.4, 0.6},
     .stepped = {"Invert feedback polarity"},
     .playing = {.rate = 192000.0, .label = "longestLoop8ch", .preset = kPhaserLongestLoop, .channels = 8}},
    // At no tremolo its switch changes nothing, and no twin joins it; under a tremolo one does.
    {kKestlinTraits, {"Phase difference", 0.5, 0.1}, {"Invert tremolo phase"}},
    {.traits = kKestlinTraits,
     .glide = {"Phase difference", 0.5, 0.1},
     .stepped = {"Invert tremolo phase"},
     .held = {"Tremolo", 0.5},
     .playing = {.label = "tremolo"}},
    {.traits = kKestlinTraits, .glide = {"Tremolo phase", 0.1, 0.5}, .held = {"Tremolo", 0.5}},
    {kCorvashTraits, {"Phase difference", 0.5, 0.1}, {"Invert tremolo phase"}},
    {kWendrixTraits, {"Pan law", 0.75, 0.35}, {"Synchronization - Synchronization"}},
    // Its own parameters are all continuous; a MIDI controller's switch is what a host moves beside them.
    {kGulvaneTraits, {"Depth", 0.3, 0.7}, {"MIDI controllers - Controller 1 Enabled"}},
    {kGulvaneTraits, {"Delay depth", 0.0, 0.5}},
    // A new band joins the old one over the host's block.
    {kGulvaneTraits, {"High pass frequency", 0.3, 0.5}},
    // A low band near full resonance settles on as much of the recent input as the block can replay.
    {.traits = kGulvaneTraits,
     .glide = {"High pass frequency", 0.1, 0.15},
     .held = {"Resonance", 0.97},
     .playing = {.label = "resonantLow", .holdSeconds = 0.05, .playedSeconds = 1.0}},
    {.traits = kGulvaneTraits,
     .glide = {"High pass frequency", 0.1, 0.15},
     .held = {"Resonance", 0.97},
     .playing = {.rate = 192000.0, .label = "resonantLow", .holdSeconds = 0.05, .playedSeconds = 1.0}},
    // A new delay fades in from the old one across the block.
    {.traits = kGulvaneTraits, .glide = {"Delay", 0.2, 0.6}, .held = {"Delay depth", 0.5}},
    {kTassebryTraits, {"Oscillator 1 - Phase", 0.1, 0.5}, {"Modulate oscillators"}},
    {kPirrowenTraits, {"Shift", 0.5, 0.1}, {"Prefiltering", 1.0, 0.0}},
    // Back to whole at every other block, where the second channel joins the first's phase.
    {kPirrowenTraits, {"Width", 0.35, 0.75}},
    // Half the shifted sound fed back: a shorter delay fades in from the longer one across the block, at every other
    // block, and a longer one from the shorter one.
    {.traits = kPirrowenTraits, .glide = {"Delay", 0.5, 0.1}, .held = {"Feedback", 0.5}},
    // The feedback raised from a tenth to nine tenths at every other block, a rise gliding over as long as the loop's
    // echoes take to fall, and lowered again over the block.
    {kPirrowenTraits, {"Feedback", 0.1, 0.9}},
    // A shift that leaps across 0 under feedback, where the new loop replays the input of its last echoes that have not
    // yet fallen by 60 dB: 9.8 rounds of 10 ms; and at the longest feedback at 192 kHz, a second. Each move comes once
    // the replay of the one before has caught up; and the same at every block, where a move that comes before glides
    // from the loop heard.
    ShiftUnderFeedback({0.6, 0.4}, 0.5, kRate, "loop", 0.05),
    ShiftUnderFeedback({0.6, 0.4}, 0.5, kRate, "loopEveryBlock"),
    ShiftUnderFeedback({0.6, 0.4}, 1.0, 192000.0, "longestLoop", 0.4),
    ShiftUnderFeedback({0.6, 0.4}, 1.0, 192000.0, "longestLoopEveryBlock"),
    // A shift that the filter follows, from 1,250 Hz to 2,160 Hz and back under feedback, which turns the loop too far
    // to glide, so that it leaps with a loop of its own likewise; and the same at every block, where the first move
    // leaps and each after it glides from the loop heard.
    ShiftUnderFeedback({0.75, 0.8}, 0.5, kRate, "turn", 0.05),
    ShiftUnderFeedback({0.75, 0.8}, 0.5, kRate, "turnEveryBlock"),
    // A new character beside a move of the shape: under feedback the shape joins over a second in the effect, and the
    // network fades in by itself; without it, at a shift, the new network is taken at once while the twin waits.
    {.traits = kPirrowenTraits,
     .glide = {"Shape - Step sequencer", 0.0, 0.4},
     .stepped = {"Character"},
     .held = {"Feedback", 0.5}},
    {.traits = kPirrowenTraits, .glide = {"Dry/wet", 1.0, 0.6}, .stepped = {"Character"}, .held = {"Shift", 0.52}},
    {kSebboltTraits, {"Gain", 0.5, 0.7}},
    // The threshold's ramp in pieces of the host's block beside a new gain, which fades from the chain that played into
    // the one that the block ends on.
    {.traits = kSebboltTraits,
     .glide = {"Threshold", 0.5, 0.9},
     .playing = {.label = "withGain"},
     .together = {"Gain", 0.5, 0.7}},
    {kOndrevelTraits, {"Input gain", 0.5, 0.7}, {"Automatic gain control"}},
    {kOndrevelTraits, {"Shape - Point 1 curvature", 0.5, 0.1}},
    // The mix beside the output gain, which fade together from the settings where the block starts to those where it
    // ends, each at its output gain.
    {.traits = kOndrevelTraits,
     .glide = {"Dry/wet", 0.5, 0.9},
     .playing = {.label = "withOutputGain"},
     .together = {"Output gain", 0.5, 0.7}},
    // The output gain alone under the automatic gain control, which takes it at once and fades back within its limits.
    {.traits = kOndrevelTraits, .glide = {"Output gain", 0.5, 0.1}, .held = {"Automatic gain control", 1.0}},
    // A move under the DC blocker or the automatic gain control, which settle on the last quarter of a second as the
    // new settings would have played it; the mix alone, which the blocker takes up from what it keeps of the dry and
    // the wet signal apart, replays nothing.
    {.traits = kOndrevelTraits, .glide = {"Dry/wet", 0.5, 0.9}, .held = {"DC blocker", 1.0}},
    {.traits = kOndrevelTraits, .glide = {"Shape - Point 1 Y", 0.0, 0.4}, .held = {"Automatic gain control", 1.0}},
    {.traits = kOndrevelTraits,
     .glide = {"Shape - Point 1 Y", 0.0, 0.4},
     .held = {"DC blocker", 1.0},
     .playing = {.label = "blocker"}},
    // The same at 96 kHz, where the quarter of a second holds twice the samples and the glide twice the pieces.
    {.traits = kOndrevelTraits,
     .glide = {"Shape - Point 1 Y", 0.0, 0.4},
     .held = {"Automatic gain control", 1.0},
     .playing = {.rate = 96000.0}},
    {.traits = kOndrevelTraits,
     .glide = {"Dry/wet", 0.5, 0.9},
     .held = {"DC blocker", 1.0},
     .playing = {.rate = 96000.0}},
    // And at 192 kHz on a whole group of eight channels, the most that a block's quarter of a second holds.
    {.traits = kOndrevelTraits,
     .glide = {"Dry/wet", 0.5, 0.9},
     .held = {"DC blocker", 1.0},
     .playing = {.rate = 192000.0, .label = "8channels", .channels = 8}},
    // And there the moves for which the blocker replays what it kept: of the input gain, of a point of the curve and of
    // the mode beside the mix, and of the mix under the automatic gain control too.
    {.traits = kOndrevelTraits,
     .glide = {"Input gain", 0.5, 0.7},
     .held = {"DC blocker", 1.0},
     .playing = {.rate = 192000.0, .label = "8channels", .channels = 8}},
    {.traits = kOndrevelTraits,
     .glide = {"Shape - Point 1 Y", 0.0, 0.4},
     .held = {"DC blocker", 1.0},
     .playing = {.rate = 192000.0, .label = "8channels", .channels = 8}},
    // The same in the dearest mode, whose replay takes the fewest frames in a block's share of time.
    {.traits = kOndrevelTraits,
     .glide = {"Input gain", 0.5, 0.7},
     .held = {"DC blocker", 1.0},
     .playing = {.rate = 192000.0, .label = "cubic8channels", .preset = kShaperCubic, .channels = 8}},
    {.traits = kOndrevelTraits,
     .glide = {"Dry/wet", 0.5, 0.9},
     .stepped = {"Mode", 0.0, 0.4},
     .held = {"DC blocker", 1.0},
     .playing = {.rate = 192000.0, .label = "mode8channels", .channels = 8}},
    {.traits = kOndrevelTraits,
     .glide = {"Dry/wet", 0.5, 0.9},
     .held = {"Automatic gain control", 1.0},
     .playing = {.rate = 192000.0, .label = "control8channels", .preset = kShaperBlocker, .channels = 8}},
    {kBrindossTraits, {"Wet", 0.7, 0.4}, {"Octaves", 0.5, 0.6}},
    {kQuorvelTraits, {"Gain", 0.5, 0.7}, {"Low-pass filter - Low-pass filter"}},
    // A new slope every block, which runs beside the old one until it has settled.
    {kQuorvelTraits, {"Dry/wet", 1.0, 0.6}, {"High-pass filter - Slope", 0.1, 1.0}},
    // The same with the frequency, while the whole old setting plays on.
    {kQuorvelTraits, {"High-pass filter - Frequency", 0.0, 0.1}, {"High-pass filter - Slope", 0.1, 1.0}},
    // The resonance between Butterworth's and 22, redesigned at every sample as the frequency is.
    {kQuorvelTraits, {"High-pass filter - Q", 0.2856, 0.6856}, {"High-pass filter - High-pass filter", 1.0, 0.0}},
    // A high-pass of 84 dB an octave that leaps between 2,479 Hz and 156 Hz at every block: the new design takes up
    // its memory from the last second of input, and fades in over the block.
    {.traits = kQuorvelTraits,
     .glide = {"High-pass filter - Frequency", 0.6978, 0.2978},
     .stepped = {"High-pass filter - High-pass filter", 1.0, 0.0},
     .held = {"High-pass filter - Slope", 0.7}},
    // The same at 192 kHz, where the replay takes longer than a short block lasts and goes on over the blocks after it.
    {.traits = kQuorvelTraits,
     .glide = {"High-pass filter - Frequency", 0.6978, 0.2978},
     .stepped = {"High-pass filter - High-pass filter", 1.0, 0.0},
     .held = {"High-pass filter - Slope", 0.7},
     .playing = {.rate = 192000.0, .label = "leap"}},
    // A high-pass moved between 50 Hz and 60 Hz at every block before that resonant low-pass, at 192 kHz on eight
    // channels: each move glides over the second that the resonance needs, redesigned at every sample.
    {.traits = kQuorvelTraits,
     .glide = {"High-pass filter - Frequency", 0.1327, 0.1590},
     .held = {"High-pass filter - High-pass filter", 1.0},
     .playing = {.rate = 192000.0, .label = "resonant", .preset = kResonantLowPass, .channels = 8}},
    {kFelzarinTraits, {"Wet", 0.84, 0.5}, {"Mode"}},
    {kIlderockTraits, {"Effects - Dry/wet", 1.0, 0.6}, {"D", 1.0, 0.0}},
    {kVaddickTraits, {"Output gain", 0.5, 0.7}, {"Mode"}},
    {kOrvanelTraits, {"Basic - Volume", 1.0, 0.6}},
    // The Volume rising while the Gain falls, whose glides alone would carry their product past both settings: the
    // block fades from the combined level at one end to that at the other.
    {.traits = kOrvanelTraits,
     .glide = {"Basic - Volume", 0.3, 1.0},
     .playing = {.label = "withGain"},
     .together = {"Basic - Gain", 0.9, 0.1}},
    // The formula's parameters glide over the host's block; the DC blocker's quality over 16,000 samples at least.
    {.traits = kOrvanelTraits,
     .glide = {"Expression - Parameter 1", 0.2, 0.8},
     .held = {"Expression - Expression", 1.0}},
    {.traits = kOrvanelTraits, .glide = {"DC blocker - Quality", 0.2, 0.8}, .held = {"DC blocker - DC blocker", 1.0}},
    // The placement glides in front of the DC blocker, which plays it as though it came after its stages.
    {.traits = kOrvanelTraits, .glide = {"Basic - Panorama left", 0.2, 0.6}, .held = {"DC blocker - DC blocker", 1.0}},
    // Math's offset ahead of a logarithm that is heard: the block fades from what Math and the formula make of the
    // signal at one end into what they make of it at the other.
    {.traits = kOrvanelTraits,
     .glide = {"Math - Add", 0.2, 0.8},
     .playing = {.label = "intoLogarithm", .preset = kMathIntoLogarithm}},
    // The Volume ahead of that logarithm: the block fades from what the whole chain makes of the signal at the old
    // level into what it makes of it at the new one, each played on its own.
    {.traits = kOrvanelTraits,
     .glide = {"Basic - Volume", 1.0, 0.6},
     .playing = {.label = "intoLogarithm", .preset = kMathIntoLogarithm}},
    // Behind the delay, where each end of the move goes through the stages after it on its own as it leaves the line.
    {.traits = kOrvanelTraits,
     .glide = {"Basic - Volume", 1.0, 0.6},
     .playing = {.label = "delayIntoLogarithm", .preset = kDelayIntoLogarithm}},
};

/// A product synchronised to a host's transport that plays at 120 beats a minute, in blocks of state.range(0): where
/// `jumps`, the host moves its position a tenth of a beat on at every block, as a loop or a seek does, which the effect
/// fades into from where its LFO stood. The phaser at its most stages where `mostStages`, whose chain takes up what it
/// would have heard, and otherwise at its default ones; at `rate`.
void BM_SongPhaseBlock(benchmark::State& state, const YProductTraits* traits, bool jumps, bool mostStages, double rate)
{
    constexpr double kTempo = 120.0;
    constexpr double kSecondsPerMinute = 60.0;
    constexpr double kJump = 0.1; ///< quarter notes
    PrimSelectCpuLevel();
    const auto length = static_cast<int>(state.range(0));
    DrivenProduct product(*traits, length, {}, rate);
    const int sync = product.Find("Synchronization - Synchronization");
    const int stages = product.Find("Mode");
    if (sync < 0)
        return state.SkipWithError("no synchronisation");
    product->SetParameter(sync, 1.0);
    if (stages >= 0 && traits == &kYelvaroTraits && mostStages)
        product->SetParameter(stages, 1.0);
    product->transport.tempo = kTempo;
    product->transport.playing = true;
    const double quartersPerBlock = length * kTempo / (rate * kSecondsPerMinute);
    product.ProcessBlock();
    for (auto _ : state)
    {
        product->transport.position += quartersPerBlock + (jumps ? kJump : 0.0);
        product.ProcessBlock();
    }
    state.SetItemsProcessed(state.iterations() * length);
}

const bool kSongPhaseBlocksRegistered = [] {
    // Whether the host's position jumps at every block.
    constexpr NamedKind<bool> kMoves[] = {{false, "held"}, {true, "jumps"}};
    const auto play = [](const YProductTraits* traits, bool mostStages, double rate) {
        return [=](benchmark::State& state, bool jumps) { BM_SongPhaseBlock(state, traits, jumps, mostStages, rate); };
    };
    const std::string family = "BM_SongPhaseBlock/";
    for (const YProductTraits* traits : {&kYelvaroTraits, &kSperrowTraits, &kKestlinTraits})
        RegisterKinds<bool>(family + traits->name, play(traits, true, kRate), kMoves, HostBlockLengths);
    RegisterKinds<bool>(family + "Yelvaro/defaultStages", play(&kYelvaroTraits, false, kRate), kMoves,
                        HostBlockLengths);
    // At 96 kHz a block of 32 frames lasts half as long, and the chain has twice the frames to take up.
    constexpr double kDoubleRate = 96000.0;
    constexpr NamedKind<bool> kJumpsAtDoubleRate[] = {{true, "jumps/96kHz"}};
    return RegisterKinds<bool>(family + "Yelvaro", play(&kYelvaroTraits, true, kDoubleRate), kJumpsAtDoubleRate,
                               HostBlockLengths);
}();

/// The phaser on two channels in blocks of state.range(0), whose count of stages a host raises from one to the most
/// after the chain has heard a fifth of a second: the time is that of the longest of the blocks that follow the move
/// until the new count is heard, which a host needs within the block's own length ("deadline_ns").
void BM_StageCountGrowth(benchmark::State& state)
{
    constexpr int kHeardBlocks = 16;
    PrimSelectCpuLevel();
    const auto length = static_cast<int>(state.range(0));
    DrivenProduct product(kYelvaroTraits, length);
    const int stages = product.Find("Mode");
    if (stages < 0)
        return state.SkipWithError("no such parameter");
    const int heardBlocks = static_cast<int>(0.2 * kRate) / length + 1;
    const auto play = [&](int blocks) {
        for (int block = 0; block < blocks; ++block)
            product.ProcessBlock();
    };
    for (auto _ : state)
    {
        product->SetParameter(stages, 0.0);
        play(heardBlocks);
        product->SetParameter(stages, 1.0);
        std::chrono::duration<double> longest{};
        for (int block = 0; block < kHeardBlocks; ++block)
        {
            const auto start = std::chrono::steady_clock::now();
            play(1);
            longest = std::max<std::chrono::duration<double>>(longest, std::chrono::steady_clock::now() - start);
        }
        state.SetIterationTime(longest.count());
    }
    CountDeadline(state, length, kRate);
}

BENCHMARK(BM_StageCountGrowth)->Arg(32)->Arg(512)->UseManualTime();

/// The phaser under its longest loop on state.range(1) channels at state.range(2) Hz, in blocks of state.range(0),
/// whose feedback's polarity a host inverts once after the chains have kept all that they may: the time is that of the
/// block of the switch alone, in which the twin takes over the chains' running state, and the fade then ends
/// unmeasured.
void BM_PhaserSwitchUnderLongestLoop(benchmark::State& state)
{
    constexpr double kFilledSeconds = 1.2;
    constexpr double kFadeSeconds = 0.1;
    PrimSelectCpuLevel();
    const auto length = static_cast<int>(state.range(0));
    const auto channels = static_cast<int>(state.range(1));
    const auto rate = static_cast<double>(state.range(2));
    DrivenProduct product(kYelvaroTraits, length, {}, rate, channels);
    const int inverted = product.Find("Invert feedback polarity");
    const int mix = product.Find("Dry/wet");
    if (inverted < 0 || mix < 0)
        return state.SkipWithError("no such parameter");
    for (const Setting& made : kPhaserLongestLoop)
        product->SetParameter(product.Find(made.parameter.c_str()), made.value);
    const auto play = [&](double seconds) {
        for (int block = 0; block < static_cast<int>(seconds * rate) / length + 1; ++block)
            product.ProcessBlock();
    };
    play(kFilledSeconds);
    bool changed = false;
    for (auto _ : state)
    {
        changed = !changed;
        product->SetParameter(inverted, changed ? 1.0 : 0.0);
        product->SetParameter(mix, changed ? 0.6 : 0.4);
        const auto start = std::chrono::steady_clock::now();
        product.ProcessBlock();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        play(kFadeSeconds);
    }
    CountDeadline(state, length, rate);
}

BENCHMARK(BM_PhaserSwitchUnderLongestLoop)
    ->Args({32, 2, 48000})
    ->Args({32, 8, 192000})
    ->UseManualTime()
    ->Iterations(60);

const bool kProductBlocksRegistered = [] {
    // The switch last, timed only where one moves beside the glide.
    constexpr NamedKind<Block> kBlocks[] = {
        {Block::Held, "held"}, {Block::HeldRead, "heldRead"}, {Block::Change, "change"}, {Block::Switch, "switch"}};
    for (const GlidingSetting& setting : kGlidingSettings)
    {
        std::string name = std::string("BM_ProductBlock/") + setting.traits.name + "/";
        std::ranges::copy_if(std::string_view(setting.glide.parameter), std::back_inserter(name),
                             [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
        const Playing& playing = setting.playing;
        if (playing.label != nullptr)
            name += std::string("/") + playing.label;
        if (playing.holdSeconds > 0.0)
            name += "/hold" + std::to_string(std::lround(playing.holdSeconds * kMillisecondsPerSecond)) + "ms";
        if (playing.rate != kRate)
            name += "/" + std::to_string(static_cast<int>(playing.rate / 1000.0)) + "kHz";
        const auto kinds =
            std::span(kBlocks).first(std::size(kBlocks) - (setting.stepped.parameter == nullptr ? 1 : 0));
        RegisterKinds<Block>(
            name, [&setting](benchmark::State& state, Block kind) { BM_ProductBlock(state, setting, kind); }, kinds,
            HostBlockLengths);
    }
    return true;
}();
} // namespace

namespace
{
enum class Edit
{
    None,
    Move,  ///< the knee's value, up and down by turns
    Insert ///< a point after the knee, inserted and removed by turns
};

/// The wave shaper as a host drives it, whose curve has a knee, in blocks of state.range(0); before each block of an
/// edit the curve changes as its editor changes it, under the plug-in lock and then told to the effect.
void BM_ShaperCurveEdit(benchmark::State& state, Edit kind)
{
    PrimSelectCpuLevel();
    const auto length = static_cast<int>(state.range(0));
    DrivenProduct product(kOndrevelTraits, length, {.amplitude = 0.9});
    auto& plugin = static_cast<YQuillfernAudioEffectPlugin&>(*product);
    auto& shaper = static_cast<OndrevelAudioEffectPlugin&>(plugin.GetEffect());
    plugin.SetParameter(plugin.GetParameterIndexByName("Dry/wet"), 1.0);
    const auto edit = [&](auto change) {
        {
            const YLockGuard guard(shaper.GetLock());
            change(shaper.GetShape());
        }
        constexpr int kNoRecordIndex = -1;
        plugin.GetEffectHost().SendParameterChange(kNoRecordIndex);
    };
    edit([](YEnvelope& shape) { shape.InsertPoint(1, {.x = 0.3, .y = 0.6}); });
    product.ProcessBlock();
    PlayAfterUntimedMoves(state, product, [&](bool changed) {
        if (kind == Edit::Move)
            edit([changed](YEnvelope& shape) { shape.points[1].y = changed ? 0.7 : 0.6; });
        if (kind == Edit::Insert)
        {
            edit([changed](YEnvelope& shape) {
                if (changed)
                    shape.InsertPoint(2, {.x = 0.6, .y = 0.8});
                else
                    shape.points.RemoveAt(2);
            });
        }
    });
    state.SetItemsProcessed(state.iterations() * length);
}
constexpr NamedKind<Edit> kEdits[] = {{Edit::None, "held"}, {Edit::Move, "moved"}, {Edit::Insert, "inserted"}};
const bool kShaperCurveEditsRegistered =
    RegisterKinds<Edit>("BM_ShaperCurveEdit", BM_ShaperCurveEdit, kEdits, FadeBlockLengths);
} // namespace

namespace
{
/// The block in which the product's switch moves, right after its editor drew a curve of state.range(0) points in a
/// plug-in that played a block before, with the curve heard.
void BM_DrawnCurveSwitch(benchmark::State& state, const DrawnCurve& curve)
{
    PrimSelectCpuLevel();
    const auto points = static_cast<int>(state.range(0));
    DrivenProduct product(curve.traits, kBlockLength, {.amplitude = 0.5});
    for (auto _ : state)
    {
        state.PauseTiming();
        product.Renew();
        auto& plugin = static_cast<YQuillfernAudioEffectPlugin&>(*product);
        if (curve.heardBy != nullptr)
            plugin.SetParameter(product.Find(curve.heardBy), 1.0);
        product.ProcessBlock();
        curve.Draw(plugin.GetEffect(), points);
        product.ProcessBlock();
        plugin.SetParameter(product.Find(curve.joined), 1.0);
        state.ResumeTiming();
        product.ProcessBlock();
    }
    state.SetItemsProcessed(state.iterations() * kBlockLength);
}

const bool kDrawnCurveSwitchesRegistered = [] {
    // A new plug-in for each block costs far more than the block, so the count is fixed.
    constexpr int kBlocks = 200;
    for (const DrawnCurve& curve : kDrawnCurves)
    {
        benchmark::RegisterBenchmark((std::string("BM_DrawnCurveSwitch/") + curve.name).c_str(), BM_DrawnCurveSwitch,
                                     curve)
            ->Arg(100)
            ->Arg(200)
            ->Arg(1000)
            ->Iterations(kBlocks)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();
} // namespace

namespace
{
/// A product at its defaults on eight channels at 192 kHz and a switch or a choice that a host moves there between its
/// two ends: one that changes nothing heard, such as a MIDI controller's, which starts no join alone, or one that
/// starts stages anew.
struct CalmSwitch
{
    const YProductTraits& traits;
    const char* stepped; ///< the full name
    const char* label;
    const char* held = nullptr; ///< a parameter at its largest from the start, if any: a switch on, or feedback
};

/// In seconds: longer than a switch's join lasts in `plugin`'s effect, prepared, in blocks of `length` at
/// `sampleRate`: the longest that the effect plays the settings before alone, as it states it, the twin's longest
/// fade after that and a block, and never shorter than the calm that the rows had first.
double GetCalmSeconds(YAudioPlugin& plugin, double sampleRate, int length)
{
    constexpr double kLeastCalmSeconds = 0.05;
    const double hold = static_cast<YQuillfernAudioEffectPlugin&>(plugin).GetEffect().GetLongestUnheardStart();
    return std::max(hold + YEffectTwin::kShortestHeldJoinSeconds + length / sampleRate, kLeastCalmSeconds);
}

const CalmSwitch kCalmSwitches[] = {
    {kPirrowenTraits, "MIDI controllers - Controller 1 Enabled", "midiController"},
    {kPirrowenTraits, "Character", "character"},
    // The loop reads its feedback line from the switch's block on, which the twin's instance takes over.
    {kPirrowenTraits, "Character", "characterUnderFeedback", "Feedback"},
    {kYelvaroTraits, "MIDI controllers - Controller 1 Enabled", "midiController"},
    {kSperrowTraits, "MIDI controllers - Controller 1 Enabled", "midiController"},
    {kGulvaneTraits, "MIDI controllers - Controller 1 Enabled", "midiController"},
    {kYelvaroTraits, "Mode", "mode"},
    {kOndrevelTraits, "DC blocker", "dcBlocker"},
    // The twin takes over the automatic gain control's windows, full once it has run for 0.4 s.
    {kOndrevelTraits, "DC blocker", "dcBlockerUnderControl", "Automatic gain control"},
    // The twin takes over all that the detectors keep, and linking joins it, unlinking shares it out.
    {kHaldeenTraits, "Link channels", "linkChannels"},
};

/// The block of state.range(0) frames in which a host moves the switch after the product has played on calmly for
/// longer than the join of the switch before lasts (GetCalmSeconds()), so that the block starts a join of
/// its own rather than one that waits for another: only that block is timed, the switch's move with it. The time is the
/// mean of both directions, which need not cost alike, and each has to keep within the block: "on_cpu_us" and
/// "off_cpu_us" are the processor time of the blocks that move the switch to its top and to its bottom, each on its
/// own.
void BM_SwitchAfterCalm(benchmark::State& state, const CalmSwitch& calm)
{
    constexpr double kRate192k = 192000.0;
    constexpr int kChannels = 8;
    PrimSelectCpuLevel();
    const auto length = static_cast<int>(state.range(0));
    DrivenProduct product(calm.traits, length, {}, kRate192k, kChannels);
    const int stepped = product.Find(calm.stepped);
    const int held = calm.held != nullptr ? product.Find(calm.held) : 0;
    if (stepped < 0 || held < 0)
        return state.SkipWithError("no such parameter");
    if (calm.held != nullptr)
        product->SetParameter(held, 1.0);
    const int calmBlocks = static_cast<int>(GetCalmSeconds(*product, kRate192k, length) * kRate192k) / length + 1;
    bool on = false;
    // Of the moves to the switch's bottom and to its top.
    ProcessorTimeOfTwoKinds moves;
    for (auto _ : state)
    {
        for (int block = 0; block < calmBlocks; ++block)
            product.ProcessBlock();
        on = !on;
        const auto start = std::chrono::steady_clock::now();
        moves.Time(on ? 1 : 0, [&] {
            product->SetParameter(stepped, on ? 1.0 : 0.0);
            product.ProcessBlock();
        });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    CountDeadline(state, length, kRate192k);
    state.counters["calm_ms"] = calmBlocks * length * kMillisecondsPerSecond / kRate192k;
    state.counters["on_cpu_us"] = moves.GetMeanMicroseconds(1);
    state.counters["off_cpu_us"] = moves.GetMeanMicroseconds(0);
}

/// The switches timed in a row: each plays its calm first, which the flanger's loop at full feedback makes last a
/// second and a half, so that a count found from the switch's own time alone, a few microseconds, would play for hours.
constexpr int kCalmSwitchesTimed = 200;

const bool kCalmSwitchesRegistered = [] {
    for (const CalmSwitch& calm : kCalmSwitches)
    {
        benchmark::RegisterBenchmark(
            (std::string("BM_SwitchAfterCalm/") + calm.traits.name + "/" + calm.label + "/192kHz8ch").c_str(),
            BM_SwitchAfterCalm, calm)
            ->Arg(32)
            ->Arg(kBlockLength)
            ->Iterations(kCalmSwitchesTimed)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();
} // namespace
