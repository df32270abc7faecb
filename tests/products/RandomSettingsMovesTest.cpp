// A host's move of every parameter whose text is a number, of every product, by 0.4 at a block edge, long after the
// product has settled on a tone, under the defaults and under settings drawn at random, through VST 2.4 and VST 3: the
// move plays no louder than instances that held the old value, the new value and three values between from the start
// (or, where those do not bound it, a finer grid of values on its way, and where a detector keeps the level that it
// heard, those values taken at once after the move's history), and steps no more than they do, or than a straight fade
// between its two ends over the host's block.

#include "EveryProduct.h"
#include "HeardSettings.h"
#include "RandomSettingsSurvey.h"
#include "TonePlayer.h"
#include "support/TextNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
using namespace survey;

/// How far a host moves each parameter, in its 0..1, towards the farther end.
constexpr double kJump = 0.4;
/// The settings between the loudest of the fine grid's and its two neighbours on it, at this many times its closeness,
/// held from the start where the fine grid still does not bound a move's loudness. Where the product's sweep stands on
/// a resonance of its stages, its loudness changes within a few thousandths of the way: the phaser's shape held 0.8 %
/// of the way along a move of its phase plays 0.327 against 0.315 at the old setting, and 0.306 at 1 %, which no grid
/// fine enough for every move hears. The loudest of the fine grid shows where such a peak of the way stands.
constexpr int kNearWaySteps = 16;
/// At how many places across the host's block the new setting of a move is taken at once after the move's history,
/// where a detector follows the level that it heard: two channels whose detectors follow opposite halves of the tone's
/// cycle take a new level half a cycle apart, and where a coder takes their difference, how far it swings depends on
/// where in the cycle the change comes, which a glide over the block spreads across it.
constexpr int kPlacesInABlock = 8;

/// The parameters whose moves are held to their steps alone, by the names that the products give them: the rate of a
/// modulation effect's sweep. A setting on the way, held from the start at another rate, stands at another place of its
/// sweep when the move comes, and the moved sweep goes on from where the old rate left it: within the 0.19 s heard,
/// one at 0.08 Hz passes 1.5 % of its cycle, so that the settings on the way are heard at other places of their sweep
/// than the moved one passes, and their loudness bounds nothing.
constexpr std::string_view kSweepRates[] = {"Rate"};

/// The note length and type of a synchronised sweep, whose moves are heard beside settings whose LFO stands where the
/// move left it, where no transport plays: the LFO goes on from there at its new speed, as after a move of kSweepRates,
/// while one held from the start at the new length stands elsewhere in its sweep, and may never have stood on the
/// steep part of it where the moved one goes on. Under a transport that plays, the song's phase puts all of them at
/// one place of their sweep.
constexpr std::string_view kSynchronisedLengths[] = {"Synchronization - Length", "Synchronization - Type"};

/// The amounts of those of kUnboundedSlopes that are a function of each sample alone, by the names that the host shows:
/// the utility's math stage. Its logarithm floored at 1e-20 falls by 46 from 1e-20 to 0, so that a glide of an amount
/// that brings a sample above the floor steps there as far as the amount taken at once does, in one sample.
constexpr std::string_view kSteepAmounts[] = {"Math - Add", "Math - Exp", "Math - Log"};

/// The lengths of a product's delay, by the names that the host shows, whose line stretches what it held onto a longer
/// length: the utility's. A glide over the host's block passes the shorter lengths first and reads further into what
/// the line held while it grows, so that it plays the stretched tone sooner than the new length taken at once after the
/// same history, which plays it as loud, but later, and may hold its loudest half-cycle back beyond the frames heard.
constexpr std::string_view kStretchedLengths[] = {"Delay - Samples", "Delay - Milliseconds"};

/// The switches under which a product's sound follows a detector's memory of the level that it heard: the utility's
/// RMS stage keeps the largest level for its hold time, and its envelope falls no faster than its release. Where a move
/// lowers one channel's level as it raises the other's, the falling channel keeps the level that it had while the
/// other rises, and a coder that adds the two plays louder than any setting on the way held from the start, which never
/// heard the old level. There a move is also held to the settings on its way heard after the same history: each plays
/// the old settings until the move and takes its own at once there.
const ProductSwitches kDetectorMemories[] = {{"Orvanel", {"RMS - RMS", "Envelope - Envelope"}}};

/// The formats in which every product's moves are surveyed, each under the settings of its seeds (0 for the defaults).
/// Each seed draws other stages on and off, so that every seed in every format costs a sweep of all 22; these are
/// those that found a fault no other seed found when each of seeds 0 to 12 was taken in each format. A host's shortest
/// blocks through VST 3 find the most, as a glide there has least time to settle; VST 3 in 512-frame blocks found
/// nothing that VST 2.4 did not. The survey of scales under the defaults takes every one of these formats too.
struct SurveyedFormat
{
    HostFormat host;
    std::vector<unsigned> seeds;
};

const SurveyedFormat kSurveyedFormats[] = {
    {{host::Format::Vst2, 44100.0, 512}, {0, 6}},
    {{host::Format::Vst3, 44100.0, 32}, {1, 7, 8, 11}},
    {{host::Format::Vst2, 96000.0, 512}, {8, 11}},
    {{host::Format::Vst2, 44100.0, 4096}, {9}},
};

/// A product in one host's format, under the defaults or the random settings of one seed: every parameter's move, or
/// one's alone.
struct Case
{
    const YProductTraits* product;
    HostFormat host;
    unsigned seed;
    int parameter = -1; ///< where not below 0, the one moved
    double to = -1.0;   ///< in the host's 0..1; below 0 the move of kJump towards the farther end
    /// Whether the host's transport plays, so that a synchronised LFO stands where the song's position puts it.
    bool playing = false;
    std::string_view name = {}; ///< where not empty, the one moved, by the name that the host shows
    std::string_view off = {}; ///< where not empty, a switch set off after the drawing, by the name that the host shows
    /// The moves surveyed: every `parts`-th of the product's parameters, from the `part`-th, so that the shards can
    /// share a product with many parameters out.
    int part = 0;
    int parts = 1;
};

void PrintTo(const Case& surveyed, std::ostream* out)
{
    *out << surveyed.product->name << " " << Describe(surveyed.host) << ", seed " << surveyed.seed;
    if (surveyed.parts > 1)
        *out << ", parameters of part " << surveyed.part + 1 << " of " << surveyed.parts;
}

/// The products whose moves the survey still finds stepping or playing louder than its bounds, each with the worst of
/// what it finds. Their cases are named as disabled, so that they run only where asked for
/// (--gtest_also_run_disabled_tests), until the product passes: none now.
constexpr std::array<std::string_view, 0> kMovesNotYetGliding{};

/// One format and seed of a product whose moves pass the survey in its other cases, which still plays beyond the
/// bounds, named as disabled likewise: none now.
struct MoveNotYetGliding
{
    std::string_view product;
    HostFormat host;
    unsigned seed;
};

constexpr std::array<MoveNotYetGliding, 0> kMoveCasesNotYetGliding{};

bool IsNotYetGliding(const Case& surveyed)
{
    return std::ranges::any_of(kMoveCasesNotYetGliding, [&](const MoveNotYetGliding& held) {
        return held.product == surveyed.product->name && held.host.format == surveyed.host.format &&
               held.host.rate == surveyed.host.rate && held.host.blockSize == surveyed.host.blockSize &&
               held.seed == surveyed.seed;
    });
}

/// The letters and digits of `text`, each word after the first started in capitals, as a test's name may hold them.
std::string AsNamePart(std::string_view text)
{
    std::string part;
    bool wordStarts = true;
    for (const char letter : text)
    {
        const bool kept =
            (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') || (letter >= '0' && letter <= '9');
        if (kept)
            part += wordStarts && letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
        wordStarts = !kept;
    }
    return part;
}

/// The product, the format and the seed, and what of the rest the case sets, so that a filter by the product or the
/// format finds it.
std::string NameOfCase(const testing::TestParamInfo<Case>& info)
{
    const Case& surveyed = info.param;
    std::string name = (IsNotYetGliding(surveyed) ? "DISABLED_" : "") +
                       NameOf(*surveyed.product, surveyed.host, kMovesNotYetGliding) + "_seed" +
                       std::to_string(surveyed.seed);
    if (surveyed.parameter >= 0)
        name += "_Parameter" + std::to_string(surveyed.parameter);
    if (!surveyed.name.empty())
        name += "_" + AsNamePart(surveyed.name);
    if (surveyed.to >= 0.0)
        name += "_To" + std::to_string(std::lround(surveyed.to * 1000.0)) + "Permille";
    if (surveyed.playing)
        name += "_Playing";
    if (!surveyed.off.empty())
        name += "_Without" + AsNamePart(surveyed.off);
    if (surveyed.parts > 1)
        name += "_Part" + std::to_string(surveyed.part + 1);
    return name;
}

class RandomSettingsMoves : public testing::TestWithParam<Case>
{
protected:
    Survey survey_{*GetParam().product, GetParam().host, GetParam().playing};
};

/// A parameter's move and what it played.
struct Moved
{
    int id;
    double from;
    double to;
    std::string name;
    std::string fromText;
    std::string toText;
    std::string kind;
};

std::string KindOf(const YQuillfernAudioEffectPlugin& plugin, int id)
{
    if (plugin.GetParameterType(id) == YParameterType::Enumeration)
        return " (a choice)";
    return tone::IsStepped(plugin, id) ? " (stepped)" : "";
}

TEST_P(RandomSettingsMoves, PlayNoLouderAndStepNoMoreThanTheSettingsOnTheirWay)
{
    const Case surveyed = GetParam();
    Settings settings;
    std::vector<Moved> moves;
    bool unboundedSlope = false;
    bool followsMemory = false;
    {
        const std::unique_ptr<host::HostedPlugin> drawn = survey_.Open({});
        if (surveyed.seed != 0)
            settings = DrawSettings(drawn->GetParameterCount(), kFirstDrawing + surveyed.seed);
        const YQuillfernAudioEffectPlugin& plugin = survey_.GetPlugin();
        for (int id = 0; !surveyed.off.empty() && id < drawn->GetParameterCount(); ++id)
        {
            if (plugin.GetParameterID(id).ToUtf8() == surveyed.off)
                settings.emplace_back(id, 0.0);
        }
        for (const auto& [id, value] : settings)
            drawn->SetParameter(id, value);
        for (int id = surveyed.part; id < drawn->GetParameterCount(); id += surveyed.parts)
        {
            if ((surveyed.parameter >= 0 && id != surveyed.parameter) ||
                (!surveyed.name.empty() && plugin.GetParameterID(id).ToUtf8() != surveyed.name))
                continue;
            const double from = drawn->GetParameter(id);
            const double to = surveyed.to >= 0.0 ? surveyed.to : (from < 0.5 ? from + kJump : from - kJump);
            moves.push_back({id, from, to, plugin.GetParameterID(id).ToUtf8(), drawn->GetParameterText(id), "",
                             KindOf(plugin, id)});
        }
        unboundedSlope = PlaysAnUnboundedSlope(*drawn, plugin);
        followsMemory = HasAnyOn(kDetectorMemories, *drawn, plugin);
    }
    survey_.DrawOneSoundWhereRandom(settings);
    const tone::Heard before = survey_.Hear(settings);
    const int blockSize = survey_.GetHost().blockSize;
    int surveyedMoves = 0;
    for (Moved& move : moves)
    {
        std::unique_ptr<host::HostedPlugin> held = survey_.Open(With(settings, move.id, move.to));
        move.toText = held->GetParameterText(move.id);
        if (surveyed.parameter < 0 && surveyed.name.empty() && !ReadsAsNumber(move.fromText) &&
            !ReadsAsNumber(move.toText))
            continue;
        ++surveyedMoves;
        // A move that plays what the old setting played is bound by it alone.
        const tone::Heard heard = survey_.HearChange(settings, {{move.id, move.to}});
        if (tone::Compare(heard, before).most == 0.0)
            continue;
        const bool standsAtMove =
            !surveyed.playing && std::ranges::find(kSynchronisedLengths, move.name) != std::end(kSynchronisedLengths);
        if (standsAtMove)
        {
            survey_.HoldLfoAtMove(survey_.GetLfoPhaseAtMove(settings));
            held = survey_.Open(With(settings, move.id, move.to));
        }
        const tone::Heard after = survey_.Hear(std::move(held));
        Bounds bounds{.holdsLoudness = std::ranges::find(kSweepRates, move.name) == std::end(kSweepRates)};
        bounds.Take(before);
        bounds.Take(after);
        // The loudness of the settings on the fine grid, by their place on it: 0 is the old setting.
        std::array<double, kFineWaySteps + 1> wayPeaks{};
        wayPeaks.front() = before.peak;
        wayPeaks.back() = after.peak;
        const auto hearOnTheWay = [&](int place, int places) {
            return survey_.Hear(With(settings, move.id, move.from + (move.to - move.from) * place / places));
        };
        if (bounds.IsLouder(heard) || bounds.Steps(heard))
        {
            for (int k = 1; k < kWaySteps; ++k)
            {
                const tone::Heard way = hearOnTheWay(k, kWaySteps);
                bounds.Take(way);
                wayPeaks[static_cast<std::size_t>(k * kFineWaySteps / kWaySteps)] = way.peak;
            }
        }
        for (int k = 1; k < kFineWaySteps && bounds.IsLouder(heard); ++k)
        {
            if (k * kWaySteps % kFineWaySteps == 0)
                continue;
            const tone::Heard way = hearOnTheWay(k, kFineWaySteps);
            bounds.TakeLoudness(way);
            wayPeaks[static_cast<std::size_t>(k)] = way.peak;
        }
        if (bounds.IsLouder(heard))
        {
            const auto loudest = static_cast<int>(std::ranges::max_element(wayPeaks) - wayPeaks.begin());
            const int last = std::min(loudest + 1, kFineWaySteps) * kNearWaySteps;
            for (int k = std::max(loudest - 1, 0) * kNearWaySteps + 1; k < last && bounds.IsLouder(heard); ++k)
            {
                if (k % kNearWaySteps != 0)
                    bounds.TakeLoudness(hearOnTheWay(k, kFineWaySteps * kNearWaySteps));
            }
        }
        // The move's settings taken at once after its history: at a place of kWaySteps on its way, or its new one, the
        // way's last place, with the tone ahead by a place across the block.
        const int acrossBlock = std::min(blockSize, static_cast<int>(survey_.GetHost().rate / kTone));
        std::map<std::pair<int, int>, tone::Heard> takenAfterHistory;
        const auto hearAfterHistory = [&](int way, int place) -> const tone::Heard& {
            auto [taken, made] = takenAfterHistory.try_emplace({way, place});
            if (made)
            {
                const double value = way == kWaySteps ? move.to : move.from + (move.to - move.from) * way / kWaySteps;
                const Settings at = way == 0 ? settings : With(settings, move.id, value);
                taken->second = survey_.HearAfterHistory(settings, at, acrossBlock * place / kPlacesInABlock);
            }
            return taken->second;
        };
        const bool phaseFollowed = Names(kPhaseFollowed, surveyed.product->name, move.name);
        const bool heardAfterHistory = followsMemory || phaseFollowed;
        for (int k = 1; k <= kWaySteps && heardAfterHistory && bounds.IsLouder(heard); ++k)
            bounds.TakeLoudness(hearAfterHistory(k, 0));
        // A glide's change comes over the whole of the host's block, so the new setting is also taken at once at places
        // across it, as far as a cycle of the tone.
        for (int place = 1; place < kPlacesInABlock && heardAfterHistory && bounds.IsLouder(heard); ++place)
            bounds.TakeLoudness(hearAfterHistory(kWaySteps, place));
        // A stretched line's new length taken at once is heard over as long again, right after the frames heard.
        const bool stretches = std::ranges::find(kStretchedLengths, move.name) != std::end(kStretchedLengths);
        if (stretches && heardAfterHistory && bounds.IsLouder(heard))
        {
            const Timeline& timeline = survey_.GetTimeline();
            bounds.TakeLoudness(survey_.HearAfterHistory(settings, With(settings, move.id, move.to), 0,
                                                         timeline.GetLast() - timeline.GetFirst() - 1));
        }
        // A phase that follows the move at once stands where no setting held from the start stands, and so does the
        // place between two samples at which its wave's edges fall: the move steps as those after the same history do.
        for (int k = 1; k <= kWaySteps && phaseFollowed && bounds.Steps(heard); ++k)
            bounds.step =
                std::max(bounds.step, LargestStepBesideTheChange(hearAfterHistory(0, 0), hearAfterHistory(k, 0)));
        for (int place = 1; place < kPlacesInABlock && phaseFollowed && bounds.Steps(heard); ++place)
        {
            bounds.step = std::max(bounds.step, LargestStepBesideTheChange(hearAfterHistory(0, place),
                                                                           hearAfterHistory(kWaySteps, place)));
        }
        // Where the product plays a slope without bound, the move steps no more than a fade over the host's block from
        // the old settings into those on its way taken at once after the same history, which pass that part of the
        // function as the move does; a fade between its ends alone does not bound it. The fade takes the jump into
        // them too where a stepped setting may change at once, or where an amount of a function of each sample alone
        // moves; a stage with a memory spreads what a glide brings over its samples.
        const bool jumps = !move.kind.empty() || std::ranges::find(kSteepAmounts, move.name) != std::end(kSteepAmounts);
        const auto takeFadeAfterHistory = [&](int way, int place) {
            bounds.step =
                std::max(bounds.step, StepOfAFadeAfterHistory(hearAfterHistory(0, place), hearAfterHistory(way, place),
                                                              blockSize, jumps));
        };
        for (int k = 1; k <= kWaySteps && unboundedSlope && bounds.Steps(heard); ++k)
            takeFadeAfterHistory(k, 0);
        for (int place = 1; place < kPlacesInABlock && unboundedSlope && bounds.Steps(heard); ++place)
            takeFadeAfterHistory(kWaySteps, place);
        // Where such a function's steep part ends on a floor, as the math stage's logarithm does, each end steps onto
        // it by as much as the slope leaves it at the last sample before: a glide through the stages ahead of it moves
        // the place between two samples at which the level reaches the floor, which the ends, on the tone delayed by as
        // much, step from there too.
        for (int place = 1; place < kPlacesInASample && unboundedSlope && bounds.Steps(heard); ++place)
        {
            bounds.step = std::max({bounds.step, survey_.Hear(settings, place).largestStep,
                                    survey_.Hear(With(settings, move.id, move.to), place).largestStep});
        }
        // A fade between the ends bounds a glide of what a function of bounded slope plays.
        if (!unboundedSlope && bounds.Steps(heard))
            bounds.step = std::max(bounds.step, tone::StepOfAFade(before, after, blockSize));
        for (int place = 1; place < kPlacesInASample && !unboundedSlope && bounds.Steps(heard); ++place)
        {
            bounds.step = std::max(bounds.step,
                                   tone::StepOfAFade(survey_.Hear(settings, place),
                                                     survey_.Hear(With(settings, move.id, move.to), place), blockSize));
        }
        // Where nothing above bounds the move's steps, each setting on the fine grid is heard for its own: one between
        // the coarse places may step as far as the move does (kFineWaySteps).
        for (int k = 1; k < kFineWaySteps && bounds.Steps(heard); ++k)
        {
            if (k * kWaySteps % kFineWaySteps != 0)
                bounds.step = std::max(bounds.step, hearOnTheWay(k, kFineWaySteps).largestStep);
        }
        survey_.HoldLfoAtMove(std::nullopt);
        EXPECT_FALSE(bounds.IsLouder(heard) || bounds.Steps(heard))
            << move.name << move.kind << " from " << move.fromText << " to " << move.toText << ": "
            << DescribeBounds(heard, bounds);
    }
    RecordProperty("moves", surveyedMoves);
}

/// Each product's moves in a format and seed are surveyed in this many parts: under the sanitizers the oscillator's
/// in 4,096-frame blocks take five minutes.
constexpr int kMoveParts = 2;

std::vector<Case> EveryCase()
{
    std::vector<Case> cases;
    for (const YProductTraits* product : kEveryProduct)
    {
        for (const SurveyedFormat& format : kSurveyedFormats)
        {
            for (const unsigned seed : format.seeds)
            {
                for (int part = 0; part < kMoveParts; ++part)
                    cases.push_back(
                        {.product = product, .host = format.host, .seed = seed, .part = part, .parts = kMoveParts});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, RandomSettingsMoves, testing::ValuesIn(EveryCase()), NameOfCase);

/// Where these settings set a feedback or a resonance high, or many stages: the flanger at 96.6 % feedback over a range
/// of 7.3 ms, its channels' phase difference and its synchronised length moved; the phaser's stages raised from 3 to
/// 43. And the flanger's saturation brought in under the defaults, whose even harmonics carry an offset, and its range
/// moved in a tape mode. The flanger and the phaser pass these, which the survey of every parameter does not take yet.
const Case kHighFeedback[] = {
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 512}, 1, 5},
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 4096}, 1, 5},
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 512}, 1, 13},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 512}, 6, 5},
    // The phaser's feedback from -4.45 dB to -17.1 dB round 95 stages near 30 Hz, a loop about a second long, which
    // glided over the host's block and sent the old loop's echoes back beside the new one: 0.419 loud against 0.393.
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 10, 4},
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 512}, 0, 11, 0.4},
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 512}, 0, 11, 0.7},
    // At -88 % feedback, whose echoes take a third of a second to fall by 40 dB, what the loop is fed moved over 0.1 s
    // or the host's block: the high-pass from 79 Hz to 1,255 Hz, 0.205 loud against 0.199 in 32-frame blocks and 0.204
    // against 0.199 at 96 kHz, the low-pass from 34 Hz to 535 Hz, 0.335 against 0.315, and the saturation from 75 % to
    // 35 %, 0.1996 against 0.1956.
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 17, 7},
    {&kSperrowTraits, {host::Format::Vst2, 96000.0, 512}, 17, 7},
    {&kSperrowTraits, {host::Format::Vst2, 96000.0, 512}, 17, 8},
    {&kSperrowTraits, {host::Format::Vst2, 96000.0, 512}, 17, 11},
    // The feedback from +25 % to -55 % within a 32-frame block, less than a round of the loop, whose echoes then came
    // back at another phase beside the new ones: 0.230 loud against 0.207.
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 26, 4},
    // The range from 1.9 ms to 7.0 ms in the second tape mode, whose dry delay stayed at the old depth as the sweep
    // glided on to the new one, so that the sweep no longer passed through it: 0.360 loud against 0.288.
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 4096}, 26, 2},
};

INSTANTIATE_TEST_SUITE_P(HighFeedback, RandomSettingsMoves, testing::ValuesIn(kHighFeedback), NameOfCase);

/// The band-pass where a steep or sharp filter leaps far within a block: a high-pass of 84 dB an octave at Q 2.66 from
/// 2,479 Hz to 156 Hz above the tone, a low-pass of 108 dB an octave at Q 46 from 77 Hz to 1,225 Hz across it, a
/// high-pass's Q from 0.057 to 5.9 and that low-pass's from 46 to 3.2; and a high-pass that leaps under a low-pass that
/// resonates, at 79 Hz beside the tone and at 14.3 kHz. And a high-pass of 12 dB an octave at Q 0.69 from 6,597 Hz
/// to 416 Hz, far above the tone, under a low-pass at 3,160 Hz, +22 dB of gain and 84 % wet: gliding, it brought most
/// of the tone's new level in the block's last samples, steps of 0.00231 against 0.00163; taken up as a leap, 0.00142
/// against 0.00139.
const Case kBandPassCases[] = {
    {&kQuorvelTraits, {host::Format::Vst2, 44100.0, 512}, 4, 1},
    {&kQuorvelTraits, {host::Format::Vst3, 44100.0, 32}, 4, 1},
    {&kQuorvelTraits, {host::Format::Vst2, 44100.0, 4096}, 7, 5},
    {&kQuorvelTraits, {host::Format::Vst3, 44100.0, 32}, 7, 5},
    {&kQuorvelTraits, {host::Format::Vst3, 44100.0, 32}, 10, 2},
    {&kQuorvelTraits, {host::Format::Vst3, 44100.0, 32}, 7, 6},
    {&kQuorvelTraits, {host::Format::Vst2, 96000.0, 512}, 4, 1},
    {&kQuorvelTraits, {host::Format::Vst2, 44100.0, 512}, 7, 1},
    {&kQuorvelTraits, {host::Format::Vst3, 44100.0, 32}, 7, 1},
    {&kQuorvelTraits, {host::Format::Vst3, 96000.0, 32}, 10, 2},
    {&kQuorvelTraits, {host::Format::Vst2, 44100.0, 512}, 338, 1},
};

/// Small host's blocks, and fast rates, over which a glide is short: the flanger's pre-delay 7.8 -> 16 ms and
/// 19 -> 11 ms at 96.6 % and 88 % feedback, which rang its loop; its depth across 100 %, where the dry gain starts to
/// move as the wet one stops; its jet's phase and its channels' phase difference under the jet, which swept the jet's
/// gain through the shape; its low-pass 184 Hz -> 2.9 kHz, 1.6 kHz -> 101 Hz and 106 Hz -> 1.7 kHz, which moved the
/// flanging signal's delay faster than it plays; its high-pass 486 Hz -> 7.7 kHz at 96.6 % feedback and 1,166 Hz ->
/// 73.5 Hz at 37.8 %, where the level that it passed changed within a few rounds of the loop, whose echoes of the old
/// level came back at another phase, up to +0.5 dB.
const Case kShortGlides[] = {
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 1, 6},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 12, 6},
    {&kSperrowTraits, {host::Format::Vst2, 96000.0, 512}, 1, 6},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 9, 1},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 10, 10},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 10, 5},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 11, 8},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 6, 8},
    {&kSperrowTraits, {host::Format::Vst2, 96000.0, 512}, 8, 8},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 1, 7},
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 512}, 1, 7},
    {&kSperrowTraits, {host::Format::Vst2, 96000.0, 512}, 3, 7},
    // The high-pass from 924 Hz to 58 Hz at 27 % feedback in even steps of its logarithm over 0.1 s, which passed its
    // low end faster than the section there settles on the tone, so that the flanging signal rang on 3.5 % above its
    // level after the glide: 0.414 loud against 0.3955; in even steps of its period, 0.4003.
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 24, 7},
    // The jet across 0, where its gain bends: gliding straight across it, the jet made the whole change of the side it
    // left within the block's first frames. From 3.5 % to -76.5 % (seed 203), steps of 0.00654 against 0.00518, and
    // at 96 kHz 0.00620 against 0.00297; from 35.1 % to -44.9 % (186) 0.00753 against 0.00556 and from 46.7 % to
    // -33.3 % (229) 0.00802 against 0.00535 at 96 kHz. With the gain faded from the one setting's into the other's:
    // 0.00382 against 0.00410, 0.00176 against 0.00189, 0.00370 against 0.00370 and 0.00406 against 0.00535.
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 203, -1, -1.0, false, "Jet"},
    {&kSperrowTraits, {host::Format::Vst2, 96000.0, 32}, 203, -1, -1.0, false, "Jet"},
    {&kSperrowTraits, {host::Format::Vst2, 96000.0, 32}, 186, -1, -1.0, false, "Jet"},
    {&kSperrowTraits, {host::Format::Vst2, 96000.0, 32}, 229, -1, -1.0, false, "Jet"},
};

INSTANTIATE_TEST_SUITE_P(ShortGlides, RandomSettingsMoves, testing::ValuesIn(kShortGlides), NameOfCase);
INSTANTIATE_TEST_SUITE_P(FarLeaps, RandomSettingsMoves, testing::ValuesIn(kBandPassCases), NameOfCase);

/// The wave shaper under the settings of seed 16 with its DC blocker off, one parameter moved.
constexpr Case SeedSixteenWithoutBlocker(HostFormat host, int parameter)
{
    return {.product = &kOndrevelTraits, .host = host, .seed = 16, .parameter = parameter, .off = "DC blocker"};
}

/// The wave shaper where its curve makes a large offset and its DC blocker is on (seeds 4, 8 and 10), without and with
/// its automatic gain control (8), and where only the control is on (3, 9): its gains, its mix and its curve moved, and
/// at 96 kHz.
const Case kShaperCases[] = {
    {&kOndrevelTraits, {host::Format::Vst2, 44100.0, 512}, 10, 2},
    {&kOndrevelTraits, {host::Format::Vst3, 44100.0, 32}, 10, 2},
    {&kOndrevelTraits, {host::Format::Vst2, 44100.0, 512}, 10, 0},
    {&kOndrevelTraits, {host::Format::Vst3, 44100.0, 32}, 10, 0},
    {&kOndrevelTraits, {host::Format::Vst2, 44100.0, 512}, 10, 5},
    {&kOndrevelTraits, {host::Format::Vst3, 44100.0, 32}, 10, 6},
    {&kOndrevelTraits, {host::Format::Vst2, 44100.0, 512}, 4, 2},
    {&kOndrevelTraits, {host::Format::Vst2, 44100.0, 512}, 8, 9},
    {&kOndrevelTraits, {host::Format::Vst3, 44100.0, 32}, 8, 9},
    {&kOndrevelTraits, {host::Format::Vst2, 44100.0, 4096}, 8, 9},
    {&kOndrevelTraits, {host::Format::Vst3, 44100.0, 32}, 8, 1},
    {&kOndrevelTraits, {host::Format::Vst2, 44100.0, 512}, 8, 1},
    {&kOndrevelTraits, {host::Format::Vst3, 44100.0, 32}, 3, 2},
    {&kOndrevelTraits, {host::Format::Vst2, 44100.0, 512}, 3, 2},
    {&kOndrevelTraits, {host::Format::Vst2, 96000.0, 512}, 8, 9},
    {&kOndrevelTraits, {host::Format::Vst3, 96000.0, 32}, 8, 1},
    {&kOndrevelTraits, {host::Format::Vst3, 96000.0, 32}, 8, 9},
    // The output gain alone, -5.63 -> +13.57 dB: glided evenly in decibels it stepped 0.098 against a fade's 0.046.
    {&kOndrevelTraits, {host::Format::Vst3, 44100.0, 32}, 12, 2},
    // A point's curvature -14.6 -> +65.4 % under the automatic gain control alone, in a host's block that comes in
    // pieces: followed only at the block's last piece or every 10 ms, the louder curve played under the gain of the one
    // before, 0.3047 against 0.2908 at 512 frames and 0.3220 at 4,096; followed at the first piece and taken as the end
    // plays each one, 0.2896 and 0.2902.
    {&kOndrevelTraits, {host::Format::Vst2, 96000.0, 512}, 9, 6},
    {&kOndrevelTraits, {host::Format::Vst2, 96000.0, 4096}, 9, 6},
    // Seed 16: the blocker and the control under an asymmetric logarithmic curve nearly flat, whose wet signal is
    // mostly an offset that the blocker takes, so that the mix 87.9 -> 47.9 % and Point 1 Y 83.8 -> 43.8 % make the
    // output before the control up to four times as loud. The control's gain ramped evenly across the block's fade
    // between the two settings, which played its middle louder than either, held flat at the last block's peak: steps
    // 0.0044, 0.0075 and 0.0022 against 0.0029, 0.0030 and 0.0013, and Point 1 Y 0.0065 against 0.0034; moved along the
    // fade, 0.0029, 0.0033, 0.0013 and 0.0041; as a fade of the two at their gains, 0.0029, 0.0029, 0.0013 and 0.0032.
    // And Point 1 smoothness 90.2 -> 50.2 % at 96 kHz, in a host's block that comes in pieces: the replay found the new
    // curve no louder, yet the change was told, and the control followed the end of a first piece of 32 frames near the
    // tone's zero crossing, dipping to a third: 0.0017 against 0.0013, now 0.0013.
    {&kOndrevelTraits, {host::Format::Vst2, 44100.0, 512}, 16, 0},
    {&kOndrevelTraits, {host::Format::Vst3, 44100.0, 32}, 16, 0},
    {&kOndrevelTraits, {host::Format::Vst3, 44100.0, 32}, 16, 5},
    {&kOndrevelTraits, {host::Format::Vst2, 96000.0, 512}, 16, 0},
    {&kOndrevelTraits, {host::Format::Vst2, 96000.0, 512}, 16, 7},
    // Point 1 Y in 4,096-frame blocks at 96 kHz, a glide that comes in pieces: 0.0046 against 0.0014 before the
    // control faded the two settings at their gains and measured the pieces at the scale of its replay, as below.
    {&kOndrevelTraits, {host::Format::Vst2, 96000.0, 4096}, 16, 5},
    // The same without the blocker: the output carries an offset of +3.4, which the control's loudness measure ignores,
    // so that its gain, ramped evenly or moved along the fade, dragged the offset unevenly with it. The mix 87.9 ->
    // 47.9 % stepped 0.0114 against 0.0086 through VST 2.4, 0.122 against 0.094 through VST 3 in 32-frame blocks, and
    // 0.0059 against 0.0036 in 4,096-frame blocks; Point 1 Y 83.8 -> 43.8 % 0.089 against 0.0089, 0.151 against
    // 0.099, 0.086 against 0.0073 at 96 kHz and 0.085 against 0.0037 in 4,096-frame blocks. A fade of the two
    // settings at their gains moves it evenly. And Point 1 curvature 40.2 -> -39.8 %, 0.092 against 0.0032: the pieces
    // of the glide were measured without the output gain beside a memory of the replay at it, whose offset rang through
    // the measure's high-pass as a step and took the new curve for 17 dB louder than it is.
    SeedSixteenWithoutBlocker({host::Format::Vst2, 44100.0, 512}, 0),
    SeedSixteenWithoutBlocker({host::Format::Vst3, 44100.0, 32}, 0),
    SeedSixteenWithoutBlocker({host::Format::Vst2, 44100.0, 4096}, 0),
    SeedSixteenWithoutBlocker({host::Format::Vst2, 44100.0, 512}, 5),
    SeedSixteenWithoutBlocker({host::Format::Vst3, 44100.0, 32}, 5),
    SeedSixteenWithoutBlocker({host::Format::Vst2, 96000.0, 512}, 5),
    SeedSixteenWithoutBlocker({host::Format::Vst2, 44100.0, 4096}, 5),
    SeedSixteenWithoutBlocker({host::Format::Vst2, 44100.0, 512}, 6),
    // And the output gain +18.1 -> -1.1 dB, which the control, still settling, could not take at once: glided in the
    // effect while the control's gain ramped towards what its windows, rung by the offset's glide through their
    // high-pass, asked for, the product swung the offset unevenly, 0.0116 against 0.0085 through VST 2.4, 0.190
    // against 0.092 through VST 3 in 32-frame blocks and 0.0128 against 0.0069 at 96 kHz. Taken at once by the
    // control, its measure's memory with it, and faded back within its limits across the block: 0.0081, 0.088, 0.0065.
    SeedSixteenWithoutBlocker({host::Format::Vst2, 44100.0, 512}, 2),
    SeedSixteenWithoutBlocker({host::Format::Vst3, 44100.0, 32}, 2),
    SeedSixteenWithoutBlocker({host::Format::Vst2, 96000.0, 512}, 2),
    // The output gain alone +1.24 -> -17.96 dB under the control while it settles, just after a rise that it followed:
    // taken at once, the fade back within the settling limit was held below the peak heard before that rise and stepped
    // to it at the block's first sample, 0.00243 against a fade's 0.00144.
    {&kOndrevelTraits, {host::Format::Vst3, 44100.0, 32}, 103, 2},
    // A move that changes nothing, "Shape - Point 1 X" 0 -> 0 %, under the control in 32-frame blocks, told: within
    // 512 samples of it, each piece whose end read louder against its input than the rise had followed restarted the
    // rise from there, and the end of a piece of a shaped 100 Hz tone strays with its phase, up to 9 times the rise's
    // at a crest, so that the gain fell from 0.66 to 0.23 within a piece: seed 349 stepped 0.00372 against 0.00291,
    // seed 359 0.01363 against 0.00946. A piece restarts the rise now only where its end also reads louder than any
    // end before the move: 0.00289 against 0.00291, 0.01005 against 0.00946.
    {&kOndrevelTraits, {host::Format::Vst2, 44100.0, 32}, 349, -1, -1.0, false, "Shape - Point 1 X"},
    {&kOndrevelTraits, {host::Format::Vst2, 44100.0, 32}, 359, -1, -1.0, false, "Shape - Point 1 X"},
};

INSTANTIATE_TEST_SUITE_P(Shaper, RandomSettingsMoves, testing::ValuesIn(kShaperCases), NameOfCase);

/// The wave shaper's moves under its automatic gain control that fade within one 32-frame block, the control told what
/// the new settings would have played. Seed 198's Point 2 Y 86.5 -> 46.5 % on an asymmetric curve whose output is
/// nearly all offset, which the move lowers by 1.46 within the block: measured as one, the offset's step rang through
/// the loudness measure's high-pass far above the tone, and the gain dived 18 dB and came back over 0.18 s, a step of
/// 0.0724 against 0.0463. Each setting measured through a memory of its own, the old one through the output's and the
/// new one through its replay's: 0.0459. And seed 141's input gain +18.35 -> -0.85 dB under the DC blocker at a mix
/// of 3.4 %, which the blocker settles on over the four blocks after the move while the old settings play on: the fifth
/// faded into the new settings at the control's old gain, 19 dB quieter than a held instance plays them, since the
/// control found them no louder and lifted its gain only at its own pace, 0.00622 against 0.00295. The new settings now
/// take at once the gain that their replay measured: 0.00284 against 0.00290.
const Case kShaperFadesWithinABlock[] = {
    {.product = &kOndrevelTraits, .host = {host::Format::Vst3, 44100.0, 32}, .seed = 198, .name = "Shape - Point 2 Y"},
    {.product = &kOndrevelTraits, .host = {host::Format::Vst3, 44100.0, 32}, .seed = 141, .name = "Input gain"},
};

INSTANTIATE_TEST_SUITE_P(ShaperFadesWithinABlock, RandomSettingsMoves, testing::ValuesIn(kShaperFadesWithinABlock),
                         NameOfCase);

/// The wave shaper's glides of its curve under its automatic gain control at 96 kHz, which come in pieces of 32 samples
/// and which the control took from the new settings' replay while it still settled at a gain of 1. A piece near the
/// tone's zero crossing, where the output stood far from 0, measured far louder against its own input than the
/// windows had it, and started a rise that took the gain to 0.067 within the piece, the last but one of the host's
/// block: seed 57's "Shape - Point 1 Y" 64.9 -> 24.9 % stepped 0.0412 against 0.0105, seed 103's "Shape - Point 1
/// curvature" 58 -> -22 % 0.0101 against 0.00094. A piece that the windows take as played at the new settings starts
/// no rise now: 0.00636 against 0.00861, and 0.000909 against 0.000936. Seed 344, through either interface, with the
/// control on and still settling at 1: a piece far shorter than the tone's wave held a fall below the peak of the
/// piece heard before the rise it found, and the gain stepped from 1 to 0.893 at the piece's first sample; its three
/// shape moves stepped 0.0011146 against 0.000265. A held fall is bounded by the peak heard over the last 512 samples
/// at least now: "Shape - Point 1 smoothness" 0.00026434 against 0.00026434, "Shape - Point 2 curvature" 0.000264341
/// against 0.00026434, "Shape - Point 2 smoothness" 0.000264489 against 0.000264488.
const Case kShaperGlidesInPieces[] = {
    {&kOndrevelTraits, {host::Format::Vst2, 96000.0, 512}, 57, -1, -1.0, false, "Shape - Point 1 Y"},
    {&kOndrevelTraits, {host::Format::Vst2, 96000.0, 512}, 103, -1, -1.0, false, "Shape - Point 1 curvature"},
    {&kOndrevelTraits, {host::Format::Vst2, 96000.0, 512}, 344},
    {&kOndrevelTraits, {host::Format::Vst3, 96000.0, 512}, 344},
};

INSTANTIATE_TEST_SUITE_P(ShaperGlidesInPieces, RandomSettingsMoves, testing::ValuesIn(kShaperGlidesInPieces),
                         NameOfCase);

/// The wave shaper under its automatic gain control and DC blocker at 192 kHz in 32-frame blocks, a squared curve that
/// jumps where the tone crosses 0: a block that holds the jump plays far louder against its input than the others, and
/// such crests come 960 samples apart. An instance held at the new setting from the start took a crest for a rise of
/// its output, its gain fell on it, the crest was heard lower, and the next one, no louder, was taken for a rise again:
/// it dipped its gain by 11 dB on every crest and played 0.104, where the moved instance's gain held and played 0.31.
/// Seed 468's "Shape - Point 2 Y" 66.5 -> 26.5 % played 0.309547 against 0.301071 and stepped 0.408839 against
/// 0.345744, seed 15's "Dry/wet" 47.6 -> 87.6 % 0.309896 against 0.295229 and 0.414813 against 0.351518, through
/// either interface. A crest no louder than what the effect made lately starts no rise now: 0.309547 against 0.309847
/// and 0.408839 against 0.408814, 0.309896 against 0.310355 and 0.414813 against 0.414791.
const Case kShaperCrestsFarApart[] = {
    {.product = &kOndrevelTraits, .host = {host::Format::Vst3, 192000.0, 32}, .seed = 468, .name = "Shape - Point 2 Y"},
    {.product = &kOndrevelTraits, .host = {host::Format::Vst2, 192000.0, 32}, .seed = 468, .name = "Shape - Point 2 Y"},
    {.product = &kOndrevelTraits, .host = {host::Format::Vst3, 192000.0, 32}, .seed = 15, .name = "Dry/wet"},
    {.product = &kOndrevelTraits, .host = {host::Format::Vst2, 192000.0, 32}, .seed = 15, .name = "Dry/wet"},
};

INSTANTIATE_TEST_SUITE_P(ShaperCrestsFarApart, RandomSettingsMoves, testing::ValuesIn(kShaperCrestsFarApart),
                         NameOfCase);

/// The equalizer under settings whose high-pass and notch near 700 Hz cut the tone while they lift what rings above it:
/// a resonant low-pass, a high-pass, a shelf and the depth moved in front of them, at 96 kHz too; a notch and a
/// band of Q 5 swept across the tone.
const Case kEqualizerCases[] = {
    {&kTolvanetTraits, {host::Format::Vst2, 44100.0, 512}, 11, 4},
    {&kTolvanetTraits, {host::Format::Vst3, 44100.0, 32}, 11, 4},
    {&kTolvanetTraits, {host::Format::Vst3, 44100.0, 32}, 11, 0},
    {&kTolvanetTraits, {host::Format::Vst3, 44100.0, 32}, 11, 18},
    {&kTolvanetTraits, {host::Format::Vst3, 44100.0, 32}, 11, 6},
    {&kTolvanetTraits, {host::Format::Vst2, 44100.0, 4096}, 6, 11},
    {&kTolvanetTraits, {host::Format::Vst3, 44100.0, 512}, 8, 25},
    {&kTolvanetTraits, {host::Format::Vst3, 44100.0, 32}, 9, 11},
    {&kTolvanetTraits, {host::Format::Vst2, 44100.0, 4096}, 11, 32},
    {&kTolvanetTraits, {host::Format::Vst2, 44100.0, 512}, 11, 0},
    {&kTolvanetTraits, {host::Format::Vst2, 96000.0, 512}, 11, 4},
    {&kTolvanetTraits, {host::Format::Vst2, 96000.0, 512}, 11, 18},
    {&kTolvanetTraits, {host::Format::Vst2, 96000.0, 512}, 8, 25},
    // A first-order low-pass behind a resonant one at 26 Hz, its corner moved from 129 Hz to 2,048 Hz: the new design
    // replayed from the channel's input, where what entered it had not been kept, and the resonance, started from rest
    // for a replay too short for it to settle, rang on at 0.00342 against 0.00289.
    {&kTolvanetTraits, {host::Format::Vst2, 44100.0, 512}, 13, 32},
    {&kTolvanetTraits, {host::Format::Vst3, 44100.0, 32}, 13, 32},
    {&kTolvanetTraits, {host::Format::Vst2, 96000.0, 512}, 13, 32},
    // A low-shelf whose repetitions cut 3 dB each, moved from 1,233 Hz to 77.8 Hz, where more of them come into the
    // range: they rose from 0 dB across the fade into the new design, which played the tone louder than either
    // setting until they had, 0.899 against 0.864 in the host's shortest blocks and 0.731 against 0.704 at 96 kHz.
    {&kTolvanetTraits, {host::Format::Vst3, 44100.0, 32}, 38, 25},
    {&kTolvanetTraits, {host::Format::Vst2, 96000.0, 512}, 38, 25},
    // The output gain +21.6 -> +2.4 dB into 59 % soft saturation, in blocks of 32 frames at 192 kHz: ramped evenly in
    // front of the curve, it carried the sound out of full scale faster than a fade between the two settings moves it,
    // a step of 0.0662 against 0.0439; faded through the saturation, 0.0345.
    {&kTolvanetTraits, {host::Format::Vst2, 192000.0, 32}, 5, 1},
    {&kTolvanetTraits, {host::Format::Vst3, 192000.0, 32}, 5, 1},
    // Band 1's Q widened from 3.37 to 0.66 (seed 142), where what a section's start left decays by e in 96 ms: the new
    // design, replayed from rest over the last 0.2 s alone, rang on beside the sound held at the new Q at 7 % of it,
    // 0.01380 loud against 0.01317; replayed over as much of the last second as the section needs, it holds what it
    // would have, and plays 0.01317.
    {.product = &kTolvanetTraits,
     .host = {host::Format::Vst3, 44100.0, 32},
     .seed = 142,
     .name = "Equalizer band 1 - Q 1"},
};

INSTANTIATE_TEST_SUITE_P(Equalizer, RandomSettingsMoves, testing::ValuesIn(kEqualizerCases), NameOfCase);

/// Where a phase offset moves by 144 degrees (0.4 of its range) or 288 (0.4 of a range of two cycles): the vibrato's
/// channels' phase difference and its tremolo's phase, the tremolo's and the phaser's phase difference and the ring
/// modulator's first oscillator's phase, in the host's shortest blocks and its longest, and the vibrato's at 96 kHz.
const Case kPhaseCases[] = {
    {&kKestlinTraits, {host::Format::Vst3, 44100.0, 32}, 4, 2},
    {&kKestlinTraits, {host::Format::Vst2, 44100.0, 4096}, 2, 2},
    {&kKestlinTraits, {host::Format::Vst3, 44100.0, 32}, 11, 4},
    {&kCorvashTraits, {host::Format::Vst3, 44100.0, 32}, 7, 2},
    {&kCorvashTraits, {host::Format::Vst2, 44100.0, 4096}, 7, 2},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 5, 6},
    // The phase difference from -9 to 279 degrees at 74 stages near 3 kHz under a feedback of -0.4 dB, whose echoes
    // take a second to fall by 40 dB, where the chain replayed a fifth of a second from rest: 0.311 loud against 0.292.
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 15, 6},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 4096}, 8, 6},
    // The phase difference from -78 to 210 degrees at 53 stages near 100 Hz under a feedback of -0.29 dB, in 32-frame
    // blocks at 192 kHz, where the chain settles over the blocks after the move: the fade into what settled, across a
    // host's block of a sixth of a millisecond, stepped 0.0114 against 0.0088.
    {&kYelvaroTraits, {host::Format::Vst3, 192000.0, 32}, 1, 6},
    {&kTassebryTraits, {host::Format::Vst3, 44100.0, 32}, 5, 4},
    {&kKestlinTraits, {host::Format::Vst2, 96000.0, 512}, 10, 2},
    {&kKestlinTraits, {host::Format::Vst3, 96000.0, 4096}, 4, 2},
    // A host's block that the plug-in plays in two pieces, across which one fade runs.
    {&kKestlinTraits, {host::Format::Vst3, 44100.0, 512}, 4, 2},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 512}, 5, 6},
    // The flanger's phase difference under a loud loop, whose channel 1 faded its reads from the old phase to the new
    // one across the host's block: the loop took in their mix, which no phase on the way plays, and carried it on for
    // as long as it rang. From 128 to -160 degrees under 65.6 % feedback, a 12 ms pre-delay and the jet at 53 %
    // (seed 65): one round after the fade, 0.2857 loud against 0.2790; from -173 to 115 degrees under 97.4 %
    // feedback (seed 73): steps of 0.00419 against 0.00307. Glided where the LFO runs, 0.2788 and 0.00324; where it
    // nearly stands, as under the first of kHighFeedback, a glide swept the reads through the loop's resonance, 0.480
    // loud against 0.192, and where it sweeps them many samples a sample itself, as a synchronised LFO at 85 Hz does
    // (seed 79), a glide moved where between the line's samples they fall, steps of 0.00556 against 0.00444: the
    // reads fade there still. Where the LFO runs too slowly for a glide within 1.5 s, as at 0.06 Hz from -45 to 243
    // degrees under a loop whose echoes take 8,199 frames to fall (seed 96), a fade across the host's 32 frames played
    // 0.2111 loud against 0.1959, as the echoes of the old reading came back beside the new one: it fades over the
    // echoes' fall.
    {&kSperrowTraits, {host::Format::Vst2, 96000.0, 512}, 65, 5},
    {&kSperrowTraits, {host::Format::Vst2, 96000.0, 512}, 73, 5},
    {&kSperrowTraits, {host::Format::Vst2, 96000.0, 512}, 79, 5},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 96, 5},
    // Glided within one loop, the second channel's offset played its sweep at another speed for as long as the glide
    // lasted, and the loop rang at that speed as at no setting on the way: from 55 to -233 degrees under an LFO of
    // 42.7 Hz and -98.3 % feedback (seed 162), over the echoes' fall of some 8,400 frames, 0.1498 loud against 0.1467
    // (over two and three falls, heard over 40,960 frames, 0.1569 and 0.1554), and at 192 kHz steps of 0.0383 against
    // 0.0260; from -2 to 286 degrees (seed 329) 0.0777 against 0.0650, at 96 kHz 0.0759 against 0.0648 and at 22.05 kHz
    // 0.0812 against 0.0654; from -48 to 240 degrees at 22.05 kHz (seed 292) 0.2342 against 0.2288. The loop heard now
    // plays on at the old offset while one at the new fades in: 0.1464 (0.1467 over 40,960 frames), steps of 0.0203
    // against 0.0203; 0.0646, 0.0644 and 0.0650; 0.2221 against 0.2277.
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 162, 5},
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 512}, 162, 5},
    {&kSperrowTraits, {host::Format::Vst2, 192000.0, 32}, 162, 5},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 329, 5},
    {&kSperrowTraits, {host::Format::Vst2, 96000.0, 32}, 329, 5},
    {&kSperrowTraits, {host::Format::Vst2, 22050.0, 512}, 329, 5},
    {&kSperrowTraits, {host::Format::Vst2, 22050.0, 512}, 292, 5},
};

INSTANTIATE_TEST_SUITE_P(PhaseOffsets, RandomSettingsMoves, testing::ValuesIn(kPhaseCases), NameOfCase);

/// The flanger's pre-delay from 2.8 ms to 11 ms in front of a wet path whose band of 2.3 kHz to 7.1 kHz leaves the tone
/// quiet (seed 74): faded at even steps, the fade's corners clicked through the band some 1,400 and 2,350 samples
/// after the move, 0.0163 loud against 0.0157 and steps of 0.000324 against 0.000226, and with the wet path alone
/// 0.00148 against 0.00094 and steps of 0.000287 against 0.000017.
const Case kPreDelays[] = {
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 512}, 74, 6},
};

INSTANTIATE_TEST_SUITE_P(PreDelays, RandomSettingsMoves, testing::ValuesIn(kPreDelays), NameOfCase);

/// The phaser's sweep moved far down and up under few stages, which its ends glide through within a few hundred
/// samples: its lowest frequency from 792 Hz to 50 Hz and from 1,820 Hz to 115 Hz, where the stages' memory, held as
/// the corner fell, played the glide 0.4 dB louder than every setting on its way, its highest from 304 Hz to 4,819 Hz
/// and its lowest from 136 Hz to 2,148 Hz in the host's shortest blocks, where the corner rises. And far moves down
/// under 62 and 67 stages in 4,096-frame blocks, whose glide runs on for most of a second: the lowest frequency from
/// 792 Hz to 50 Hz under an inverted feedback and the highest from 3,520 Hz to 222 Hz, where a glide at half a sample
/// a sample swelled the stages' memory and beat the lowered tone against the dry signal, 0.377 and 0.465 loud against
/// 0.340 and 0.449; the lowest from 1,820 Hz to 115 Hz in the host's shortest blocks, 0.374 against 0.356; and far
/// moves up, from 136 Hz to 2,148 Hz and from 79 Hz to 1,252 Hz, whose rising pitch stepped 0.0091 against 0.0071 and
/// 0.020 against 0.015. And far moves under a saturation of 66 % to 83 % and a loud feedback, most of it inverted,
/// where a glide of the ends moved the stages' corners under a loop that took up what the moving corners added: the
/// highest frequency from 1,120 Hz to 70.7 Hz, 0.2597 loud against 0.2386 within the first 10 ms of the glide, and from
/// 2,934 Hz to 185 Hz, 0.4895 against 0.4623; the lowest from 60.6 Hz to 961 Hz, 0.3917 against 0.3486, and from 136 Hz
/// to 2,153 Hz, 0.4613 against 0.3964, and with it the highest from 2,284 Hz to 144 Hz, 0.4342 against 0.3990.
const Case kSweepEndCases[] = {
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 512}, 2, 1},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 512}, 6, 1},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 512}, 6, 2},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 8, 1},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 4096}, 2, 1},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 4096}, 8, 2},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 6, 1},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 512}, 8, 1},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 4096}, 7, 1},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 512}, 96, 2},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 512}, 111, 2},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 512}, 120, 1},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 512}, 124, 1},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 512}, 124, 2},
};

INSTANTIATE_TEST_SUITE_P(SweepEnds, RandomSettingsMoves, testing::ValuesIn(kSweepEndCases), NameOfCase);

/// The phaser's moves of its LFO's shape alone under a loud feedback through slow stages, in the host's shortest
/// blocks: the step sequencer's share of the shape from 39.3 % to 79.3 % (seed 125), 0.3297 loud against 0.3231; under
/// the settings of seed 138, the step sequencer's share from 60.8 % to 20.8 %, 0.2903 against 0.2700, its fifth value
/// from 91.2 % to 11.2 %, 0.3004 against 0.2713, the shape's phase from 46.5 % to -33.5 %, 0.3006 against 0.2744, its
/// full skew from -78.2 % to 1.8 %, 0.3121 against 0.2704, and its halving from -46.8 % to 33.2 %, 0.2867 against
/// 0.2685; and the shape's second harmonic level from -90.2 % to -10.2 % under an LFO synchronised to 1 / 64 triplets
/// (seed 212), 0.2960 against 0.2640. Swept through the joined shape over a second, the stages met what went round
/// their loop under the old shape, some 5,500 samples a round in 212. Each chain now plays on under the old shape while
/// a memory settles under the new one, and then fades into it: 0.3213 (125, no louder than the old setting plays),
/// 0.2559, 0.2407, 0.2407, 0.2520 and 0.2627 against 0.2675 (138), and 0.2580 (212, no louder than the old setting
/// plays).
const Case kShapesUnderSlowLoops[] = {
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 125, -1, -1.0, false, "Shape - Step sequencer"},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 138, -1, -1.0, false, "Shape - Step sequencer"},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 138, -1, -1.0, false, "Shape - Step sequencer - Value 5"},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 138, -1, -1.0, false, "Shape - Transformations - Phase"},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 138, -1, -1.0, false, "Shape - Transformations - Full skew"},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 138, -1, -1.0, false, "Shape - Transformations - Halve"},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 212, -1, -1.0, false, "Shape - Shape harmonics - Level 2"},
};

INSTANTIATE_TEST_SUITE_P(ShapesUnderSlowLoops, RandomSettingsMoves, testing::ValuesIn(kShapesUnderSlowLoops),
                         NameOfCase);

/// The phaser's moves of its LFO's shape alone under a feedback that hardly feeds back, whose echoes fall by 40 dB
/// within a round, through 54 stages between 37 Hz and 127 Hz (seed 320): the chains lagged as under a loop that
/// rings, playing on under the old shape while a memory settled from rest over the 0.29 s that the echoes take, which
/// stages as slow as these do not pass on in that time, and then faded into that memory: the step sequencer's share
/// from 73 % to 33 %, 0.3093 loud against 0.3011 through VST 3 in 32-frame blocks and 0.3095 at 192 kHz; the shape's
/// first harmonic level from 14.3 % to -65.7 %, 0.3080 against 0.3000 through VST 3 in 32-frame blocks, 0.3067 at
/// 22.05 kHz, 0.3071 at 96 kHz in 512-frame blocks and 0.3082 at 192 kHz; and the step sequencer's second value from
/// -60.4 % to 19.6 %, 0.3047 against 0.2978 at 96 kHz in 512-frame blocks and 0.3042 at 192 kHz. The shapes join
/// there now, as without a feedback: 0.2849 to 0.2851 in all eight.
const Case kShapesUnderFaintLoops[] = {
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 320, -1, -1.0, false, "Shape - Step sequencer"},
    {&kYelvaroTraits, {host::Format::Vst3, 192000.0, 32}, 320, -1, -1.0, false, "Shape - Step sequencer"},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 320, -1, -1.0, false, "Shape - Shape harmonics - Level 1"},
    {&kYelvaroTraits, {host::Format::Vst2, 22050.0, 512}, 320, -1, -1.0, false, "Shape - Shape harmonics - Level 1"},
    {&kYelvaroTraits, {host::Format::Vst2, 96000.0, 512}, 320, -1, -1.0, false, "Shape - Shape harmonics - Level 1"},
    {&kYelvaroTraits, {host::Format::Vst3, 192000.0, 32}, 320, -1, -1.0, false, "Shape - Shape harmonics - Level 1"},
    {&kYelvaroTraits, {host::Format::Vst2, 96000.0, 512}, 320, -1, -1.0, false, "Shape - Step sequencer - Value 2"},
    {&kYelvaroTraits, {host::Format::Vst3, 192000.0, 32}, 320, -1, -1.0, false, "Shape - Step sequencer - Value 2"},
};

INSTANTIATE_TEST_SUITE_P(ShapesUnderFaintLoops, RandomSettingsMoves, testing::ValuesIn(kShapesUnderFaintLoops),
                         NameOfCase);

/// The phaser's lowest frequency moved far down from high in its range, from 18.4 kHz to 1,158 Hz below a highest of
/// 5.49 kHz, under one stage and a feedback of 0.30, at 192 kHz in 32-frame blocks (seed 351): the ends glided at
/// the fastest that the chain's delay may move, which at a corner that high moved the stage's coefficient by 0.008 a
/// sample, and what passed through the stage stepped with it, 0.00159 against 0.00102 on the glide's first sample. The
/// coefficient now moves by no more than its range in 5 ms: 0.00073 against 0.00067.
const Case kHighCornerGlides[] = {
    {&kYelvaroTraits, {host::Format::Vst3, 192000.0, 32}, 351, -1, -1.0, false, "Min frequency"},
};

INSTANTIATE_TEST_SUITE_P(HighCornerGlides, RandomSettingsMoves, testing::ValuesIn(kHighCornerGlides), NameOfCase);

/// The phaser's step sequencer's shape of a step, a choice, moved alone from "1/4th up" to "Wobble 4" under a loud
/// feedback: the sixth step's under 94 stages from 28.8 Hz to 3,658 Hz on an LFO that runs a cycle in 77 s (seed 198),
/// the second's under 47 stages (seed 199). Taken at once beside the twin's fade, the new shape moved every stage's
/// corner at once, and the stages rang on from what the old shape's corners left in them, 0.3251 loud against 0.2380
/// in blocks of 32 and 512 frames (seed 198) and 0.3977 against 0.3862 in blocks of 32 (seed 199). Where the chains
/// take up at once what they would hold under the new shape, 0.2110 in blocks of 512; where that would outlast the
/// host's block and the shape alone moves, it joins as it does in any other block, 0.2358 and 0.3592 in blocks of 32.
const Case kShapeStepsAlone[] = {
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 198, -1, -1.0, false, "Shape - Step sequencer - Shape 6"},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 512}, 198, -1, -1.0, false, "Shape - Step sequencer - Shape 6"},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 199, -1, -1.0, false, "Shape - Step sequencer - Shape 2"},
    // The flanger's step shapes moved alone under a loop that feeds back: taken at once beside the twin's fade, the
    // new shape jumped every read of the swept line, and the loop carried the jump round again, to come back where
    // the fade had all but passed into the effect. Through VST 3 in 32-frame blocks under -93.7 % (seed 223) the
    // sixth step stepped 0.0448 against 0.0126, under 27.3 % (203) the second, fourth and fifth 0.0151, 0.0220 and
    // 0.0204 against 0.0102, 0.0126 and 0.0153, and under 59.5 % (137) the sixth and seventh 0.00339 and 0.00355
    // against 0.00132 and 0.00117; at 96 kHz the sixth step of seed 171 (96.0 %) 0.170 against 0.0527, and in
    // 512-frame blocks 0.0545 against 0.0284. Joined as in any other block: 0.00579, 0.00410, 0.000936, 0.00976 and
    // 0.0231, each within the settings' own steps.
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 223, -1, -1.0, false, "Shape - Step sequencer - Shape 6"},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 203, -1, -1.0, false, "Shape - Step sequencer - Shape 2"},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 203, -1, -1.0, false, "Shape - Step sequencer - Shape 4"},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 203, -1, -1.0, false, "Shape - Step sequencer - Shape 5"},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 137, -1, -1.0, false, "Shape - Step sequencer - Shape 6"},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 137, -1, -1.0, false, "Shape - Step sequencer - Shape 7"},
    {&kSperrowTraits, {host::Format::Vst2, 96000.0, 32}, 171, -1, -1.0, false, "Shape - Step sequencer - Shape 6"},
    {&kSperrowTraits, {host::Format::Vst2, 96000.0, 32}, 223, -1, -1.0, false, "Shape - Step sequencer - Shape 6"},
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 512}, 171, -1, -1.0, false, "Shape - Step sequencer - Shape 6"},
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 512}, 223, -1, -1.0, false, "Shape - Step sequencer - Shape 6"},
};

INSTANTIATE_TEST_SUITE_P(ShapeStepsAlone, RandomSettingsMoves, testing::ValuesIn(kShapeStepsAlone), NameOfCase);

/// The same far moves of the sweep's ends at 96 kHz and 192 kHz in the host's shortest blocks, and others at 44.1 kHz
/// in them under 75 and 91 stages (seeds 139 and 154): there the replay of what a chain heard at the new ends would
/// outlast what the block leaves time for, and the ends glided under the ringing loop, 0.2611 and 0.2616 loud against
/// 0.2368 and 0.2374 (seed 96), 0.4916 and 0.4909 against 0.4606 and 0.4599 (seed 111), 0.3860 and 0.3836 against
/// 0.3491 and 0.3493 (seed 120), 0.4604 and 0.4600 against 0.3969 and 0.3970, 0.4341 and 0.4340 against 0.3994 and
/// 0.3996 (seed 124); the lowest frequency from 102 Hz to 1,613 Hz, 0.3029 against 0.2917, and the highest from
/// 18 kHz to 1,133 Hz, 0.5347 against 0.5102. Each chain now plays on at the old ends while a memory settles at the new
/// ones over the blocks after, and then fades into it: 0.2368, 0.4604, 0.3472, 0.3705 and 0.3705 at 96 kHz, 0.2374,
/// 0.4596, 0.3472, 0.3707 and 0.3707 at 192 kHz, 0.2272 and 0.4208, none beyond the settings held at either end.
std::vector<Case> SweepEndLags()
{
    struct EndMove
    {
        unsigned seed;
        int parameter;
    };
    constexpr EndMove kMoves[] = {{96, 2}, {111, 2}, {120, 1}, {124, 1}, {124, 2}};
    std::vector<Case> cases;
    for (const double rate : {96000.0, 192000.0})
    {
        for (const EndMove& move : kMoves)
            cases.push_back({&kYelvaroTraits, {host::Format::Vst3, rate, 32}, move.seed, move.parameter});
    }
    cases.push_back({&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 139, 1});
    cases.push_back({&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 154, 2});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SweepEndLags, RandomSettingsMoves, testing::ValuesIn(SweepEndLags()), NameOfCase);

/// The phaser's count of stages lowered from 79 to 39 under an inverted feedback of -1.34 dB near 800 Hz (seed 115):
/// the 39 that stayed kept what they held as the first of 79, which the feedback had taken from the 79th, and rang
/// beside the twin's fade, stepping 0.0324 against 0.0161. And raised from 4 to 44 and from 47 to 87 under an LFO
/// synchronised to the song (seeds 117 and 124), whose phase is known only where the next block begins: the new stages
/// took up what they would hold at the corners of the phase before it, 0.5679 and 0.4499 loud against 0.5265 and
/// 0.4178. And raised from 32 to 72 near 57 Hz to 202 Hz under a feedback of -32.4 dB (seed 156): the new stages took
/// up a replay from rest over the last tenth of a second, far shorter than such slow stages take to pass on what they
/// hear, and rang on with its start, in the host's shortest blocks, where the new count settles over a lag, 0.7584
/// loud against 0.6814 at 44.1 kHz, 0.7580 against 0.6815 at 96 kHz and 0.7581 against 0.6816 at 192 kHz, and in
/// 512-frame blocks, where it is taken at once, 0.7584 against 0.6814 at 44.1 kHz in both interfaces and 0.7551
/// against 0.6815 at 96 kHz. Settled from all that the chain kept, 0.6737, 0.6738 and 0.6738, and 0.6737, 0.6737 and
/// 0.6738; where that replay would outlast the block, the count grows over a lag. And lowered in the host's shortest
/// blocks, from 80 to 40 (seed 187) and from 75 to 35 (seed 231), where a replay of what the shorter chain would hold
/// outlasts the block: the stages that stayed kept what they held as the first of the longer chain, which the
/// feedback took from its last, and rang beside the twin's fade, 0.6960 loud against 0.6763 and stepping 0.01808
/// against 0.00833. Shrunk over a lag, while the twin plays the old settings alone until the lag has faded into what
/// settled for it, 0.6320 and a step of 0.00581.
const Case kStageCountCases[] = {
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 512}, 115, 5},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 512}, 117, 5},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 512}, 124, 5},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 156, 5},
    {&kYelvaroTraits, {host::Format::Vst3, 96000.0, 32}, 156, 5},
    {&kYelvaroTraits, {host::Format::Vst3, 192000.0, 32}, 156, 5},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 512}, 156, 5},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 512}, 156, 5},
    {&kYelvaroTraits, {host::Format::Vst2, 96000.0, 512}, 156, 5},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 187, 5},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 231, 5},
};

INSTANTIATE_TEST_SUITE_P(StageCounts, RandomSettingsMoves, testing::ValuesIn(kStageCountCases), NameOfCase);

/// The phaser's LFO under the defaults turned 80 % of a cycle later (host parameter 395, the shape's transformed
/// phase): joined into the new shape, the mix of the two sines swung short of both, so that the sweep turned at 487 Hz
/// rather than 400 Hz, at a resonance of the stages on the tone, and dwelt there, 0.268 loud against 0.250. In blocks
/// of 4,096 frames the glide starts a join at each of its 128 pieces, and each took the mix's narrower swing for the
/// one it came from, so that the swing kept to shrank from 0.894 to 0.77 either way: 0.273 against 0.250. Under other
/// settings (seed 2, synchronised to 64 triplets, so slow that the LFO stands near one phase for the whole join) the
/// shape halved less (398) pushed the sweep, widened as a whole, beyond where either shape stands: 0.425 against
/// 0.350. The shape's full skew (397) joined over 44,100 samples at 96 kHz, half a second, passed faster from the old
/// shape into the new one than at 44.1 kHz: 0.342 against 0.315, and steps of 0.0247 against 0.0202 (seed 14). The
/// shape's phase and full skew moved under seed 2 in blocks of 512 and 32 frames play 0.332 and 0.322, as loud as a
/// setting held 0.6 % and 0.2 % of the way along them, 0.326 and 0.324, which the grids of the way miss.
const Case kShapeJoinCases[] = {
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 512}, 0, 395},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 0, 395},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 4096}, 0, 395},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 4096}, 2, 398},
    {&kYelvaroTraits, {host::Format::Vst2, 96000.0, 512}, 2, 397},
    {&kYelvaroTraits, {host::Format::Vst2, 96000.0, 512}, 14, 397},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 512}, 2, 395},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 2, 397},
    // The shape halved less, from -19.4 % to 60.6 %, under settings whose LFO runs a cycle in 48 s (seed 23): the
    // settings held from the start stand all but still on their sweep, while a join over one second moved the stages'
    // corner faster than any of them sweeps, 0.5379 loud against 0.5189; joined over the LFO's cycle, 0.5188.
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 4096}, 23, 398},
    // The flanger's shape harmonic levels 5 and 7 moved under 93.8 % feedback over a range of 9.1 ms (seed 19), whose
    // LFO runs a cycle in 1.86 s: joined over one second, the loop rang louder than the settings on the way, 0.3252 and
    // 0.3211 against 0.3181 and 0.3098; joined over the LFO's cycle, 0.2979 and 0.2950.
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 4096}, 19, -1, -1.0, false, "Shape - Shape harmonics - Level 5"},
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 4096}, 19, -1, -1.0, false, "Shape - Shape harmonics - Level 7"},
    // The flanger's shape moved under an LFO of 42.7 Hz and -98.3 % feedback (seed 162), which rings the loop at a few
    // kilohertz wherever its read passes a resonance: the first and second harmonic levels and the fifth phase step
    // 0.0854, 0.0739 and 0.0676 through VST 3 in 32-frame blocks, where the coarse places of the way step 0.0563,
    // 0.0573 and 0.0504 at most and the fine grid's 0.0853, 0.0658 and 0.0611; and the second harmonic's phase under
    // -96.7 % feedback (seed 134) 0.299 in 512-frame blocks, where the coarse places step 0.244 and the fine grid's
    // 0.295.
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 162, -1, -1.0, false, "Shape - Shape harmonics - Level 1"},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 162, -1, -1.0, false, "Shape - Shape harmonics - Level 2"},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 162, -1, -1.0, false, "Shape - Shape harmonics - Phase 5"},
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 512}, 134, -1, -1.0, false, "Shape - Shape harmonics - Phase 2"},
};

INSTANTIATE_TEST_SUITE_P(JoinedShapes, RandomSettingsMoves, testing::ValuesIn(kShapeJoinCases), NameOfCase);

/// The flanger's feedback raised from -11.5 % to 68.5 % round reads 106 and 88 samples back on an LFO that all but
/// stands (seed 226): glided straight over the echoes' fall at the sweep's mean round of 73 samples, the loop lagged
/// behind the level that each feedback on the way holds and passed it, 0.2336 loud against 0.2271 through VST 3 in
/// 32-frame blocks and 0.2351 against 0.2281 at 96 kHz. Glided by the loop's rounds, slowly where it feeds back the
/// most, 0.2301 and 0.2314; the feedback of seed 151, from 0.72 % to -79.3 % under a sweep of 1.53 Hz, then plays
/// 1.2106 against 1.2144 (1.2040 against 1.2078 at 96 kHz), where straight it played 1.2093 and 1.2021. Along the
/// rounds only at the ends of each piece of the host's block, and in a straight line between them, the loop lagged
/// behind the rise in longer blocks: from -6.3 % to 73.7 % (seed 285) through VST 2.4 in 512-frame blocks 0.2788
/// against 0.2696, 90 frames after its glide over 1,025 ended, and 0.2713 against 0.2574 at 22.05 kHz, and seed 226
/// at 22.05 kHz 0.2299 against 0.2247. Along the rounds at every frame, 0.2738 against 0.2696 (as through VST 3 in
/// 32-frame blocks), 0.2591 against 0.2574 and 0.2275 against 0.2246.
const Case kFeedbackRises[] = {
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 226, -1, -1.0, false, "Feedback"},
    {&kSperrowTraits, {host::Format::Vst2, 96000.0, 32}, 226, -1, -1.0, false, "Feedback"},
    {&kSperrowTraits, {host::Format::Vst2, 22050.0, 512}, 226, -1, -1.0, false, "Feedback"},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 151, -1, -1.0, false, "Feedback"},
    {&kSperrowTraits, {host::Format::Vst2, 96000.0, 32}, 151, -1, -1.0, false, "Feedback"},
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 512}, 285, -1, -1.0, false, "Feedback"},
    {&kSperrowTraits, {host::Format::Vst2, 22050.0, 512}, 285, -1, -1.0, false, "Feedback"},
};

INSTANTIATE_TEST_SUITE_P(FeedbackRises, RandomSettingsMoves, testing::ValuesIn(kFeedbackRises), NameOfCase);

/// The flanger's range moved under feedback, which glides at a hundredth of a sample a sample: glided within one loop,
/// the loop's echoes came round each time at another delay. From 6.0 to 1.4 ms under 88.3 % feedback, an LFO of
/// 0.025 Hz and a band of 81 to 211 Hz (seed 287) it played 0.3845 loud against 0.3148 through VST 3 in 32-frame blocks
/// and VST 2.4 in 512-frame ones, and 0.3798 against 0.3145 at 96 kHz; from 9.3 to 3.2 ms (seed 244) 0.2356 and 0.2383
/// against 0.2287; from 0.35 to 3.4 ms (seed 309) 0.3570 against 0.3485; from 3.7 to 0.44 ms (seed 331) 0.0576
/// against 0.0530; at 22.05 kHz from 2.2 to 7.6 ms (seed 46) 0.1366 against 0.1327. Faded from the loop heard at the
/// old depth into one whose sweep glides to the new one: 0.3138 against 0.3148 (0.3034 against 0.3145 at 96 kHz),
/// 0.2137 against 0.2271, 0.3272 against 0.3367, 0.0399 against 0.0461 and 0.1167 against 0.1318. In the tape modes,
/// whose dry delay followed the gliding depth a fade behind and, in 4,096-frame blocks, one block at a time, through
/// VST 2.4 in such blocks from 0.058 to 2.3 ms (seed 150) 0.1447 against 0.0970 and from 0.30 to 3.3 ms (seed 303)
/// 0.1111 against 0.0767; following it in short fades, 0.0970 against 0.0970 and 0.0760 against 0.0767.
const Case kRangeLoopFades[] = {
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 287, -1, -1.0, false, "Range"},
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 512}, 287, -1, -1.0, false, "Range"},
    {&kSperrowTraits, {host::Format::Vst2, 96000.0, 32}, 287, -1, -1.0, false, "Range"},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 244, -1, -1.0, false, "Range"},
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 512}, 244, -1, -1.0, false, "Range"},
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 512}, 309, -1, -1.0, false, "Range"},
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 512}, 331, -1, -1.0, false, "Range"},
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 4096}, 150, -1, -1.0, false, "Range"},
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 4096}, 303, -1, -1.0, false, "Range"},
    {&kSperrowTraits, {host::Format::Vst2, 22050.0, 512}, 46, -1, -1.0, false, "Range"},
};

INSTANTIATE_TEST_SUITE_P(RangeLoopFades, RandomSettingsMoves, testing::ValuesIn(kRangeLoopFades), NameOfCase);

/// The frequency shifter's synchronised feedback delay made 64 times longer, from 1 / 4 to 16 and from 1 / 2 to 32,
/// while echoes are under way: stretched onto the new length, what the line held played 64 times slower, 0.31 loud
/// against 0.26 at 96 kHz.
const Case kLongerDelays[] = {
    {&kPirrowenTraits, {host::Format::Vst2, 96000.0, 512}, 6, 8},
    {&kPirrowenTraits, {host::Format::Vst3, 44100.0, 32}, 6, 8},
    {&kPirrowenTraits, {host::Format::Vst2, 44100.0, 512}, 7, 8},
};

INSTANTIATE_TEST_SUITE_P(LongerDelays, RandomSettingsMoves, testing::ValuesIn(kLongerDelays), NameOfCase);

/// The frequency shifter's loop changed under feedback within a round of it: the feedback raised from 49.2 % to 88.8 %
/// round a synchronised delay of 47 ms, whose echoes of the old level came back stronger beside the new ones, 0.0771
/// loud against 0.0729, and 0.0795 in 32-frame blocks; and the synchronised length moved from 8 to 1 / 8 under 47.8 %,
/// where the new delay fed back what the line held of the old loop before its own echoes had built up, 0.2342
/// against 0.2290.
const Case kLoopChanges[] = {
    {&kPirrowenTraits, {host::Format::Vst2, 44100.0, 512}, 115, 3},
    {&kPirrowenTraits, {host::Format::Vst3, 44100.0, 32}, 115, 3},
    {&kPirrowenTraits, {host::Format::Vst2, 44100.0, 512}, 98, 8},
    {&kPirrowenTraits, {host::Format::Vst3, 44100.0, 32}, 98, 8},
};

INSTANTIATE_TEST_SUITE_P(LoopChanges, RandomSettingsMoves, testing::ValuesIn(kLoopChanges), NameOfCase);

/// The frequency shifter's shift moved further within a host's block than its filter against aliasing can follow: a
/// high-pass that closes from nothing to 5,120 Hz under the tone, which the glide passed within the first few frames,
/// stepping 0.037 against a fade's 0.0082 in 32-frame blocks and 0.0029 against 0.0017 at 96 kHz; and the second
/// channel's shift taken across 0 by the width, from -243 Hz to 748 Hz, where the filter changes its type and started
/// anew, 0.094 against 0.058. And shifts that the filter follows, or that it does not filter, moved far under
/// feedback, whose glide shifted the echoes under way on at shifts where no setting held plays them: from -0.48 Hz to
/// 4,452 Hz under 59 % over 5.2 ms, 0.430 against 0.320 in 512-frame blocks and 0.442 in 4,096; from 9,025 Hz to
/// 46 Hz under 44 % over 3.1 ms, 0.0153 against 0.0119; and from -7,259 Hz to -9.6 Hz under 28 % over 599 ms, 0.226
/// loud against 0.215 at 96 kHz.
const Case kFarShifts[] = {
    {&kPirrowenTraits, {host::Format::Vst3, 44100.0, 32}, 0, 1},
    {&kPirrowenTraits, {host::Format::Vst2, 96000.0, 512}, 0, 1},
    {&kPirrowenTraits, {host::Format::Vst2, 96000.0, 512}, 4, 2},
    {&kPirrowenTraits, {host::Format::Vst2, 44100.0, 512}, 14, 1},
    {&kPirrowenTraits, {host::Format::Vst2, 44100.0, 4096}, 14, 1},
    {&kPirrowenTraits, {host::Format::Vst2, 44100.0, 4096}, 28, 1},
    {&kPirrowenTraits, {host::Format::Vst2, 96000.0, 512}, 10, 1},
};

INSTANTIATE_TEST_SUITE_P(FarShifts, RandomSettingsMoves, testing::ValuesIn(kFarShifts), NameOfCase);

/// The frequency shifter's shape moved under 40.7 % feedback round a synchronised delay of a third of a second:
/// "Shape harmonics - Level 1" from -77.2 % to 2.8 % at 192 kHz in 32-frame blocks. Joined over 44,100 samples, the
/// new shape met the echoes of the old one far along its way, where no shape on the way plays them so, 0.2263 loud
/// against 0.2212 through VST 2.4 and VST 3 alike; joined over as long as the echoes take to fall, 0.2160.
const Case kShapesUnderFeedback[] = {
    {&kPirrowenTraits, {host::Format::Vst2, 192000.0, 32}, 7, 397},
    {&kPirrowenTraits, {host::Format::Vst3, 192000.0, 32}, 7, 397},
};

INSTANTIATE_TEST_SUITE_P(ShapesUnderFeedback, RandomSettingsMoves, testing::ValuesIn(kShapesUnderFeedback), NameOfCase);

/// The flanger's corners and pre-delay moved under feedback, which turn the phase of what the loop is fed at the tone
/// while its echoes of the old feed ring on: the low-pass from 875 Hz to 55.2 Hz under 70.8 % feedback round 6.8 ms
/// (seed 130), from 41.0 Hz to 649 Hz (182), from 20.2 Hz to 320 Hz (183) and from 34.0 Hz to 539 Hz (225), the
/// high-pass from 919 Hz to 58.0 Hz (187), and the pre-delay from 7.5 ms to 15 ms under -52 % (167), from 19 ms to
/// 11 ms under 96 % (171) and from 3.5 ms to 12 ms (130). Glided over 0.1 s, or faded over 20 ms, within the one loop
/// they played 0.3241, 0.0993, 0.3166, 0.2949, 0.4630, 0.1500, 1.4709 and, in 512-frame blocks, 0.3125 loud against
/// 0.2927, 0.0903, 0.3091, 0.2876, 0.4526, 0.1270, 1.3754 and 0.2927, and glides or fades twice as long moved the
/// excess to other settings. Faded from the loop heard into one at the new setting over 0.2 s at least, they play
/// 0.2927, 0.0825, 0.3068, 0.2641, 0.3330, 0.1270, 1.3527 and 0.2943, and the pre-delay from 14 ms to 5.9 ms (223),
/// 0.4257 against 0.4134 at 96 kHz, 0.4196.
const Case kLoopFades[] = {
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 130, -1, -1.0, false, "Max frequency"},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 182, -1, -1.0, false, "Max frequency"},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 183, -1, -1.0, false, "Max frequency"},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 225, -1, -1.0, false, "Max frequency"},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 187, -1, -1.0, false, "Min frequency"},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 167, -1, -1.0, false, "Delay"},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, 171, -1, -1.0, false, "Delay"},
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 512}, 130, -1, -1.0, false, "Delay"},
    {&kSperrowTraits, {host::Format::Vst2, 96000.0, 32}, 223, -1, -1.0, false, "Delay"},
};

INSTANTIATE_TEST_SUITE_P(LoopFades, RandomSettingsMoves, testing::ValuesIn(kLoopFades), NameOfCase);

/// Under a transport that plays, where a synchronised LFO stands at the song's phase, every instance at one length and
/// phase of the synchronisation at the same place of its sweep: that phase moved by 144 degrees, which glided the LFO
/// there within a tenth of a second, as fast as 4 Hz beside a sweep of 0.01 Hz, 0.526 loud against 0.355 and steps of
/// 0.0175 against 0.0050 for the phaser; and a new length, after which the flanger's loop at 96.6 % feedback
/// circulated the jump of its read to the song's phase long after the twin's fade, steps of 0.0099 against 0.0036. In
/// every product that synchronises its LFO.
constexpr HostFormat kSongFormats[] = {
    {host::Format::Vst2, 44100.0, 4096}, {host::Format::Vst2, 44100.0, 512}, {host::Format::Vst3, 44100.0, 32}};

struct SongMove
{
    const YProductTraits* product;
    unsigned seed; ///< one under which synchronisation is on
    std::string_view name;
};

constexpr SongMove kSongMoves[] = {
    {&kYelvaroTraits, 2, "Synchronization - Phase"}, {&kYelvaroTraits, 2, "Synchronization - Length"},
    {&kSperrowTraits, 1, "Synchronization - Phase"}, {&kSperrowTraits, 1, "Synchronization - Length"},
    {&kKestlinTraits, 2, "Synchronization - Phase"}, {&kKestlinTraits, 3, "Synchronization - Length"},
    {&kCorvashTraits, 1, "Synchronization - Phase"}, {&kCorvashTraits, 3, "Synchronization - Length"},
    {&kWendrixTraits, 2, "Synchronization - Phase"}, {&kWendrixTraits, 4, "Synchronization - Length"},
};

/// And where no transport plays, so that the LFO goes on from where it stood at its new speed: the phaser's length from
/// 64 triplets to whole ones, whose sweep then comes onto a steep part 4,215 frames after the move, where it steps
/// 0.0215, as the new length taken at once there does (0.0224) and one held from the start with its LFO standing where
/// the move left it (0.0230), against the 0.0134 to 0.0144 of settings held from the start, which never stand there.
/// And from 128 to 2 under a saturation of 66 % and an inverted feedback of -0.46, where the chains' memory of the slow
/// sweep, swept 64 times as fast under the ringing loop beside the twin's fade, played 0.4531 loud against 0.4277 and
/// stepped 0.00797 against 0.00685, in 512-frame blocks as in 32-frame ones, where the replay outlasts the block.
const Case kStoppedSongCases[] = {
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 512}, 2, -1, -1.0, false, "Synchronization - Length"},
    {&kYelvaroTraits, {host::Format::Vst2, 96000.0, 512}, 2, -1, -1.0, false, "Synchronization - Length"},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 4096}, 2, -1, -1.0, false, "Synchronization - Length"},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 512}, 124, -1, -1.0, false, "Synchronization - Length"},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 124, -1, -1.0, false, "Synchronization - Length"},
};

std::vector<Case> SongCases()
{
    std::vector<Case> cases;
    for (const SongMove& move : kSongMoves)
    {
        for (const HostFormat& host : kSongFormats)
            cases.push_back({move.product, host, move.seed, -1, -1.0, true, move.name});
    }
    cases.insert(cases.end(), std::begin(kStoppedSongCases), std::end(kStoppedSongCases));
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SongPhases, RandomSettingsMoves, testing::ValuesIn(SongCases()), NameOfCase);

/// The phaser's shape mode from Squared to Linear and to Logarithmic, where the sweep stands near the tone at 62
/// stages: the stages rang from the corners that the old mode left them at, 0.393 and 0.479 loud against 0.340 and
/// 0.315.
const Case kShapeModes[] = {
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 4096}, 2, -1, -1.0, false, "Shape mode"},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 512}, 2, -1, -1.0, false, "Shape mode"},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 2, -1, -1.0, false, "Shape mode"},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 512}, 2, -1, 1.0, false, "Shape mode"},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, 4, -1, 0.0, false, "Shape mode"},
    // In the host's shortest blocks at 96 kHz and 192 kHz, where each chain plays on in the old mode while what it
    // heard settles for the new one over 18 and 72 blocks, and then fades into it: 0.3036 and 0.3151 loud against
    // 0.3149 and 0.3151.
    {&kYelvaroTraits, {host::Format::Vst3, 96000.0, 32}, 2, -1, -1.0, false, "Shape mode"},
    {&kYelvaroTraits, {host::Format::Vst3, 192000.0, 32}, 2, -1, -1.0, false, "Shape mode"},
};

INSTANTIATE_TEST_SUITE_P(ShapeModes, RandomSettingsMoves, testing::ValuesIn(kShapeModes), NameOfCase);

/// The phaser's shape mode from squared to linear under loops that ring for longer than a fifth of a second, in every
/// format: seed 10 plays 0.443 loud against 0.443 (0.514 against 0.514 in 4,096-frame blocks), seed 13 0.277 against
/// 0.279, seed 15 0.269 against 0.282. Where each chain replayed only a fifth of a second of what it heard, the fade
/// went into a chain that left out the echoes of all before: 0.4796 against 0.4434, and 0.334 against 0.282.
std::vector<Case> LongLoopShapeModes()
{
    constexpr HostFormat kFormats[] = {{host::Format::Vst2, 44100.0, 512},
                                       {host::Format::Vst3, 44100.0, 32},
                                       {host::Format::Vst2, 96000.0, 512},
                                       {host::Format::Vst2, 44100.0, 4096},
                                       {host::Format::Vst3, 44100.0, 512}};
    std::vector<Case> cases;
    for (const unsigned seed : {10U, 13U, 15U})
    {
        for (const HostFormat& format : kFormats)
            cases.push_back({&kYelvaroTraits, format, seed, -1, -1.0, false, "Shape mode"});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(LongLoopShapeModes, RandomSettingsMoves, testing::ValuesIn(LongLoopShapeModes()), NameOfCase);

/// The phaser's third and seventh harmonic levels from 0 to -80 % under the defaults, and its shape from rectangle and
/// saw to sine and harmonics in 4,096-frame blocks (seed 9), where the shape's way turns the sweep at a resonance of
/// the stages on the tone that neither end nor the three settings between reach: 0.258, 0.269 and 0.458 loud against
/// 0.250, 0.250 and 0.449 from those, and within what the finer grid of settings on the way plays.
const Case kLoudestOnTheWay[] = {
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 512}, 0, -1, -1.0, false, "Shape - Shape harmonics - Level 3"},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 512}, 0, -1, -1.0, false, "Shape - Shape harmonics - Level 7"},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 4096}, 9, -1, -1.0, false, "Shape - Shape"},
};

INSTANTIATE_TEST_SUITE_P(LoudestOnTheWay, RandomSettingsMoves, testing::ValuesIn(kLoudestOnTheWay), NameOfCase);

/// The utility's detectors keeping the level of a channel that a move lowers: Panorama under an RMS hold of 712 ms and
/// a release of 12 ms, a hold of 3.9 ms, and a release of 933 ms, with the coder adding the two channels, played up to
/// 7.8 % louder than any setting on the way held from the start (5.42 against 5.03). And "Delay - Milliseconds" moved
/// longer under the envelope, 0.010 -> 347 ms under a release of 245 ms, and 155 ms -> 3,214 ms at 96 kHz under an
/// attack of 539 ms and a release of 220 ms: the line stretches what it held onto the new length, 16,154 samples onto
/// 309,759 in the second, and plays the tone at 5.2 Hz for three seconds, whose peaks the envelope follows far closer
/// than those of a tone of 100 Hz (0.2375 against 0.2199, and 0.3294 against 0.1994 and 0.0783 at the old setting),
/// which no setting held from the start plays. Each plays no louder than its new setting taken at once after the same
/// history, whose line takes the new length in one stretch: 0.2375 and 0.3294.
const Case kDetectorMemoryCases[] = {
    {&kOrvanelTraits, {host::Format::Vst2, 44100.0, 512}, 14, 2},
    {&kOrvanelTraits, {host::Format::Vst3, 44100.0, 32}, 15, 2},
    {&kOrvanelTraits, {host::Format::Vst3, 44100.0, 32}, 26, 2},
    {&kOrvanelTraits, {host::Format::Vst2, 96000.0, 512}, 25, 11},
    {&kOrvanelTraits, {host::Format::Vst2, 96000.0, 512}, 50, 11},
    // The Volume, -14.1 -> -3.0 dB, and the Gain, -5.5 -> +13.7 dB, in front of the envelope at an attack of 0 ms and
    // a release of 46 ms, with the right channel inverted and the coder taking the difference of the two: each
    // channel's envelope takes the new level at the crest of its own half of the tone's cycle, half a cycle after the
    // other's, and the difference swings that long, 0.2380 loud against 0.0783 at the new setting. Taken at once at
    // the first sample of the host's block it swings to 0.1640, and 24 samples later in the tone's cycle, within the
    // block that the glide spans, to 0.2383.
    {&kOrvanelTraits, {host::Format::Vst3, 44100.0, 32}, 136, 0},
    {&kOrvanelTraits, {host::Format::Vst3, 44100.0, 32}, 136, 1},
    {&kOrvanelTraits, {host::Format::Vst2, 96000.0, 512}, 136, 1},
    // Under those settings, "Delay - Samples" 6,244 -> 2,244 with 21 ms, whose running line faded from the old delay
    // to the new one over the host's block ahead of the envelopes: the fade mixed two places of the tone, which no
    // delay plays, and the envelopes whose difference the coder takes followed it, 0.02655 loud against 0.02574 in
    // 32-frame blocks and 0.0301 at 96 kHz. Faded after them, each delay heard through them on its own, it plays
    // 0.02585 and 0.02574.
    {&kOrvanelTraits, {host::Format::Vst3, 44100.0, 32}, 136, 10},
    {&kOrvanelTraits, {host::Format::Vst2, 96000.0, 512}, 136, 10},
    // "Delay - Milliseconds" 359 ms -> 4,870 ms with 2,634 samples at 22.05 kHz, under an envelope of 266 ms attack and
    // 1.4 ms release: the line, 10,556 samples, of which the first 316 still hold the first sample, stretches onto
    // 110,016, and the envelope follows the first half-cycle of the tone slowed to 9.6 Hz, 0.02644 loud against
    // 0.00936 at the old setting. The glide's sixteen stretches over the host's block read 120 samples further into the
    // line than the one stretch of the new length taken at once after the same history, whose half-cycle comes 1,557
    // frames later, as loud, 0.02644: within the frames heard it reaches 0.02495, and over as long again after them
    // 0.02791.
    {&kOrvanelTraits, {host::Format::Vst2, 22050.0, 512}, 331, 11},
};

INSTANTIATE_TEST_SUITE_P(DetectorMemories, RandomSettingsMoves, testing::ValuesIn(kDetectorMemoryCases), NameOfCase);

/// The oscillator's pitch moved at once (kPhaseFollowed): "Octaves" -2 -> 0 under seed 152 played
/// 0.03471 against 0.03374 held from the start at either setting, and exactly as loud as the move taken at once after
/// the same history; under seed 180 it stepped 0.2877 against 0.2373 from those held from the start and a fade between
/// them, at the edge of its wave, which falls elsewhere between two samples after the move, and exactly as much as the
/// move taken at once after the same history. And the ring modulator's "Oscillator 2 - Frequency" 29.6 Hz -> 469 Hz
/// under seed 219, which stepped 0.1395 against 0.1119, exactly as much as the move taken at once after the same
/// history.
const Case kPhaseFollowedCases[] = {
    {.product = &kBrindossTraits, .host = {host::Format::Vst3, 44100.0, 32}, .seed = 152, .name = "Octaves"},
    {.product = &kBrindossTraits, .host = {host::Format::Vst3, 44100.0, 32}, .seed = 180, .name = "Octaves"},
    {.product = &kTassebryTraits,
     .host = {host::Format::Vst2, 44100.0, 512},
     .seed = 219,
     .name = "Oscillator 2 - Frequency"},
};

INSTANTIATE_TEST_SUITE_P(PhaseFollowed, RandomSettingsMoves, testing::ValuesIn(kPhaseFollowedCases), NameOfCase);

/// The compressor's RMS length lengthened from "Peak" to 17 ms, whose running mean started from the power of the last
/// sample before the move, that of a zero crossing: the level fell and the gain swelled, 10.05 loud against 7.92. And
/// shortened, from 38 ms to 4.6 ms and from 34 ms to 3.2 ms, whose running mean started from the longer one's smooth
/// mean and swung past the lows of the tone's power while it settled, 0.1393 loud against 0.1357 and 0.2219 against
/// 0.2156 three milliseconds after the move, exactly as the shorter length taken at once after the same history; then
/// 0.13569 and 0.21575 with the new mean replayed over what the detectors heard last, and stepping 0.001915 against
/// 0.001913 and 0.003001 against 0.002998. The block after the move now fades from the detector at the longer length
/// into the one replayed at the shorter, attack and release included: 0.135684 and 0.215639 loud, stepping 0.001913
/// and 0.002998. A mean replayed at once stepped the output where attack and release let the level follow it, at 96 kHz
/// in 512-frame blocks: seed 344, 25 ms -> 1.1 ms, 0.006124 against 0.004934, now 0.004566 against 0.004694; seed 458
/// 0.001393 against 0.000882, now 0.000832 against 0.000851; seed 521 0.000926 against 0.000595, now 0.000570 against
/// 0.000580; seed 561, 68 ms -> 18 ms, 0.001243 against 0.000745, now 0.000742 against 0.000743, and at 192 kHz in
/// 32-frame blocks 0.000645 against 0.000405, now 0.000369 against 0.000372. And lengthened at 48 kHz in blocks of
/// 4,096, whose running mean started from the square of the level, which attack and release had smoothed from the
/// tone's magnitude at the shorter length, below the tone's mean power: seed 320, "Peak" -> 16 ms under an attack
/// of 5.1 ms and a release of 8.8 ms, 0.05337 loud against 0.05187, seed 328, 0.078 ms -> 18 ms under 48 ms and 0.94
/// ms, 0.009587 against 0.009088, seed 42, 1.7 ms -> 28 ms, 0.03544 against 0.03178, seed 162, "Peak" -> 17 ms, 8.446
/// against 7.923, seed 174, 1.2 ms -> 26 ms, 0.2946 against 0.2862, and seed 213, 1.5 ms -> 27 ms, 0.2452 against
/// 0.2360. Started where the longer mean would stand on what the detectors heard last, and faded into over the block
/// after the move, they play 0.05174 against 0.05174, 0.009053 against 0.009088, 0.03177 against 0.03178, 7.861
/// against 7.864, 0.2861 against 0.2862 and 0.2355 against 0.2355.
const Case kMeanLengths[] = {
    {.product = &kHaldeenTraits, .host = {host::Format::Vst3, 44100.0, 32}, .seed = 162, .name = "RMS length"},
    {.product = &kHaldeenTraits, .host = {host::Format::Vst3, 44100.0, 32}, .seed = 233, .name = "RMS length"},
    {.product = &kHaldeenTraits, .host = {host::Format::Vst3, 44100.0, 32}, .seed = 235, .name = "RMS length"},
    {.product = &kHaldeenTraits, .host = {host::Format::Vst3, 96000.0, 512}, .seed = 344, .name = "RMS length"},
    {.product = &kHaldeenTraits, .host = {host::Format::Vst3, 96000.0, 512}, .seed = 458, .name = "RMS length"},
    {.product = &kHaldeenTraits, .host = {host::Format::Vst3, 96000.0, 512}, .seed = 521, .name = "RMS length"},
    {.product = &kHaldeenTraits, .host = {host::Format::Vst3, 96000.0, 512}, .seed = 561, .name = "RMS length"},
    {.product = &kHaldeenTraits, .host = {host::Format::Vst3, 192000.0, 32}, .seed = 561, .name = "RMS length"},
    {.product = &kHaldeenTraits, .host = {host::Format::Vst2, 48000.0, 4096}, .seed = 320, .name = "RMS length"},
    {.product = &kHaldeenTraits, .host = {host::Format::Vst2, 48000.0, 4096}, .seed = 328, .name = "RMS length"},
    {.product = &kHaldeenTraits, .host = {host::Format::Vst2, 48000.0, 4096}, .seed = 42, .name = "RMS length"},
    {.product = &kHaldeenTraits, .host = {host::Format::Vst2, 48000.0, 4096}, .seed = 162, .name = "RMS length"},
    {.product = &kHaldeenTraits, .host = {host::Format::Vst2, 48000.0, 4096}, .seed = 174, .name = "RMS length"},
    {.product = &kHaldeenTraits, .host = {host::Format::Vst2, 48000.0, 4096}, .seed = 213, .name = "RMS length"},
};

INSTANTIATE_TEST_SUITE_P(MeanLengths, RandomSettingsMoves, testing::ValuesIn(kMeanLengths), NameOfCase);

/// A running delay under the utility's detectors shortened from some seconds, whose line still holds what came in
/// before the tone, to a few hundred milliseconds, where the tone already plays: the fade brings the tone in over the
/// host's block, each delay heard through the detectors on its own. Its new length taken at once after the same history
/// squeezed what the line held and let the tone out only some 245 ms later, beyond what is heard, so that the
/// detectors' rise on the tone, which a delay of that length plays, bounded nothing: 32-frame blocks stepped 0.000148
/// against 6.2e-6 (4,264 -> 277 ms), 0.000790 against 4.3e-5 (4,537 -> 313 ms; 0.000177 in blocks of 512), 0.00107
/// against 0.00052 (2,957 -> 130 ms) and 0.000259 against 4.9e-6 (3,600 -> 197 ms). Taken at once, the line keeps its
/// newest samples now. And the DC blocker's quality ahead of them at 96 kHz, which glided over 16,000 samples and more
/// through poles at which the stages held what they took in at the old ones, swinging the signal where no quality's
/// settled stages take it: 67.8 % -> 27.8 % 0.000928 against 0.000681, 52.4 % -> 12.4 % 0.0435 against 0.0323. The
/// chains join now, the new one on stages settled at the new quality.
const Case kDetectorSteps[] = {
    {&kOrvanelTraits, {host::Format::Vst3, 44100.0, 32}, 64, -1, -1.0, false, "Delay - Milliseconds"},
    {&kOrvanelTraits, {host::Format::Vst2, 44100.0, 512}, 116, -1, -1.0, false, "Delay - Milliseconds"},
    {&kOrvanelTraits, {host::Format::Vst3, 44100.0, 32}, 116, -1, -1.0, false, "Delay - Milliseconds"},
    {&kOrvanelTraits, {host::Format::Vst3, 44100.0, 32}, 121, -1, -1.0, false, "Delay - Milliseconds"},
    {&kOrvanelTraits, {host::Format::Vst3, 44100.0, 32}, 152, -1, -1.0, false, "Delay - Milliseconds"},
    {&kOrvanelTraits, {host::Format::Vst2, 96000.0, 512}, 127, -1, -1.0, false, "DC blocker - Quality"},
    {&kOrvanelTraits, {host::Format::Vst2, 96000.0, 512}, 145, -1, -1.0, false, "DC blocker - Quality"},
};

INSTANTIATE_TEST_SUITE_P(DetectorSteps, RandomSettingsMoves, testing::ValuesIn(kDetectorSteps), NameOfCase);

/// The envelope's release or attack gliding over a host's block of 4,096 frames, whose retention glided evenly stayed
/// near the shorter time for most of the block: 1.3 -> 122 ms stepped 0.00534 against 0.00394, 0.12 -> 65 ms 0.0636
/// against 0.0499, the attack 25 -> 409 ms 0.00594 against 0.00464.
const Case kDetectorTimes[] = {
    {&kOrvanelTraits, {host::Format::Vst2, 44100.0, 4096}, 100, -1, -1.0, false, "Envelope - Release"},
    {&kOrvanelTraits, {host::Format::Vst2, 44100.0, 4096}, 146, -1, -1.0, false, "Envelope - Release"},
    {&kOrvanelTraits, {host::Format::Vst2, 44100.0, 4096}, 153, -1, -1.0, false, "Envelope - Attack"},
};

INSTANTIATE_TEST_SUITE_P(DetectorTimes, RandomSettingsMoves, testing::ValuesIn(kDetectorTimes), NameOfCase);

/// The utility's Volume, -21.9 -> -6.6 dB, and Gain, -18.7 -> +0.5 dB, moved within a 32-frame block in front of its DC
/// blocker at 99.1 % through three stages: the blocker's memory of the old level fell away over its time constants
/// behind the new one, 0.0233 and 0.0367 loud against 0.0214 and 0.0336. And Panorama, 73 % left -> 6 % right in front
/// of the blocker at 6.4 % through one stage, which moves a share of each channel into the other: the blocker's memory
/// of the old placement played the tone as though unblocked, 0.05239 loud against 0.04976, where the blocker takes
/// 4.7 % off the tone held at any setting on the way (0.05233 with it off).
const Case kDcBlockedGains[] = {
    {&kOrvanelTraits, {host::Format::Vst3, 44100.0, 32}, 40, 0},
    {&kOrvanelTraits, {host::Format::Vst3, 44100.0, 32}, 40, 1},
    {&kOrvanelTraits, {host::Format::Vst3, 44100.0, 32}, 109, 2},
    // Panorama 19 % right -> 60 % left in front of the blocker and the envelope, with the coder adding the channels:
    // the glide, which takes the blocker's memory to the new levels at its end, lets the envelope rise to 0.045041,
    // where the settings on the way play 0.044043 at most and the new setting taken at once after the same history,
    // whose blocker memory stayed at the old levels, 0.04307. Taken at once, the memory goes to the new levels too, and
    // that play bounds the move at 0.044576.
    {.product = &kOrvanelTraits, .host = {host::Format::Vst3, 44100.0, 32}, .seed = 187, .name = "Basic - Panorama"},
    // The placement's left input, 97 % left -> 17 % left, and its right input, 49 % left -> 30 % right, in front of the
    // blocker at 33.3 % through six stages, which take 91 % off the tone at 192 kHz: the glide passed through the
    // blocker nearly whole, and with the left channel inverted and the coder taking the two channels' difference, it
    // stepped 0.00022175 where a fade between the settings steps 0.0000672. Beyond the blocker, 0.0000480.
    {.product = &kOrvanelTraits,
     .host = {host::Format::Vst3, 192000.0, 32},
     .seed = 277,
     .name = "Basic - Panorama left"},
    {.product = &kOrvanelTraits,
     .host = {host::Format::Vst3, 192000.0, 32},
     .seed = 277,
     .name = "Basic - Panorama right"},
    // Panorama 28 % left -> 51 % right in front of the blocker through two stages at 192 kHz, with both inputs placed
    // far right: the pan's matrix bends where the position crosses the centre, at sample 12 of 32, so that an even
    // sweep of the position moved the right channel by 0.0157 over the first 11 samples and by 0.0035 over the other
    // 21, a step of 0.00144163 where a fade between the settings steps 0.000804122. Its gains glide evenly now:
    // 0.000612.
    {.product = &kOrvanelTraits, .host = {host::Format::Vst3, 192000.0, 32}, .seed = 102, .name = "Basic - Panorama"},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst2, 192000.0, 32}, .seed = 102, .name = "Basic - Panorama"},
};

INSTANTIATE_TEST_SUITE_P(DcBlockedGains, RandomSettingsMoves, testing::ValuesIn(kDcBlockedGains), NameOfCase);

/// The utility's level moved in front of its envelope and math stage, whose logarithm the tone's every cycle takes onto
/// its floor: the glide moves the place between two samples at which the level reaches the floor, and the step onto it
/// from there, which the ends take at other places of the tone. "Basic - Volume" -4.06 -> -16.3 dB stepped 0.005773
/// onto the floor at 0.501233, against 0.003940 of the old setting on the tone as heard and up to 0.006552 on the tone
/// delayed by 12/16 of a sample; "Basic - Gain" +13.95 -> -5.25 dB 0.003332 against 0.002819, and "Envelope - Release"
/// 115 -> 1.1 ms 0.003360 against 0.002810 in 512-frame blocks and 0.003995 against 0.003409 in blocks of 4,096.
const Case kFloorEdges[] = {
    {.product = &kOrvanelTraits, .host = {host::Format::Vst2, 44100.0, 512}, .seed = 100, .name = "Basic - Volume"},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst2, 44100.0, 4096}, .seed = 19, .name = "Basic - Gain"},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst2, 44100.0, 512}, .seed = 48, .name = "Envelope - Release"},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst2, 44100.0, 4096}, .seed = 48, .name = "Envelope - Release"},
};

INSTANTIATE_TEST_SUITE_P(FloorEdges, RandomSettingsMoves, testing::ValuesIn(kFloorEdges), NameOfCase);

/// The utility's Math amounts moved ahead of a logarithm that is heard, whose slope has no bound near 0: below its
/// floor of 1e-20 it stands at -66.4 in base 2, so that at the sample where a glide of the offset or the exponential's
/// mix brought its argument up from there, the stage leapt by that much times the logarithm's mix. The block now fades
/// from what Math and the formula after it make of the signal at the old amounts into what they make of it at the new
/// ones. Seed 278 (RMS over 985 ms, base 2, 52 % Log): "Math - Add" -0.973 -> -0.173 stepped 14.83 against 0.589, 16.39
/// loud, now 0.000154 against 0.000522, and "Math - Exp" 47.4 % -> 87.4 % 14.62 against 0.397, now 0.0000753; through
/// VST 3 in 32-frame blocks 15.78 against 0.607 and 15.42 against 0.410, now 0.00238 against 0.607 and 0.00116 against
/// 0.00134. Seed 339 "Math - Add" -0.982 -> -0.182 (an envelope, 50 % Exp, 33 % Log), once a single sample of 9.04
/// against 0.0057, now 0.00121 against 0.00121. Seed 398 "Math - Add" -0.602 -> 0.198 stepped 0.477 against 0.00271,
/// in 32-frame blocks 0.00646 against 0.00280, now 0.0000056 and 0.0000846; seed 540 "Math - Add" 0.382 -> -0.418
/// 0.0301 against 0.0000359 and 0.000444 against 0.0000371, now below 0.000001: all within what the survey leaves
/// unheard. Seed 363 "Math - Add" -0.288 -> 0.512 in 32-frame blocks, 0.025 a sample, whose argument came up from near
/// 0 rather than from the floor, stepped 0.00694 against 0.00545, now 0.000132. Seeds 307 and 349 (an envelope under
/// 50 % and 23 % Exp, the formula and the coder after Math) passed as they glided, and played louder than either
/// setting where the fade came before the formula, which limits each channel to -1..1 before the coder adds them up:
/// 0.678 against 0.504, and 0.808 against 0.422; now 0.450 against 0.450 and 0.247 against 0.251.
const Case kMathAheadOfTheLogarithm[] = {
    {.product = &kOrvanelTraits, .host = {host::Format::Vst2, 44100.0, 512}, .seed = 278, .name = "Math - Add"},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst2, 44100.0, 512}, .seed = 278, .name = "Math - Exp"},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst2, 44100.0, 512}, .seed = 339, .name = "Math - Add"},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst2, 44100.0, 512}, .seed = 398, .name = "Math - Add"},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst2, 44100.0, 512}, .seed = 540, .name = "Math - Add"},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst2, 44100.0, 512}, .seed = 307, .name = "Math - Exp"},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst2, 44100.0, 512}, .seed = 349, .name = "Math - Add"},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst3, 44100.0, 32}, .seed = 278, .name = "Math - Add"},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst3, 44100.0, 32}, .seed = 278, .name = "Math - Exp"},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst3, 44100.0, 32}, .seed = 363, .name = "Math - Add"},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst3, 44100.0, 32}, .seed = 398, .name = "Math - Add"},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst3, 44100.0, 32}, .seed = 540, .name = "Math - Add"},
    // The levels ahead of the logarithm (base 2, 87 % Log, an offset of -0.95) with the formula after it, which limits
    // its output to -1..1, so that one channel stands at -1 and the other near 0 at the old levels: glided, the level
    // took the second through the logarithm's steep stretch within 14 of the 32 samples of the block. "Basic - Volume"
    // -4.59 -> -17.4 dB stepped 0.095487 against 0.0472251, "Basic - Panorama" 69 % right -> 10 % left 0.0739515
    // against 0.0328408, and "Basic - Gain" +23.46 -> +4.26 dB 0.107339 against 0.0472251, and 0.139903 against
    // 0.106104 at 96 kHz. The block now fades from what the chain makes of the tone at the old levels into what it
    // makes of it at the new ones: 0.0346688, 0.0245066 and 0.0346688, and 0.0625 at 96 kHz.
    {.product = &kOrvanelTraits, .host = {host::Format::Vst3, 192000.0, 32}, .seed = 435, .name = "Basic - Volume"},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst3, 192000.0, 32}, .seed = 435, .name = "Basic - Panorama"},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst3, 192000.0, 32}, .seed = 435, .name = "Basic - Gain"},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst2, 192000.0, 32}, .seed = 435, .name = "Basic - Volume"},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst3, 96000.0, 32}, .seed = 435, .name = "Basic - Gain"},
    // The same ahead of a delay of 6,684 samples and 92 ms (10.7 % Exp and Log, an offset of -0.20): the glide reached
    // the logarithm as it left the line, 24,348 samples later, and took the left channel off the floor, where the
    // formula held it at -1, by 0.103 in one sample. "Basic - Volume" -13.4 -> -2.59 dB stepped 0.102835 against
    // 0.0586489, and 0.10795 against 0.090222 at 96 kHz; "Basic - Panorama" 27 % left -> 52 % right 0.0398132 against
    // 0.0184415. Each end of the move now leaves the line through the stages after it on its own, faded from one into
    // the other: 0.0317791 and 0.0110027, the largest steps of the new setting held, and 0.0616016 at 96 kHz.
    {.product = &kOrvanelTraits, .host = {host::Format::Vst3, 192000.0, 32}, .seed = 441, .name = "Basic - Volume"},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst3, 192000.0, 32}, .seed = 441, .name = "Basic - Panorama"},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst2, 192000.0, 32}, .seed = 441, .name = "Basic - Volume"},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst3, 96000.0, 32}, .seed = 441, .name = "Basic - Volume"},
};

INSTANTIATE_TEST_SUITE_P(MathAheadOfTheLogarithm, RandomSettingsMoves, testing::ValuesIn(kMathAheadOfTheLogarithm),
                         NameOfCase);
} // namespace
