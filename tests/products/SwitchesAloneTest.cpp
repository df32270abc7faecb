// Every switch and every choice of every product, and every parameter whose text is no number, which the survey of
// continuous parameters leaves out, moved alone by a host between two blocks through the VST 2.4 interface under a
// 100 Hz tone at -14 dBFS, in blocks of 512 and 4,096 frames at 44.1 kHz (and in those of a table at the rates where
// its parameters were heard to fail): from the defaults, from settings under which more of them are heard, from each
// group's own switch on, and again where the new setting played before and was taken back; and each move that changes
// the sound is made back the other way.
// Where the two settings sound alike, the move steps no more than the sound does. Where they differ, the move steps
// and bends no more than a fade between them over the block, or, for what changes at once, no more than the change at
// once does; and each sample of the block of the move and of the join after it lies between what the two settings
// give held, or the move plays no louder than either, but where what it starts says how much. Each move is heard until
// it has joined an instance that held the new setting from the start, past every stage that warms up unheard first.

#include "EveryProduct.h"

#include "HeardSettings.h"
#include "HostedTone.h"
#include "TonePlayer.h"
#include "data/module/YModule.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/shell/HostedProduct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

std::span<const uint8_t> GetLibraryResources();

namespace
{
using tone::Context;
using tone::IsStepped;
using tone::Move;

constexpr double kRate = 44100.0;
constexpr double kAmplitude = 0.2; ///< -14 dBFS
/// About 0.19 s, within which every product has settled on the tone.
constexpr int kSettleFrames = 8192;
constexpr int kBlockSizes[] = {512, 4096};
/// The longest chain join, in samples: the compared stretch runs on at least past it.
constexpr int kJoinFrames = 1024;
/// Two sounds that differ by no more than this, -80 dB of the tone, sound alike.
constexpr double kAlike = 1e-4 * kAmplitude;
/// What the largest step may pass the sound's own by, as in the survey of continuous parameters.
constexpr double kLeeway = 1.05;

/// The most that a sample of `played` lies beyond both `before` and `after`, from `from` on.
double MostBeyond(const tone::Heard& played, const tone::Heard& before, const tone::Heard& after, std::size_t from)
{
    double most = 0.0;
    for (std::size_t channel = 0; channel < played.channels.size(); ++channel)
    {
        const auto tail = [&](const tone::Heard& heard) { return std::span(heard.channels[channel]).subspan(from); };
        most = std::max(most, sound::MostBeyond(tail(played), tail(before), tail(after)));
    }
    return most;
}

/// The largest step of what the old setting plays up to `edge` followed by what the new one plays from there: the
/// step of a switch that changes its sound at once.
double SplicedStep(const tone::Heard& before, const tone::Heard& after, std::size_t edge)
{
    double step = 0.0;
    for (std::size_t channel = 0; channel < before.channels.size(); ++channel)
    {
        std::vector<float> spliced = before.channels[channel];
        std::copy(after.channels[channel].begin() + static_cast<std::ptrdiff_t>(edge), after.channels[channel].end(),
                  spliced.begin() + static_cast<std::ptrdiff_t>(edge));
        step = std::max(step, sound::LargestStep(spliced));
    }
    return step;
}

/// Where a product's switches are heard: at its rate, in blocks of each size, and of its parameters those whose names
/// start so (every one where empty).
struct SurveyedFormat
{
    const YProductTraits* product = nullptr;
    double rate = kRate;
    std::vector<int> blockSizes{std::begin(kBlockSizes), std::end(kBlockSizes)};
    std::string_view parameter;
};

void PrintTo(const SurveyedFormat& format, std::ostream* out)
{
    *out << format.product->name << " at " << format.rate << " Hz";
}

class SwitchesAlone : public testing::TestWithParam<SurveyedFormat>
{
protected:
    SwitchesAlone() { RegisterResourceBlob(GetLibraryResources()); }
    ~SwitchesAlone() override { RegisterResourceBlob({}); }

    /// The blocks that settle the product on the tone before the block before the move.
    static int SettlingBlocks(int blockSize) { return tone::SettlingBlocks(kSettleFrames, blockSize, 2); }

    /// The least that is heard: the block before the move, that of the move and the chain join after it.
    static int ComparedBlocks(int blockSize) { return 2 + (kJoinFrames - 1) / blockSize; }

    /// The most blocks that a sound is listened to for after a move or a setting taken back, past the move's block.
    static int LongestJoinBlocks(int blockSize) { return tone::LongestJoinBlocks(GetParam().rate, blockSize); }

    /// The tone, long enough for the longest course at either block size: the right channel a quarter of a cycle
    /// behind, so that what a product does to the sides is heard too.
    static host::Channels MakeTone()
    {
        const SurveyedFormat& format = GetParam();
        int longest = 0;
        for (const int blockSize : format.blockSizes)
        {
            const int blocks = SettlingBlocks(blockSize) + 2 * (2 + LongestJoinBlocks(blockSize));
            longest = std::max(longest, blocks * blockSize);
        }
        return host::Channels{sound::Sine(100.0, format.rate, longest, kAmplitude),
                              sound::Sine(100.0, format.rate, longest, kAmplitude, -0.25)};
    }

    /// An instance at the context's settings, started on the tone in blocks of `blockSize`, with `held` set to its new
    /// value from the start where given. What the context set earlier is taken back half-way through the settling.
    /// `edits` are made as it plays on.
    tone::TonePlayer Start(const Context& context, int blockSize, const Move* held, std::vector<tone::Edit> edits)
    {
        std::unique_ptr<host::HostedPlugin> hosted = product_.Create(host::Format::Vst2);
        context.SetUp(*hosted, GetPlugin());
        if (held != nullptr)
            hosted->SetParameter(held->id, held->to);
        hosted->Start(GetParam().rate, blockSize);
        const int takenBack = SettlingBlocks(blockSize) / 2;
        if (!context.earlier.empty())
        {
            for (const Move& setting : context.earlier)
                edits.push_back({takenBack, setting.id, setting.from});
            if (held != nullptr)
                edits.push_back({takenBack, held->id, held->to});
        }
        return {std::move(hosted), tone_, blockSize, std::move(edits), context.eachBlock};
    }

    YQuillfernAudioEffectPlugin& GetPlugin() const { return *product_.GetNewest(); }

    HostedProduct product_{*GetParam().product};
    const host::Channels tone_ = MakeTone();
};

/// The middle of the host's range in which the parameter shows the same text as at `value`.
double MiddleOfItem(const YQuillfernAudioEffectPlugin& plugin, int id, double value)
{
    constexpr int kScan = 2000;
    const YString text = plugin.GetParameterValueNameFrom01(id, value);
    int low = static_cast<int>(std::lround(value * kScan));
    int high = low;
    while (low > 0 && plugin.GetParameterValueNameFrom01(id, (low - 1) / double(kScan)) == text)
        --low;
    while (high < kScan && plugin.GetParameterValueNameFrom01(id, (high + 1) / double(kScan)) == text)
        ++high;
    return (low + high) / 2.0 / kScan;
}

/// The item after the default one, or before it at the end of the list; -1 where there is none.
double NextItem(const YQuillfernAudioEffectPlugin& plugin, int id, double standard)
{
    constexpr int kScan = 2000;
    const YString text = plugin.GetParameterValueNameFrom01(id, standard);
    const int start = static_cast<int>(std::lround(standard * kScan));
    for (const int direction : {1, -1})
    {
        for (int at = start; at >= 0 && at <= kScan; at += direction)
        {
            if (plugin.GetParameterValueNameFrom01(id, at / double(kScan)) != text)
                return MiddleOfItem(plugin, id, at / double(kScan));
        }
    }
    return -1.0;
}

/// The moves of a parameter from its default: a stepped one to the far end, and where it has more than two items also
/// to the next one; a continuous one as far as the survey of continuous parameters moves it.
std::vector<Move> MovesOf(const YQuillfernAudioEffectPlugin& plugin, int id)
{
    const double standard = plugin.GetParameterDefaultValue(id);
    const std::string name = plugin.GetParameterID(id).ToUtf8();
    if (!IsStepped(plugin, id))
        return {{id, name, standard, tone::MoveOnScale(standard)}};
    std::vector<Move> moves{{id, name, standard, standard < 0.5 ? 1.0 : 0.0}};
    const double next = NextItem(plugin, id, standard);
    if (next >= 0.0 &&
        plugin.GetParameterValueNameFrom01(id, next) != plugin.GetParameterValueNameFrom01(id, moves.front().to))
        moves.push_back({id, name, standard, next});
    return moves;
}

/// How a move played beside the two settings held, from the least to the most that it needs.
enum class Verdict
{
    Nothing, ///< it played as the old setting held
    Alike,   ///< the settings sound alike, and the move steps no more than they do
    Between, ///< each sample lies between what the two settings give, and it steps as Glides or AtOnce allows
    Glides,  ///< no step nor bend beyond what a fade between the two settings over the host's block makes
    AtOnce,  ///< no step beyond what a change at once makes, for a parameter that changes its sound at once
    Steps,   ///< a fault
};

/// Parameters that change their sound at once, with the step that their two settings make, by the start of the names
/// that the host shows.
struct AtOnce
{
    std::string_view product;
    std::string_view parameter;
};

const AtOnce kAtOnce[] = {
    // An equalizer band that comes on or changes its type starts at all of its new settings.
    {"Tolvanet", "Equalizer band "},
    // The utility's stages work from the block in which they come on or change, and a switch alone changes its chain
    // at once.
    {"Orvanel", "RMS - RMS"},
    {"Orvanel", "Envelope - Envelope"},
    {"Orvanel", "Basic - Invert "},
    {"Orvanel", "Basic - Swap left and right"},
    {"Orvanel", "Math - Math"},
    // The delay switched off passes its input on at once: where it switches on it holds its first input sample for as
    // long as it delays, which does not step.
    {"Orvanel", "Delay - Delay"},
    {"Orvanel", "Coder - "},
};

/// Moves that peak louder than either setting held, by the start of the names that the host shows, and by how much
/// at most, in dB. Any other plays no louder than the louder setting, but for what two plays of one setting differ by
/// (kAlike): a fade between two sounds lies between them sample by sample, and so does a change at once, which plays
/// one and then the other, and a stage that hears the signal while it is off joins as either.
struct Louder
{
    std::string_view product;
    std::string_view parameter;
    double decibels;
};

const Louder kLouder[] = {
    // A new shape that moves alone is joined over a second, which goes on from the old slope: on the way the LFO's
    // sweep passes positions that neither shape holds at that time, louder than both there. The phaser's level
    // follows its notches closely: +0.74 dB for its shape, heard until the join has ended. Beside a switch the new
    // shape is taken at once, and the twin's fade from the old settings joins it.
    {"Yelvaro", "Shape - Shape", 0.8},
    // Unlinked, each channel's detector goes on from what the shared one measured, towards its own level over its
    // attack and release: the gain on the way ripples with the stereo tone as neither setting's does (+0.024 dB).
    {"Haldeen", "Link channels", 0.03},
    // A note taken out of the scale moves the pitch of a tone on it to the next note, which the corrector reaches
    // over its glide: the shifter plays the pitches on the way a little louder than either (+0.003 dB).
    {"Ilderock", "G", 0.01},
};

/// How much louder than the louder setting a move of the parameter may peak, in dB.
double LouderBy(std::string_view product, std::string_view parameter)
{
    const auto found = std::ranges::find_if(kLouder, [&](const Louder& record) {
        return record.product == product && parameter.starts_with(record.parameter);
    });
    return found == std::ranges::end(kLouder) ? 0.0 : found->decibels;
}

/// What one move played.
struct Finding
{
    Verdict verdict = Verdict::Nothing;
    double step = 0.0;    ///< its largest step
    double ownStep = 0.0; ///< the larger of the two settings' largest steps
    double fadeStep = 0.0;
    double bend = 0.0;
    double fadeBend = 0.0;
    double beyond = 0.0;  ///< the most a sample lay beyond both settings, from the edge on
    double spliced = 0.0; ///< the step of a change at once
    double peak = 0.0;
    double heldPeak = 0.0; ///< the louder of the two settings' peaks
};

Finding Judge(const tone::Heard& jumping, const tone::Heard& before, const tone::Heard& after, int blockSize,
              bool atOnce, double louderDb)
{
    Finding finding;
    finding.step = jumping.largestStep;
    finding.ownStep = std::max(before.largestStep, after.largestStep);
    finding.bend = jumping.largestBend;
    finding.peak = jumping.peak;
    finding.heldPeak = std::max(before.peak, after.peak);
    const auto edge = static_cast<std::size_t>(blockSize);
    const int fade = std::min(blockSize, kJoinFrames);
    finding.fadeStep = tone::StepOfAFade(before, after, fade);
    finding.fadeBend = tone::BendOfAFade(before, after, fade);
    finding.beyond = MostBeyond(jumping, before, after, edge);
    finding.spliced = SplicedStep(before, after, edge);
    // A sound that a move starts may swing a little past both settings, but plays no louder than either.
    const bool loud = finding.peak > finding.heldPeak * sound::FromDecibels(louderDb) + kAlike;
    // A change at once plays one setting and then the other, each sample between them too, but with the step between
    // them: only what changes at once may take it.
    const bool fades = finding.step <= finding.fadeStep * kLeeway || finding.bend <= finding.fadeBend * kLeeway;
    const bool stepsAtOnce = atOnce && finding.step <= std::max(finding.ownStep, finding.spliced) * kLeeway;
    if (tone::Compare(before, after).most <= kAlike)
        finding.verdict = finding.step <= finding.ownStep * kLeeway ? Verdict::Alike : Verdict::Steps;
    else if (!fades && !stepsAtOnce)
        finding.verdict = Verdict::Steps;
    else if (finding.beyond <= kAlike)
        finding.verdict = Verdict::Between;
    else if (loud)
        finding.verdict = Verdict::Steps;
    else
        finding.verdict = fades ? Verdict::Glides : Verdict::AtOnce;
    return finding;
}

bool ChangesAtOnce(std::string_view product, std::string_view parameter)
{
    return std::ranges::any_of(kAtOnce, [&](const AtOnce& record) {
        return record.product == product && parameter.starts_with(record.parameter);
    });
}

/// A parameter moved in a context.
struct Surveyed
{
    Move move;
    std::size_t context = 0;
};

TEST_P(SwitchesAlone, StepNoMoreThanEitherSettingOrLieBetweenThem)
{
    const std::string_view product = GetParam().product->name;
    std::vector<Surveyed> surveyed;
    // A product whose own sound differs from instance to instance, as a noise, matches no other instance sample by
    // sample: that sound is turned off, so that the tone alone is heard.
    const auto playAlone = [&] {
        const int frames = (SettlingBlocks(kJoinFrames) + ComparedBlocks(kJoinFrames)) * kJoinFrames;
        return Start(Context{}, kJoinFrames, nullptr, {}).Take(0, frames);
    };
    const bool random = tone::Compare(playAlone(), playAlone()).most > 0.0;
    std::vector<Context> contexts;
    {
        const std::unique_ptr<host::HostedPlugin> probe = product_.Create(host::Format::Vst2);
        const YQuillfernAudioEffectPlugin& plugin = GetPlugin();
        ASSERT_NO_THROW(contexts = tone::HeardContexts(plugin, random));
        for (int id = 0; id < plugin.GetNumberOfVisibleParameters(); ++id)
        {
            if (tone::IsScale(plugin, id) || !plugin.GetParameterID(id).ToUtf8().starts_with(GetParam().parameter))
                continue;
            for (const Move& move : MovesOf(plugin, id))
            {
                for (std::size_t context = 0; context < contexts.size(); ++context)
                {
                    if (contexts[context].Hears(move))
                        surveyed.push_back({move, context});
                }
            }
        }
    }

    for (const int blockSize : GetParam().blockSizes)
    {
        const int settle = SettlingBlocks(blockSize);
        std::vector<tone::TonePlayer> held;
        held.reserve(contexts.size());
        for (const Context& context : contexts)
            held.push_back(Start(context, blockSize, nullptr, {}));
        // The move is made at the edge of the block after `heardFrom` and listened to until it has joined `after`,
        // which holds the new setting from the start, beside `before`, which holds the old one in the same course.
        const auto survey = [&](const Context& context, const Move& move, int heardFrom, tone::TonePlayer& before,
                                tone::TonePlayer& after) {
            tone::TonePlayer moving = Start(context, blockSize, nullptr, {{heardFrom + 1, move.id, move.to}});
            const int end = moving.PlayUntilJoined(after, heardFrom + ComparedBlocks(blockSize),
                                                   heardFrom + 2 + LongestJoinBlocks(blockSize), kAlike);
            const int first = heardFrom * blockSize;
            const int last = end * blockSize;
            const tone::Heard jumping = moving.Take(first, last);
            const tone::Heard old = before.Take(first, last);
            const std::string where = move.name + " " + std::to_string(move.from) + " -> " + std::to_string(move.to) +
                                      " from " + context.name + " in blocks of " + std::to_string(blockSize);
            EXPECT_EQ(tone::Compare(jumping, old).most,
                      tone::Compare(jumping, old, static_cast<std::size_t>(blockSize)).most)
                << where << ": two instances at one setting played apart";
            if (tone::Compare(jumping, old).most <= kAlike)
                return false;
            const Finding finding = Judge(jumping, old, after.Take(first, last), blockSize,
                                          ChangesAtOnce(product, move.name), LouderBy(product, move.name));
            EXPECT_NE(finding.verdict, Verdict::Steps)
                << where << " steps " << finding.step << " against " << finding.ownStep << " held, " << finding.spliced
                << " changed at once; its largest bend " << finding.bend << " against " << finding.fadeBend
                << "; beyond both by " << finding.beyond << ", peak " << finding.peak << " against " << finding.heldPeak
                << " over " << last - first << " samples";
            return true;
        };
        // What a stage kept from when it last ran is heard only where it comes on again: each move that changed the
        // sound is made again where its new setting played before and was taken back, and made back the other way.
        std::vector<Surveyed> again;
        for (const Surveyed& item : surveyed)
        {
            const Context& context = contexts[item.context];
            tone::TonePlayer after = Start(context, blockSize, &item.move, {});
            if (!survey(context, item.move, settle, held[item.context], after))
                continue;
            again.push_back(item);
            // What the context wires and plays into every block stays: only its settings move.
            Context there = context;
            there.name += ", " + item.move.name + " " + std::to_string(item.move.to);
            there.settings.push_back(item.move);
            const Move back{item.move.id, item.move.name, item.move.to, item.move.from};
            survey(there, back, settle, after, held[item.context]);
        }
        for (const Surveyed& item : again)
        {
            Context context = contexts[item.context];
            context.name += " and back";
            context.earlier = {item.move};
            // The move comes once what taking the setting back started has joined the sound that never had it.
            tone::TonePlayer before = Start(context, blockSize, nullptr, {});
            const int heardFrom =
                before.PlayUntilJoined(held[item.context], settle, settle / 2 + LongestJoinBlocks(blockSize), kAlike);
            tone::TonePlayer after = Start(context, blockSize, &item.move, {});
            survey(context, item.move, heardFrom, before, after);
        }
    }
}

using EqualizerBandTypes = SwitchesAlone;

// An equalizer band whose type changes starts its sections from silence: faded into at once, a low shelf that took the
// place of a notch under the first band's repetitions at 60 % and +14.4 dB rose through the fade from its start to
// 1.91 against 1.73 held, 0.97 beyond both settings. Each band, from its default type to every other and back.
TEST_P(EqualizerBandTypes, PlayEachSampleOfANewTypeBetweenWhatTheTwoTypesGive)
{
    constexpr int kBlockSize = 512;
    constexpr int kTypes = YAudioFilters::kBandFilterTypeCount;
    const int settle = SettlingBlocks(kBlockSize);
    const std::unique_ptr<host::HostedPlugin> probe = product_.Create(host::Format::Vst2);
    const YQuillfernAudioEffectPlugin& plugin = GetPlugin();
    const auto idOf = [&](const std::string& name) {
        const int id = plugin.GetParameterIndexByName(YString::FromUtf8(name));
        EXPECT_GE(id, 0) << name;
        return id;
    };
    for (int band = 1; band <= 6; ++band)
    {
        const std::string prefix = "Equalizer band " + std::to_string(band) + " - ";
        const std::string number = std::to_string(band);
        const auto setting = [&](const std::string& name, double value) {
            const int id = idOf(prefix + name + " " + number);
            return Move{id, prefix + name + " " + number, plugin.GetParameterDefaultValue(id), value};
        };
        const Move type = setting("Type", 0.0);
        for (int index = 0; index < kTypes; ++index)
        {
            const double value = static_cast<double>(index) / (kTypes - 1);
            if (plugin.GetParameterValueNameFrom01(type.id, value) ==
                plugin.GetParameterValueNameFrom01(type.id, type.from))
                continue;
            Context context{.name = prefix + "on, repeated at 60 %, +14.4 dB",
                            .settings = {setting("Enable", 1.0), setting("Harmonics", 0.8), setting("Gain", 0.8)}};
            Move move{type.id, type.name, type.from, value};
            for (int direction = 0; direction < 2; ++direction)
            {
                tone::TonePlayer before = Start(context, kBlockSize, nullptr, {});
                tone::TonePlayer after = Start(context, kBlockSize, &move, {});
                tone::TonePlayer moving = Start(context, kBlockSize, nullptr, {{settle + 1, move.id, move.to}});
                const int end = moving.PlayUntilJoined(after, settle + ComparedBlocks(kBlockSize),
                                                       settle + 2 + LongestJoinBlocks(kBlockSize), kAlike);
                const int first = settle * kBlockSize;
                const tone::Heard played = moving.Take(first, end * kBlockSize);
                const tone::Heard old = before.Take(first, end * kBlockSize);
                const tone::Heard taken = after.Take(first, end * kBlockSize);
                EXPECT_LE(MostBeyond(played, old, taken, kBlockSize), kAlike)
                    << move.name << " " << move.from << " -> " << move.to << ": peak " << played.peak << " against "
                    << std::max(old.peak, taken.peak);
                // And back, from the new type held.
                context.settings.push_back(move);
                move = {move.id, move.name, move.to, move.from};
            }
        }
    }
}

std::string NameOfProduct(const testing::TestParamInfo<SurveyedFormat>& format)
{
    return std::string(format.param.product->name);
}

INSTANTIATE_TEST_SUITE_P(Equalizer, EqualizerBandTypes, testing::Values(SurveyedFormat{.product = &kTolvanetTraits}),
                         NameOfProduct);

std::vector<SurveyedFormat> EveryProductAtTheCommonFormat()
{
    std::vector<SurveyedFormat> formats;
    for (const YProductTraits* product : kEveryProduct)
        formats.push_back({.product = product});
    return formats;
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, SwitchesAlone, testing::ValuesIn(EveryProductAtTheCommonFormat()),
                         NameOfProduct);

// The phaser's feedback polarity switched under its ringing loop, at the rates and blocks where the stages' memory of
// the old loop rang beyond both settings beside the twin's fade.
const SurveyedFormat kPolarityFormats[] = {
    {.product = &kYelvaroTraits, .rate = 22050.0, .blockSizes = {32}, .parameter = "Invert feedback polarity"},
    {.product = &kYelvaroTraits, .rate = 96000.0, .blockSizes = {32, 4096}, .parameter = "Invert feedback polarity"},
    {.product = &kYelvaroTraits, .rate = 192000.0, .blockSizes = {4096}, .parameter = "Invert feedback polarity"},
};

std::string NameOfRateAndBlocks(const testing::TestParamInfo<SurveyedFormat>& format)
{
    std::string name =
        std::string(format.param.product->name) + "_" + std::to_string(static_cast<int>(format.param.rate)) + "Hz";
    for (const int blockSize : format.param.blockSizes)
        name += "_" + std::to_string(blockSize);
    return name;
}

INSTANTIATE_TEST_SUITE_P(Polarity, SwitchesAlone, testing::ValuesIn(kPolarityFormats), NameOfRateAndBlocks);

// The frequency shifter's Character switched Clean -> Ugly under 49.5 % feedback at a shift of 0.64 Hz, where the new
// design played before and was taken back, at 22.05 kHz, where the new design faded in within the loop: in blocks of
// 32 frames 0.0542 beyond both settings, peak 0.455208 against 0.455176; of 512, 0.0522, 0.455252 against 0.455176.
// It now leaps with a loop of its own (ShifterChannel::RetuneNetwork()).
const SurveyedFormat kCharacterFormats[] = {
    {.product = &kPirrowenTraits, .rate = 22050.0, .blockSizes = {32, 512}, .parameter = "Character"},
};

INSTANTIATE_TEST_SUITE_P(Characters, SwitchesAlone, testing::ValuesIn(kCharacterFormats), NameOfRateAndBlocks);
} // namespace
