// Every parameter whose text is a number, of every product, moved by a host between two blocks through the VST 2.4
// interface and back, in a host's shortest blocks, in its usual and in long ones, and at the usual rates: from where a
// new instance holds it, part of the way towards its farther end and to each of its ends, under the defaults and under
// each of the settings that the survey of switches takes too, where those let it be heard. It is heard without a step
// beyond what the sound at either setting has of its own, or, where a setting on the way sounds otherwise, beyond a
// fade through the settings on the way; where a follower catches up at a new speed, beyond that speed taken at once
// after the same history.

#include "EveryHosting.h"
#include "EveryProduct.h"

#include "HeardSettings.h"
#include "HostedTone.h"
#include "TonePlayer.h"
#include "core/threads/YLockGuard.h"
#include "data/module/YModule.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/core/SteppingSeedClock.h"
#include "support/plugin/shell/HostedProduct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <numbers>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

std::span<const uint8_t> GetLibraryResources();

namespace
{
using tone::Context;
using tone::Move;

constexpr double kTone = 100.0;    ///< Hz
constexpr double kAmplitude = 0.2; ///< -14 dBFS
/// How long every product takes to settle on a tone, and on a setting once its glide has ended.
constexpr double kSettleSeconds = 8192 / 44100.0;

/// A host's rate and the length of its blocks, over one of which a glide runs. At the longer blocks a glide moves less
/// a sample, so that a step which hides beside a glide over the shorter shows; at the shortest a design that a glide
/// takes up within a block has little time to settle before the next, and at the other rates every time constant
/// falls elsewhere against the tone's period and the blocks.
struct HostFormat
{
    double rate;
    int blockSize;
};

constexpr HostFormat kHostFormats[] = {{44100.0, 512}, {44100.0, 4096}, {44100.0, 32}, {48000.0, 512}, {96000.0, 512}};
/// A format beside those in which one product alone is surveyed (kFollowersBehind).
constexpr HostFormat kFollowerFormat = {192000.0, 4096};
/// What is heard of the sound before a move, enough to show a step or a bend at the edge of the block.
constexpr int kFramesBeforeAMove = 64;
constexpr int kBlocksAfterAMove = 2; ///< the block of the move and the next, at least
/// The least time over which a setting held from the start is listened to once the product has settled, to tell
/// whether a move to it is heard: two of a host's usual blocks at 44.1 kHz, so that in short blocks and at high rates
/// too what a swelling tone's gate and the release after it make of a setting is heard.
constexpr double kHeardFrames = 2 * 512;
constexpr double kHeardFramesRate = 44100.0; ///< Hz
/// Two sounds that differ by no more than this, -80 dB of the tone, sound alike: a move has joined the held setting.
constexpr double kJoined = 1e-4 * kAmplitude;
constexpr double kJump = tone::kScaleJump;
/// What the largest step of a glide may pass the bound by: the bound is taken from a few settings held apart, each
/// sampling the tone at the same places, while the glide passes every setting between them, each at a sample of its
/// own.
constexpr double kLeeway = 1.05;
/// What a step or a second difference may pass the bound by beyond the leeway, -120 dBFS: below what a 20-bit converter
/// resolves, where a sound that a move drives close to silence steps by a share of its own that no one hears.
constexpr double kUnheard = 1e-6;

/// When a host moves the parameter, in blocks of one size: there once the product has settled on the tone, and back
/// once the moved instance has settled on the moved value after the glide's block: once it has joined one that held
/// that value from the start, or at the longest any join takes.
struct Timeline
{
    double rate;
    int blockSize;

    explicit Timeline(const HostFormat& format) : rate(format.rate), blockSize(format.blockSize) {}

    int GetSettleBlocks() const { return tone::SettlingBlocks(static_cast<int>(kSettleSeconds * rate), blockSize, 1); }
    int GetThereAt() const { return GetSettleBlocks(); }
    /// The least that is heard after a move, in blocks.
    int GetHeardAfter() const { return kBlocksAfterAMove; }
    /// How long a setting held from the start is listened to once settled, in blocks.
    int GetHeardBlocks() const
    {
        const auto frames = static_cast<int>(std::ceil(kHeardFrames * rate / kHeardFramesRate));
        return std::max(kBlocksAfterAMove, (frames + blockSize - 1) / blockSize);
    }
    int GetEarliestBack() const { return GetThereAt() + 1 + GetSettleBlocks(); }
    int GetLongestAfter() const { return 1 + tone::LongestJoinBlocks(rate, blockSize); }
    /// The longest course: there, joined, back and joined.
    int GetLongest() const { return GetEarliestBack() + 2 * GetLongestAfter(); }
};

/// A move made at a block's edge, beside the sound held at either end, and what the move's largest step and its
/// largest second difference may be.
struct Measured
{
    double step = 0.0;
    double bend = 0.0;
    double bound = 0.0;
    double bendBound = 0.0;

    bool Steps() const { return step > bound * kLeeway + kUnheard && bend > bendBound * kLeeway + kUnheard; }
};

/// A move glides over the host's block, so it may step and bend as a fade between the two settings over the block.
Measured Measure(const tone::Heard& moving, const tone::Heard& before, const tone::Heard& after, int blockSize)
{
    return {.step = moving.largestStep,
            .bend = moving.largestBend,
            .bound = tone::StepOfAFade(before, after, blockSize),
            .bendBound = tone::BendOfAFade(before, after, blockSize)};
}

/// Widens a move's bounds to the steps and second differences of its setting taken at once after the same history,
/// heard over the move's frames, but for those into the first sample of the move's block, where it parts from the old
/// setting: a click there is the move's own.
void TakeTheSameHistory(Measured& measured, const tone::Heard& taken)
{
    constexpr auto kChange = static_cast<std::size_t>(kFramesBeforeAMove);
    for (const std::vector<float>& channel : taken.channels)
    {
        const std::span<const float> before = std::span(channel).first(kChange);
        const std::span<const float> after = std::span(channel).subspan(kChange);
        measured.bound = std::max({measured.bound, sound::LargestStep(before), sound::LargestStep(after)});
        measured.bendBound = std::max({measured.bendBound, sound::LargestBend(before), sound::LargestBend(after)});
    }
}

/// The parameters, by the end of the names that the host shows, that set how fast a follower goes after what it hears:
/// the speed of a modulator's pitch follower, the most by which the pitch that it follows may move in a second, which
/// the follower takes at once at a block's edge. A pitch that moves faster than the old speed lets the follower leaves
/// it behind, and where the speed rises it catches up at the new one, faster than under either setting held from the
/// start, which never fell behind so far: from 0.35 (0.31 decades a second) to 0.75 (6.3) beside a tone whose pitch
/// moves by up to 3.8, the noise generator's dry level following that pitch at 192 kHz in 4,096-frame blocks stepped
/// 4.04e-6 against 1.84e-6. Such a move is also held to its setting taken at once after the same history.
constexpr std::string_view kFollowedFromTheirHistory[] = {" - Pitch - Speed"};

/// Whether a move of `move` is also held to its setting taken at once after the same history.
bool IsFollowedFromItsHistory(const Move& move)
{
    return std::ranges::any_of(kFollowedFromTheirHistory,
                               [&](std::string_view end) { return std::string_view(move.name).ends_with(end); });
}

/// A move there and back, each measured.
struct Survey
{
    Measured there;
    Measured back;
};

/// How far apart, in frames of the glide, the settings lie that a glide is held against where the sound at its two ends
/// does not account for its steps: a setting on the way may sound otherwise than either end does, as a peak swept
/// through the tone does, and may step by more where it falls elsewhere against the samples, as a level that reaches
/// 0 within a sample does: the tone's period is a whole number of samples, so that a setting held samples it at one
/// place, and only the settings close together on the way show where else it may fall.
constexpr int kPieceOfTheWay = 64;
/// The fewest pieces that the way is taken in, so that in a short block too the settings on it are heard, as where a
/// gain sweeps the tone through a drawn curve's corners.
constexpr int kFewestPiecesOfTheWay = 8;

/// How many pieces of the way a glide over a block of `blockSize` frames is heard in.
constexpr int PiecesOfTheWay(int blockSize)
{
    return std::max(kFewestPiecesOfTheWay, blockSize / kPieceOfTheWay);
}

/// At how many places between two samples the two ends of a move are heard too, each on the tone delayed by as much,
/// where the settings on its way do not account for its steps either. A level that reaches 0 between two samples, as a
/// detector's root does, steps by the root of what it held last, which depends on where between them it gets there.
/// The tone's period is a whole number of samples, so that a setting held on it gets there at one place every cycle,
/// while a move that leaves the sound's level elsewhere brings it there at another.
constexpr int kPlacesInASample = 16;

/// Widens a move's bounds to those of a fade through the settings on its way, each held from the start and heard over
/// the move's frames, from one to the next over a piece of the block: the largest step and second difference that any
/// of them has of its own, and as much again as the fade between two neighbours moves in a sample.
void TakeTheWay(Measured& measured, const std::vector<tone::Heard>& way, int blockSize)
{
    const int piece = std::max(1, blockSize / PiecesOfTheWay(blockSize));
    for (std::size_t at = 0; at + 1 < way.size(); ++at)
    {
        measured.bound = std::max(measured.bound, tone::StepOfAFade(way[at], way[at + 1], piece));
        measured.bendBound = std::max(measured.bendBound, tone::BendOfAFade(way[at], way[at + 1], piece));
    }
}

/// Widens a move's bounds to those of the same fade between its two ends on the tone delayed by each place in a sample.
void TakeOtherPlaces(Measured& measured, const std::vector<std::array<tone::Heard, 2>>& ends, int blockSize)
{
    for (const auto& [before, after] : ends)
    {
        measured.bound = std::max(measured.bound, tone::StepOfAFade(before, after, blockSize));
        measured.bendBound = std::max(measured.bendBound, tone::BendOfAFade(before, after, blockSize));
    }
}

/// Which moves of its scales a product's row makes: the moves to the ends in rows of their own, each about as long as
/// a row of the part of the way.
enum class Surveyed
{
    /// Every scale part of the way towards its farther end.
    PartOfTheWay,
    /// Every scale to each of its ends.
    Ends
};

/// A product's parameter, by the name that a host shows.
struct NamedParameter
{
    std::string_view product;
    std::string_view parameter;
};

/// A product in one host's format.
struct Hosting
{
    const YProductTraits* product;
    HostFormat format;
    Surveyed surveyed = Surveyed::PartOfTheWay;
};

void PrintTo(const Hosting& hosting, std::ostream* out)
{
    *out << hosting.product->name << " at " << hosting.format.rate << " Hz in " << hosting.format.blockSize
         << "-frame blocks" << (hosting.surveyed == Surveyed::PartOfTheWay ? "" : ", to the ends");
}

class GlidingParameters : public testing::TestWithParam<Hosting>
{
protected:
    GlidingParameters() { RegisterResourceBlob(GetLibraryResources()); }
    ~GlidingParameters() override { RegisterResourceBlob({}); }

    /// An instance on the tone in blocks of the timeline's size, at the context's settings but for `held`, set from the
    /// start, on the tone delayed by `place` of kPlacesInASample.
    tone::TonePlayer Start(const Timeline& timeline, const Context& context, const Move* held, int place = 0)
    {
        std::unique_ptr<host::HostedPlugin> hosted = product_.Create(host::Format::Vst2);
        YQuillfernAudioEffectPlugin& plugin = GetPlugin();
        context.SetUp(*hosted, plugin);
        if (held != nullptr)
            hosted->SetParameter(held->id, held->to);
        hosted->Start(timeline.rate, timeline.blockSize);
        if (seed_ != nullptr)
            plugin.GetEffect().CopyRunningState(seed_->GetEffect());
        return {
            std::move(hosted), GetTone(timeline.rate, context.tone, place), timeline.blockSize, {}, context.eachBlock};
    }

    /// Where a new instance under the context's settings holds each of `scales`, in the host's 0..1: a setting that its
    /// host default does not give, as a step level that starts at -1 or a generator's harmonic mode, moves from there,
    /// so that a move back returns to the untouched instance.
    std::vector<double> HeldBy(const Context& context, const std::vector<Move>& scales)
    {
        const std::unique_ptr<host::HostedPlugin> probe = product_.Create(host::Format::Vst2);
        context.SetUp(*probe, GetPlugin());
        std::vector<double> values;
        for (const Move& scale : scales)
            values.push_back(context.ValueOf(scale.id, probe->GetParameter(scale.id)));
        return values;
    }

    /// Whether two instances under the same settings play other sounds.
    bool IsOwnSoundRandom(const Context& context)
    {
        const Timeline timeline(GetParam().format);
        const int frames = (timeline.GetThereAt() + timeline.GetHeardAfter()) * timeline.blockSize;
        tone::TonePlayer first = Start(timeline, context, nullptr);
        tone::TonePlayer second = Start(timeline, context, nullptr);
        return tone::Compare(first.Take(0, frames), second.Take(0, frames)).most > 0.0;
    }

    /// The first scale that is heard under the defaults, moved from its default: what the multiparameters, modulators
    /// and MIDI assignments drive where they are heard. None that the defaults hold, as the "Wet" that keeps a
    /// product's own sound off, which would bring that sound back. -1 where none is.
    int FindDrivenTarget(const Context& defaults, const std::vector<Move>& scales)
    {
        const Timeline timeline(GetParam().format);
        tone::TonePlayer standard = Start(timeline, defaults, nullptr);
        for (Move move : scales)
        {
            if (std::ranges::find(defaults.settings, move.id, &Move::id) != defaults.settings.end())
                continue;
            move.to = tone::MoveOnScale(move.from);
            tone::TonePlayer moved = Start(timeline, defaults, &move);
            if (IsHeard(timeline, moved, standard))
                return move.id;
        }
        return -1;
    }

    /// Where the row moves `scale` to from `scale.from`, in the host's 0..1: part of the way towards its farther end,
    /// as a host's automation mostly moves, and to each end, where a time reaches its shortest, a gain its silence and
    /// a band its narrowest, and which the part of the way never reaches from a default near the middle: a default
    /// above the middle would never be shortened at all.
    std::vector<double> MovesOf(const Move& scale) const
    {
        if (GetParam().surveyed == Surveyed::PartOfTheWay)
            return {tone::MoveOnScale(scale.from)};
        std::vector<double> ends;
        for (const double end : {0.0, 1.0})
        {
            if (end != scale.from)
                ends.push_back(end);
        }
        return ends;
    }

    /// Whether the move's new value, held from the start, sounds other than `standard` does once settled.
    static bool IsHeard(const Timeline& timeline, tone::TonePlayer& moved, tone::TonePlayer& standard)
    {
        const int first = timeline.GetThereAt() * timeline.blockSize;
        const int last = (timeline.GetThereAt() + timeline.GetHeardBlocks()) * timeline.blockSize;
        return tone::Compare(moved.Take(first, last), standard.Take(first, last)).most > kJoined;
    }

    /// The move there and back beside `standard`, which holds the context's settings and is the same for every move of
    /// the context, and `moved`, which holds the move's value from the start. Each move is heard from just before it
    /// until the moving instance has joined the one that holds the value it moved to.
    Survey Measure(const Move& move, const Timeline& timeline, const Context& context, tone::TonePlayer& standard,
                   tone::TonePlayer& moved)
    {
        const int blockSize = timeline.blockSize;
        tone::TonePlayer moving = Start(timeline, context, nullptr);
        const int thereAt = timeline.GetThereAt();
        moving.Set({thereAt, move.id, move.to});
        const int backAt =
            moving.PlayUntilJoined(moved, timeline.GetEarliestBack(), thereAt + timeline.GetLongestAfter(), kJoined);
        const int thereEnd = std::max(backAt, thereAt + timeline.GetHeardAfter());
        moving.Set({backAt, move.id, move.from});
        const int backEnd = moving.PlayUntilJoined(standard, backAt + timeline.GetHeardAfter(),
                                                   backAt + timeline.GetLongestAfter(), kJoined);
        const auto hear = [&](tone::TonePlayer& player, int at, int end) {
            return player.Take(at * blockSize - kFramesBeforeAMove, end * blockSize);
        };
        Survey survey{::Measure(hear(moving, thereAt, thereEnd), hear(standard, thereAt, thereEnd),
                                hear(moved, thereAt, thereEnd), blockSize),
                      ::Measure(hear(moving, backAt, backEnd), hear(moved, backAt, backEnd),
                                hear(standard, backAt, backEnd), blockSize)};
        const auto widen = [&](Measured& measured, double from, double to, int at, int end) {
            if (measured.Steps())
                TakeTheWay(measured, HearTheWay(move, from, to, timeline, context, at, end), blockSize);
            if (measured.Steps())
                TakeOtherPlaces(measured, HearAtOtherPlaces(move, from, to, timeline, context, at, end), blockSize);
        };
        widen(survey.there, move.from, move.to, thereAt, thereEnd);
        widen(survey.back, move.to, move.from, backAt, backEnd);
        if ((survey.there.Steps() || survey.back.Steps()) && IsFollowedFromItsHistory(move))
        {
            tone::TonePlayer taken = Start(timeline, context, nullptr);
            YQuillfernAudioEffectPlugin& plugin = GetPlugin();
            taken.PlayUntil(thereAt);
            TakeAtOnce(taken, plugin, move.id, move.to);
            taken.PlayUntil(backAt);
            TakeAtOnce(taken, plugin, move.id, move.from);
            TakeTheSameHistory(survey.there, hear(taken, thereAt, thereEnd));
            TakeTheSameHistory(survey.back, hear(taken, backAt, backEnd));
        }
        return survey;
    }

    /// Has `plugin`, the instance that `player` plays, take `value` of the parameter `id` at once at the edge of its
    /// next block, with no glide over it.
    static void TakeAtOnce(tone::TonePlayer& player, YQuillfernAudioEffectPlugin& plugin, int id, double value)
    {
        player.GetHosted().SetParameter(id, value);
        YAudioEffectPlugin& effect = plugin.GetEffect();
        const YLockGuard guard(effect.GetLock());
        effect.ApplyPendingParameterChanges();
        effect.CommitParameterValues();
        plugin.RestartInterpolation();
    }

    /// The move's setting `value` held from the start on the tone delayed by `place` of kPlacesInASample, heard from
    /// just before block `at` until block `end`.
    tone::Heard HearHeld(const Move& move, double value, const Timeline& timeline, const Context& context, int at,
                         int end, int place = 0)
    {
        Move held = move;
        held.to = value;
        tone::TonePlayer player = Start(timeline, context, &held, place);
        return player.Take(at * timeline.blockSize - kFramesBeforeAMove, end * timeline.blockSize);
    }

    /// The two ends of a move from `from` to `to`, each held from the start, on the tone delayed by each place in a
    /// sample but the first, heard from just before block `at` until block `end`.
    std::vector<std::array<tone::Heard, 2>> HearAtOtherPlaces(const Move& move, double from, double to,
                                                              const Timeline& timeline, const Context& context, int at,
                                                              int end)
    {
        std::vector<std::array<tone::Heard, 2>> ends;
        for (int place = 1; place < kPlacesInASample; ++place)
        {
            ends.push_back({HearHeld(move, from, timeline, context, at, end, place),
                            HearHeld(move, to, timeline, context, at, end, place)});
        }
        return ends;
    }

    /// The settings on the way of a move from `from` to `to`, each held from the start, heard from just before block
    /// `at` until block `end`, in order from `from`.
    std::vector<tone::Heard> HearTheWay(const Move& move, double from, double to, const Timeline& timeline,
                                        const Context& context, int at, int end)
    {
        std::vector<tone::Heard> way;
        const int pieces = PiecesOfTheWay(timeline.blockSize);
        for (int piece = 0; piece <= pieces; ++piece)
            way.push_back(HearHeld(move, from + (to - from) * piece / pieces, timeline, context, at, end));
        return way;
    }

    /// The tone at `rate`, long enough for the longest timeline there, delayed by `place` of kPlacesInASample. The
    /// right channel is a quarter of a cycle behind, so that what a product does to the sides is heard too.
    static const host::Channels& GetTone(double rate, tone::Tone kind, int place)
    {
        static std::map<std::tuple<double, tone::Tone, int>, host::Channels> tones;
        auto [tone, made] = tones.try_emplace({rate, kind, place});
        if (made)
        {
            int longest = 0;
            for (const HostFormat& format : kHostFormats)
            {
                if (format.rate == rate)
                    longest = std::max(longest, Timeline(format).GetLongest() * format.blockSize);
            }
            if (kFollowerFormat.rate == rate)
                longest = std::max(longest, Timeline(kFollowerFormat).GetLongest() * kFollowerFormat.blockSize);
            const double delay = static_cast<double>(place) / kPlacesInASample; // samples
            if (kind == tone::Tone::Gliding)
                tone->second = Glide(rate, longest, delay);
            else
                tone->second = {sound::Sine(kTone, rate, longest, kAmplitude, -kTone * delay / rate),
                                sound::Sine(kTone, rate, longest, kAmplitude, -0.25 - kTone * delay / rate)};
            if (kind == tone::Tone::Swelling)
                Swell(tone->second, rate, delay);
        }
        return tone->second;
    }

    /// The tone with its pitch swept up and down by half an octave, smoothly, about 100 Hz, `delay` samples late.
    static host::Channels Glide(double rate, int frames, double delay)
    {
        constexpr double kOctaves = 0.5;
        constexpr double kPeriod = 0.25; ///< seconds
        host::Channels channels(2, std::vector<float>(static_cast<std::size_t>(frames)));
        // It starts at its own pitch.
        double cycles = -kTone * delay / rate;
        for (std::size_t frame = 0; frame < channels.front().size(); ++frame)
        {
            const double seconds = (static_cast<double>(frame) - delay) / rate;
            const double angle = 2.0 * std::numbers::pi * cycles;
            channels[0][frame] = static_cast<float>(kAmplitude * std::sin(angle));
            channels[1][frame] = static_cast<float>(kAmplitude * std::sin(angle - 0.5 * std::numbers::pi));
            cycles += kTone * std::exp2(kOctaves * std::sin(2.0 * std::numbers::pi * seconds / kPeriod)) / rate;
            cycles -= std::floor(cycles);
        }
        return channels;
    }

    /// Shapes the level of every channel by a swell whose fades are raised cosines, so that they step no more than the
    /// tone does, `delay` samples late.
    static void Swell(host::Channels& channels, double rate, double delay)
    {
        constexpr double kFade = 0.03; ///< seconds
        constexpr double kSilent = 0.03;
        constexpr double kHeld = 0.03;
        constexpr double kPeriod = kFade + kSilent + kFade + kHeld; ///< within the settling
        // The tone fades just before the settling ends, so that the blocks which tell whether a move is heard hear
        // what follows its level down and the gate that closes, at every host's rate.
        constexpr double kFadeBeforeSettled = 0.005;
        constexpr double kLead = kPeriod - std::fmod(kSettleSeconds - kFadeBeforeSettled, kPeriod);
        const auto level = [](double seconds) {
            const double at = std::fmod(seconds + kLead, kPeriod);
            const auto fade = [](double share) { return 0.5 + 0.5 * std::cos(std::numbers::pi * share); };
            if (at < kFade)
                return fade(at / kFade);
            if (at < kFade + kSilent)
                return 0.0;
            if (at < kFade + kSilent + kFade)
                return 1.0 - fade((at - kFade - kSilent) / kFade);
            return 1.0;
        };
        for (std::vector<float>& channel : channels)
        {
            for (std::size_t frame = 0; frame < channel.size(); ++frame)
                channel[frame] =
                    static_cast<float>(channel[frame] * level((static_cast<double>(frame) - delay) / rate));
        }
    }

    YQuillfernAudioEffectPlugin& GetPlugin() const { return *product_.GetNewest(); }

    /// Has every instance started from here on draw the sound that a new one, prepared in the timeline's format, draws
    /// from its first block: a product whose own sound is random, as a noise, then plays the same sound in each, so
    /// that two of them differ by their settings alone.
    void DrawOneSound(const Timeline& timeline)
    {
        seeding_ = product_.Create(host::Format::Vst2);
        seeding_->Start(timeline.rate, timeline.blockSize);
        seed_ = &GetPlugin();
    }

    /// Every instance that draws a sound of its own draws the same from run to run.
    SteppingSeedClock seedClock_;
    HostedProduct product_{*GetParam().product};
    std::unique_ptr<host::HostedPlugin> seeding_;
    /// The plug-in of `seeding_`, which never plays: where set, what every instance copies its running state from.
    YQuillfernAudioEffectPlugin* seed_ = nullptr;
};

/// A parameter whose glide bends the slope of the sound no more than a fade between the two settings over the block
/// does, moved from its default by `jump` towards the farther end: the survey holds its second difference to that
/// alone.
struct HeldToTheBend
{
    NamedParameter parameter;
    double jump;
};

constexpr HeldToTheBend kHeldToTheBend[] = {
    // The phaser's feedback glided in steps of 16 frames, each of which bent the slope of its sound by up to ten times
    // as much.
    {{"Yelvaro", "Feedback"}, kJump},
    // The flanger's pre-delay moved by whole samples, a few at each piece of the host's block, and each such move
    // stretched what the line held: a pitch that changed at every piece. A glide of the delay changes the pitch for as
    // long as it runs, beyond what a fade between the two delays steps; the new delay fades in from the old one across
    // the host's block now.
    {{"Sperrow", "Delay"}, 0.1},
    // The flanger's low-pass glides down from 20 kHz in pieces. Where it cut in, the tone that both designs of the
    // piece pass went on lowered for a sample, as though it were a burst of what the old design held, and the slope
    // bent there by ten times the tone's own second difference.
    {{"Sperrow", "Max frequency"}, kJump},
    // The phaser's highest frequency glided back up from 126 Hz to 2 kHz within 512 frames, which cut the chain's delay
    // of the tone by 13 ms within 11.6 and more than doubled its pitch. The sweep's ends glide no faster than lets that
    // delay change by a quarter of a sample a sample now, beyond the block where they move far, and bend the tone less
    // than a fade does.
    {{"Yelvaro", "Max frequency"}, kJump},
};

/// What a host sees of a move that steps, and why it steps.
std::string Describe(const Move& move, const Context& context, const Timeline& timeline, bool back,
                     const Measured& measured)
{
    std::ostringstream text;
    text << move.name << " under " << context.name << " from " << (back ? move.to : move.from) << " to "
         << (back ? move.from : move.to) << " in " << timeline.blockSize << "-frame blocks at " << timeline.rate
         << " Hz steps " << measured.step << " against " << measured.bound << "; its second difference "
         << measured.bend << " against " << measured.bendBound;
    return text.str();
}

TEST_P(GlidingParameters, StepNoMoreThanTheSoundAtEitherSetting)
{
    std::vector<Context> contexts;
    std::vector<Move> scales;
    {
        const std::unique_ptr<host::HostedPlugin> probe = product_.Create(host::Format::Vst2);
        const YQuillfernAudioEffectPlugin& plugin = GetPlugin();
        ASSERT_NO_THROW(contexts = tone::HeardContexts(plugin, false));
        for (int id = 0; id < plugin.GetNumberOfVisibleParameters(); ++id)
        {
            if (tone::IsScale(plugin, id))
                scales.push_back({id, plugin.GetParameterID(id).ToUtf8(), plugin.GetParameterDefaultValue(id), 0.0});
        }
    }
    // A product whose own sound differs from instance to instance, as a noise, draws one sound in every instance of
    // the survey. Beside another instance's sound every move would seem heard, and a move's largest step would be held
    // against those of two other sounds, each of which differs from the next by about as much as the leeway. It is
    // driven with that sound off too, so that what its modulators, multiparameters and MIDI assignments drive shapes
    // the tone alone, and what is heard on the tone is heard there.
    Context driving = contexts.front();
    const bool ownSoundRandom = IsOwnSoundRandom(driving);
    if (ownSoundRandom)
    {
        DrawOneSound(Timeline(GetParam().format));
        ASSERT_FALSE(IsOwnSoundRandom(driving));
        const std::unique_ptr<host::HostedPlugin> probe = product_.Create(host::Format::Vst2);
        ASSERT_NO_THROW(driving = tone::HeardContexts(GetPlugin(), true).front());
        contexts.insert(contexts.begin() + 1, driving);
    }
    if (const int target = FindDrivenTarget(driving, scales); target >= 0)
    {
        const std::unique_ptr<host::HostedPlugin> probe = product_.Create(host::Format::Vst2);
        std::ranges::move(tone::DrivingContexts(GetPlugin(), driving, target), std::back_inserter(contexts));
    }
    // Each scale moves from where the instance holds it: under the defaults every scale, whether heard or not; under
    // the other settings each that they let be heard. Where settings that play every step of a sequence hear only the
    // steps that pass while the sound is judged, the shape turned brings each of the others there after them.
    std::vector<bool> heard(scales.size(), false);
    const Timeline timeline(GetParam().format);
    for (std::size_t at = 0; at < contexts.size(); ++at)
    {
        const Context& context = contexts[at];
        const bool standardContext = at == 0;
        const bool ownSoundOff = ownSoundRandom && at == 1;
        std::vector<bool> heardInContext(scales.size(), false);
        tone::TonePlayer standard = Start(timeline, context, nullptr);
        const std::vector<double> held = HeldBy(context, scales);
        for (std::size_t scale = 0; scale < scales.size(); ++scale)
        {
            Move move = scales[scale];
            // The setting that keeps the sound off would bring the noise back.
            const bool keepsTheSoundOff = ownSoundOff && context.ValueOf(move.id, -1.0) >= 0.0;
            if (!context.Hears(move) || keepsTheSoundOff)
                continue;
            move.from = held[scale];
            for (const double to : MovesOf(move))
            {
                move.to = to;
                tone::TonePlayer moved = Start(timeline, context, &move);
                const bool heardHere = IsHeard(timeline, moved, standard);
                heardInContext[scale] = heardInContext[scale] || heardHere;
                if (!heardHere && !standardContext)
                    continue;
                const Survey survey = Measure(move, timeline, context, standard, moved);
                EXPECT_FALSE(survey.there.Steps()) << Describe(move, context, timeline, false, survey.there);
                EXPECT_FALSE(survey.back.Steps()) << Describe(move, context, timeline, true, survey.back);
            }
        }
        for (std::size_t scale = 0; scale < scales.size(); ++scale)
            heard[scale] = heard[scale] || heardInContext[scale];
        if (context.heardWhole)
        {
            for (const std::string& name : context.heard)
            {
                const auto found = std::ranges::find(scales, name, &Move::name);
                EXPECT_TRUE(found != scales.end() && heardInContext[static_cast<std::size_t>(found - scales.begin())])
                    << name << " is not heard under " << context.name;
            }
        }
        if (!context.steps.levels.empty())
        {
            std::vector<bool> heardSteps;
            for (const std::string& level : context.steps.levels)
            {
                const auto found = std::ranges::find(scales, level, &Move::name);
                heardSteps.push_back(found != scales.end() &&
                                     heardInContext[static_cast<std::size_t>(found - scales.begin())]);
            }
            // The context's reference is not used past here: the new contexts may move the others.
            std::ranges::move(tone::TurnedSteps(context, heardSteps), std::back_inserter(contexts));
        }
    }

    const Context& defaults = contexts.front();
    tone::TonePlayer standard = Start(timeline, defaults, nullptr);
    const std::vector<double> held = HeldBy(defaults, scales);
    for (const auto& [parameter, jump] : kHeldToTheBend)
    {
        if (parameter.product != GetParam().product->name || GetParam().surveyed != Surveyed::PartOfTheWay)
            continue;
        const auto found = std::ranges::find(scales, parameter.parameter, &Move::name);
        ASSERT_NE(found, scales.end()) << parameter.parameter;
        Move move = *found;
        move.from = held[static_cast<std::size_t>(found - scales.begin())];
        move.to = move.from < 0.5 ? move.from + jump : move.from - jump;
        tone::TonePlayer moved = Start(timeline, defaults, &move);
        const Survey survey = Measure(move, timeline, defaults, standard, moved);
        EXPECT_LE(survey.there.bend, survey.there.bendBound * kLeeway)
            << Describe(move, defaults, timeline, false, survey.there);
        EXPECT_LE(survey.back.bend, survey.back.bendBound * kLeeway)
            << Describe(move, defaults, timeline, true, survey.back);
    }
    // Each step of a sequence is heard where the sequence plays every step, turned where it was not heard at first.
    for (std::size_t scale = 0; scale < scales.size(); ++scale)
    {
        const bool stepLevel = scales[scale].name.find(tone::kStepLevel) != std::string::npos;
        EXPECT_TRUE(heard[scale] || !stepLevel) << scales[scale].name << " is heard under no settings";
    }
    const auto count = std::ranges::count(heard, true);
    RecordProperty("scales", static_cast<int>(scales.size()));
    RecordProperty("heard", static_cast<int>(count));
    std::string unheard;
    for (std::size_t scale = 0; scale < scales.size(); ++scale)
    {
        if (!heard[scale])
            unheard += (unheard.empty() ? "" : "; ") + scales[scale].name;
    }
    RecordProperty("unheard", unheard);
}

std::string NameOf(const testing::TestParamInfo<Hosting>& hosting)
{
    return std::string(hosting.param.product->name) + "_" +
           std::to_string(static_cast<int>(hosting.param.format.rate)) + "Hz_" +
           std::to_string(hosting.param.format.blockSize) +
           (hosting.param.surveyed == Surveyed::PartOfTheWay ? "" : "_Ends");
}

/// Each of `hostings` surveyed as `surveyed`.
std::vector<Hosting> Surveying(Surveyed surveyed, std::vector<Hosting> hostings)
{
    for (Hosting& hosting : hostings)
        hosting.surveyed = surveyed;
    return hostings;
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, GlidingParameters, testing::ValuesIn(EveryProductIn<Hosting>(kHostFormats)),
                         NameOf);
/// Every scale to its ends: each row takes about as long as one part of the way, which under the sanitizers and Wine
/// needs a windowless shard of its own, twice as many shards as the part of the way alone has.
INSTANTIATE_TEST_SUITE_P(Ends, GlidingParameters,
                         testing::ValuesIn(Surveying(Surveyed::Ends, EveryProductIn<Hosting>(kHostFormats))), NameOf);

/// The noise generator, whose dry level follows a modulator's pitch follower, where long blocks at a high rate leave
/// that follower far behind a gliding tone under a low speed (kFollowedFromTheirHistory).
const Hosting kFollowersBehind[] = {{&kFelzarinTraits, kFollowerFormat}};

INSTANTIATE_TEST_SUITE_P(FollowersBehind, GlidingParameters, testing::ValuesIn(kFollowersBehind), NameOf);
INSTANTIATE_TEST_SUITE_P(FollowersBehindToTheEnds, GlidingParameters,
                         testing::ValuesIn(Surveying(Surveyed::Ends,
                                                     {std::begin(kFollowersBehind), std::end(kFollowersBehind)})),
                         NameOf);
} // namespace
