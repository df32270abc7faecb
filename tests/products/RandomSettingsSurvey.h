#pragma once

#include "TonePlayer.h"
#include "host/hosting/HostedPlugin.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "support/core/SteppingSeedClock.h"
#include "support/plugin/shell/HostedProduct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

/// What the surveys of a host's moves, resets and changes under random settings share: one product in one host's
/// format playing a 100 Hz tone through instances under settings of their own, when the change comes and how long it
/// is heard, what bounds it, and the reset that three of them hear.
namespace survey
{
constexpr double kTone = 100.0; ///< Hz
/// Where the move comes, in frames at 44.1 kHz from the start: long after every product has settled on the tone.
constexpr int kMoveFrame = 20480;
/// How long the move is heard, in frames at 44.1 kHz from its block on.
constexpr int kHeardFrames = 8192;
constexpr double kRateOfTheFrames = 44100.0;
/// The settings on a move's way, evenly apart, held from the start where the two ends do not bound what it plays.
constexpr int kWaySteps = 4;
/// The settings on a move's way, evenly apart, held from the start where the ends and the kWaySteps between still do
/// not bound its loudness. A glide passes every setting between its ends, and plays as loud as the loudest of them:
/// where a setting between the coarse ones stands on a resonance of the product's stages or its sweep, as the phaser's
/// third and seventh harmonic levels and its shape under some settings do, four places on the way miss it, and only a
/// finer grid hears how loud the way is. So too for steps where nothing else bounds them: a setting's own largest step
/// rises and falls along the way, as the flanger's does under an LFO of 42.7 Hz and -98 % feedback, whose shape's first
/// harmonic held at 0 % steps 0.081 where the coarse places of a move from -12.2 % to 67.8 % step 0.056 at most.
constexpr int kFineWaySteps = 32;
/// How much louder than the loudest setting on the way a move may play: no more than two instances held at one setting
/// differ by where the tone falls against their sweep.
constexpr double kLouderLeeway = 1.02;
/// How much more than the settings on the way, or a fade between its ends, a move may step.
constexpr double kStepLeeway = 1.2;
/// What a peak or a step may pass its bound by beyond the leeway, -80 dBFS.
constexpr double kUnheard = 1e-4;
/// At how many places between two samples the two ends of a move are heard too, each on the tone delayed by as much,
/// where nothing else bounds its steps: a level that reaches 0 between two samples steps by what it held last, and the
/// tone's period is a whole number of samples, so that a setting held on it gets there at one place every cycle.
constexpr int kPlacesInASample = 16;

/// A host's interface, rate and block length.
struct HostFormat
{
    host::Format format;
    double rate;
    int blockSize;
};

/// When a host makes the change, and how long it is heard.
struct Timeline
{
    /// Heard for kHeardFrames after the change, or for `heardSeconds` where that is longer.
    explicit Timeline(const HostFormat& host, double heardSeconds = 0.0)
        : blockSize(host.blockSize),
          moveBlock(
              tone::SettlingBlocks(static_cast<int>(kMoveFrame * host.rate / kRateOfTheFrames), host.blockSize, 2)),
          blocks(moveBlock + std::max(4, std::max(static_cast<int>(kHeardFrames * host.rate / kRateOfTheFrames),
                                                  static_cast<int>(std::ceil(heardSeconds * host.rate))) /
                                             host.blockSize))
    {
    }

    /// From the last sample before the change to the end.
    int GetFirst() const { return moveBlock * blockSize - 1; }
    int GetLast() const { return blocks * blockSize; }

    int blockSize;
    int moveBlock;
    int blocks;
};

/// Host parameters by index and their values in the host's 0..1, set in this order once an instance has started.
using Settings = std::vector<std::pair<int, double>>;

Settings DrawSettings(int count, unsigned seed);
Settings With(Settings settings, int id, double value);

/// Where the seeds of the drawings start among the generator's seeds: seed 0 stands for the defaults.
constexpr unsigned kFirstDrawing = 300;
/// How far beyond a drawing's seed the seed of the other settings lies, that a change from random settings goes to.
constexpr unsigned kOtherDrawing = 1000;

/// What a change of settings played beside what it may play: the loudest and the largest step of the settings held on
/// its way, or of a fade between its two ends.
struct Bounds
{
    double peak = 0.0;
    double step = 0.0;

    void Take(const tone::Heard& held)
    {
        TakeLoudness(held);
        step = std::max(step, held.largestStep);
    }
    void TakeLoudness(const tone::Heard& held) { peak = std::max(peak, held.peak); }
    bool IsLouder(const tone::Heard& heard) const
    {
        return holdsLoudness && heard.peak > peak * kLouderLeeway + kUnheard;
    }
    bool Steps(const tone::Heard& heard) const
    {
        return holdsSteps && heard.largestStep > step * kStepLeeway + kUnheard;
    }

    bool holdsLoudness = true;
    bool holdsSteps = true;
};

/// A product's parameters, by the names that the host shows.
struct ProductSwitches
{
    std::string_view product;
    std::vector<std::string_view> switches;
};

/// The parameters, by the names that the host shows, whose move a product's phase follows at once: the oscillator takes
/// a new pitch at the move and plays on from the phase that the old one left, and the ring modulator's oscillators a
/// new frequency, so that what is heard stands elsewhere in its table, and against the tone, than in any instance that
/// held the new setting from the start, and peaks otherwise.
/// A move of one is also held to the settings on its way heard after the same history, as under a detector's memory,
/// in its loudness and its steps: the edges of its wave fall elsewhere between two samples than in any instance held
/// from the start, and step by as much as there.
inline const ProductSwitches kPhaseFollowed[] = {
    {"Brindoss", {"Octaves", "Semitones", "Cents", "Pitch", "Width", "Frequency"}},
    {"Tassebry", {"Oscillator 1 - Frequency", "Oscillator 2 - Frequency"}}};

/// Whether `table` names the parameter `name` of `product`.
bool Names(std::span<const ProductSwitches> table, std::string_view product, std::string_view name);

/// Whether `hosted`, an instance of `plugin`'s product, has one of the switches of `table` on.
bool HasAnyOn(std::span<const ProductSwitches> table, host::HostedPlugin& hosted,
              const YQuillfernAudioEffectPlugin& plugin);

/// Whether `hosted`, an instance of `plugin`'s product, plays a function of unbounded slope under its settings.
bool PlaysAnUnboundedSlope(host::HostedPlugin& hosted, const YQuillfernAudioEffectPlugin& plugin);

/// The largest step of `taken`, which played as `before` until a change and then took other settings at once, but for
/// the one where it first parts from `before`: where a move is heard as its settings taken at once, a click at the
/// change is the move's own.
double LargestStepBesideTheChange(const tone::Heard& before, const tone::Heard& taken);

/// The largest step that a fade from `before` into `taken` over `frames` may take, where `taken` played as `before`
/// until a change and then took other settings at once: as tone::StepOfAFade(), but for the jump where `taken` first
/// parts from `before`, which the fade spreads over its length, unless `jumps`.
double StepOfAFadeAfterHistory(const tone::Heard& before, const tone::Heard& taken, int frames, bool jumps);

/// One product in one host's format, playing the tone through instances under settings of their own.
class Survey
{
public:
    /// Where `sided`, every input channel after the first hears the tone a quarter of its cycle later, so that a
    /// product's side path hears it too. Heard for `heardSeconds` after the change where that is longer (Timeline).
    /// While it lives, what is seeded from the clock reads one that starts at the same instant in every survey.
    Survey(const YProductTraits& product, const HostFormat& host, bool playing = false, bool sided = false,
           double heardSeconds = 0.0);
    ~Survey();
    Survey(const Survey&) = delete;
    Survey& operator=(const Survey&) = delete;

    /// A new instance, started, under `settings`.
    std::unique_ptr<host::HostedPlugin> Open(const Settings& settings);

    /// Where the product has an LFO, the phase in cycles at which it stands under `settings` when the timeline's
    /// change comes.
    std::optional<double> GetLfoPhaseAtMove(const Settings& settings);

    /// Has the LFO of every instance opened from here on, where the product has one, stand at `phase` in cycles when
    /// the timeline's change comes, or run from where it starts where none is given.
    void HoldLfoAtMove(std::optional<double> phase) { lfoAtMove_ = phase; }

    /// What `hosted` plays of the tone delayed by `place` of kPlacesInASample, with the host's `edits`, heard over the
    /// timeline's change.
    tone::Heard Hear(std::unique_ptr<host::HostedPlugin> hosted, int place = 0, std::vector<tone::Edit> edits = {});

    tone::Heard Hear(const Settings& settings, int place = 0) { return Hear(Open(settings), place); }

    /// What an instance plays that held `from` until the timeline's change and took `at` at once there, as after a
    /// resume: `at` heard after the same history as a move from `from`, on the tone `ahead` samples ahead of the one
    /// that the others hear, so that the change comes that much later in its cycle; heard `later` frames further on,
    /// over as long.
    tone::Heard HearAfterHistory(const Settings& from, const Settings& at, int ahead = 0, int later = 0);

    /// What an instance plays that held `at` from the start and took over, at the timeline's change, the running state
    /// of one that held `ran` until then (YAudioEffectPlugin::CopyRunningState()), with no setting moved: `at` heard
    /// with its phases standing where the history of `ran` left them.
    tone::Heard HearStandingAfter(const Settings& ran, const Settings& at);

    /// What an instance plays that held `at` from the start and took over, once the block of a host's change from
    /// `from` to `to` at the timeline's block had played, the running state of the instance that made it
    /// (HearChange()): `at` heard drawing on from where the change's own sound stands after that block.
    tone::Heard HearStandingAfterChange(const Settings& from, const Settings& to, const Settings& at);

    /// What a host's change to `to` at the timeline's block plays, from `from`.
    tone::Heard HearChange(const Settings& from, const Settings& to);

    /// Has every instance opened from here on play the sound that a new one draws from its first block, where the
    /// product's own sound differs from instance to instance, as a noise's: two instances then differ by their
    /// settings alone, and a change is measured against the same sound under either setting. Whether it does is heard
    /// under `settings` and under the defaults, where a noise plays: settings under which a rare event, as a click or
    /// a stair at a small probability, sounds in neither of two instances still draw it, and the move that makes it
    /// sound must draw the same as the settings it is held against.
    void DrawOneSoundWhereRandom(const Settings& settings);
    /// Whether every instance opened from here on plays the sound that one draws (DrawOneSoundWhereRandom()).
    bool DrawsOneSound() const { return seed_ != nullptr; }

    /// The plug-in of the instance opened last.
    YQuillfernAudioEffectPlugin& GetPlugin() const { return *product_.GetNewest(); }
    const HostFormat& GetHost() const { return host_; }
    const Timeline& GetTimeline() const { return timeline_; }

private:
    /// The tone for the timeline, and `later` frames beyond, on `inputs` channels alike, delayed by `place` of
    /// kPlacesInASample.
    const host::Channels& GetTone(int inputs, int place, int later = 0);

    /// What an instance plays that held `at` from the start and took over, once `running`, the instance opened last,
    /// had played `blocks` with the host's `edits`, its running state.
    tone::Heard HearStandingAfter(std::unique_ptr<host::HostedPlugin> running, std::vector<tone::Edit> edits,
                                  int blocks, const Settings& at);

    /// The host's edits that change every parameter to `to` at the timeline's block.
    std::vector<tone::Edit> EditsTo(const Settings& to) const;

    /// A new instance, started, under `settings`, with its LFO where it starts.
    std::unique_ptr<host::HostedPlugin> Start(const Settings& settings);

    /// Where the product has an LFO, the phase step in cycles a frame at which it runs under `settings` once it
    /// plays: a synchronised LFO takes its step from the host's tempo at its first block, not before.
    std::optional<double> GetRunningIncrement(const Settings& settings);

    /// Where `hosted`, the instance opened last, has an LFO, what `read` takes from it once it has played `blocks`.
    template <typename Read>
    std::optional<double> ReadLfoAfter(std::unique_ptr<host::HostedPlugin> hosted, int blocks, Read read);

    /// Restarts the LFO of the instance opened last, before its first block, as a note does that the LFO's reset
    /// hears, so that, running at `increment` cycles a frame, it reaches `phase` when the timeline's change comes.
    void RestartLfo(double phase, double increment);

    SteppingSeedClock seedClock_;
    HostedProduct product_;
    HostFormat host_;
    Timeline timeline_;
    std::optional<double> lfoAtMove_;
    std::map<std::tuple<int, int, int>, host::Channels> tones_;
    bool playing_;
    bool sided_;
    std::unique_ptr<host::HostedPlugin> seeding_;
    /// The plug-in of `seeding_`, which never plays: where set, what every instance copies its running state from.
    YQuillfernAudioEffectPlugin* seed_ = nullptr;
};

std::string Describe(const HostFormat& host);
std::string DescribeBounds(const tone::Heard& heard, const Bounds& bounds);

/// The formats in which a reset of random settings is heard, each after the settings of every one of kResetSeeds: a
/// reset costs a few instances a seed, where a survey of moves costs two a parameter.
constexpr HostFormat kResetFormats[] = {{host::Format::Vst2, 44100.0, 512},
                                        {host::Format::Vst3, 44100.0, 512},
                                        {host::Format::Vst2, 44100.0, 4096},
                                        {host::Format::Vst3, 44100.0, 32},
                                        {host::Format::Vst2, 96000.0, 512}};
/// Seed 19 resets the phaser's shape mode with its LFO's shape, rate and phase difference: its chains took up the old
/// sweep's corners mapped into the new mode, which left channel 1's loop ringing at 1 kHz where its new sweep stood at
/// 400 Hz, 0.2530 loud against 0.2462. Seed 20 changes the flanger from a wet band that passes the tone to one that
/// does not, and its range and LFO shape, under -65 % feedback: past the twin's wait for one pass of the line, the loop
/// still echoed what the old settings had fed it, a round every 307 samples, and the new shape swept those echoes, on
/// the sided tone at 96 kHz in steps of 0.0121 against 0.0075, which fell by 0.7 a round. The old settings now play on
/// alone until the echoes have fallen away too (33 ms rather than 5 at 44.1 kHz), and the change steps 0.0063, the old
/// settings' own largest step.
constexpr unsigned kResetSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 19, 20};

std::string NameOf(const YProductTraits& product, const HostFormat& host, std::span<const std::string_view> disabled);

/// A product in one host's format, and the seeds of the settings that it resets from: kResetSeeds where none.
struct Hosting
{
    const YProductTraits* product;
    HostFormat host;
    std::vector<unsigned> seeds{};
    bool sided = false;        ///< the tone heard a quarter cycle later on the channels after the first (Survey)
    double heardSeconds = 0.0; ///< after the change, where longer than the survey's window (Timeline)
};

void PrintTo(const Hosting& hosting, std::ostream* out);

class RandomSettingsResets : public testing::TestWithParam<Hosting>
{
protected:
    /// A host's reset of every parameter to its default after the random settings of each of kResetSeeds; where
    /// `glidesOnly`, the drawing leaves every switch and choice at its default, so that only what glides moves; where
    /// `toRandom`, the host sets every parameter to other random settings instead, as a preset does that it sends
    /// parameter by parameter.
    void HearResets(bool glidesOnly, bool toRandom = false);

    Survey survey_{*GetParam().product, GetParam().host, false, GetParam().sided, GetParam().heardSeconds};
};
} // namespace survey
