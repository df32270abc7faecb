// Every parameter whose text is a number, of every product, moved by a host between two blocks through the VST 2.4
// interface, from its default and back, in short blocks and in long: it is heard without a step beyond what the sound
// at either setting has of its own.

#include "EveryProduct.h"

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
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

std::span<const uint8_t> GetLibraryResources();

namespace
{
constexpr double kRate = 44100.0;
constexpr double kAmplitude = 0.2; ///< -14 dBFS
/// How long every product takes to settle on a tone, and on a setting once its glide has ended: about 0.19 s.
constexpr int kSettleFrames = 8192;
/// The host's blocks, over one of which a glide runs: at the longer a glide moves less a sample, so that a step which
/// hides beside a glide over the shorter shows.
constexpr int kBlockSizes[] = {512, 4096};
/// What is heard of the sound before a move, enough to show a step or a bend at the edge of the block.
constexpr int kFramesBeforeAMove = 64;
constexpr int kBlocksAfterAMove = 2; ///< the block of the move and the next, at least
/// Two sounds that differ by no more than this, -80 dB of the tone, sound alike: a move has joined the held setting.
constexpr double kJoined = 1e-4 * kAmplitude;
constexpr double kJump = tone::kScaleJump;
/// What the largest step of a glide may pass the bound by: a noise's largest step differs from one instance to the
/// next by about as much.
constexpr double kLeeway = 1.05;

/// A parameter and the values between which a host moves it, in the host's 0..1: from its default and back.
struct Move
{
    std::string name;
    int id;
    double from;
    double to;
};

/// When a host moves the parameter, in blocks of one size: there once the product has settled on the tone, and back
/// once the moved instance has settled on the moved value after the glide's block: once it has joined one that held
/// that value from the start, or at the longest any join takes.
struct Timeline
{
    int blockSize;

    int GetThereAt() const { return kSettleFrames / blockSize; }
    /// The least that is heard after a move, in blocks.
    int GetHeardAfter() const { return kBlocksAfterAMove; }
    int GetEarliestBack() const { return GetThereAt() + 1 + kSettleFrames / blockSize; }
    int GetLongestAfter() const { return 1 + tone::LongestJoinBlocks(kRate, blockSize); }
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

    bool Steps() const { return step > bound * kLeeway && bend > bendBound * kLeeway; }
};

/// A move glides over the host's block, so it may step and bend as a fade between the two settings over the block.
Measured Measure(const tone::Heard& moving, const tone::Heard& before, const tone::Heard& after, int blockSize)
{
    return {.step = moving.largestStep,
            .bend = moving.largestBend,
            .bound = tone::StepOfAFade(before, after, blockSize),
            .bendBound = tone::BendOfAFade(before, after, blockSize)};
}

/// A move there and back, each measured.
struct Survey
{
    Measured there;
    Measured back;
};

class GlidingParameters : public testing::TestWithParam<const YProductTraits*>
{
protected:
    GlidingParameters() { RegisterResourceBlob(GetLibraryResources()); }
    ~GlidingParameters() override { RegisterResourceBlob({}); }

    /// An instance on the tone in blocks of the timeline's size, at its defaults but for `held`, set from the start.
    tone::TonePlayer Start(const Timeline& timeline, const Move* held)
    {
        std::unique_ptr<host::HostedPlugin> hosted = product_.Create(host::Format::Vst2);
        if (held != nullptr)
            hosted->SetParameter(held->id, held->to);
        hosted->Start(kRate, timeline.blockSize);
        return {std::move(hosted), GetTone(), timeline.blockSize};
    }

    /// The move there and back beside `standard`, which holds every default and is the same for every move. Each move
    /// is heard from just before it until the moving instance has joined the one that holds the value it moved to.
    Survey Measure(const Move& move, const Timeline& timeline, tone::TonePlayer& standard)
    {
        const int blockSize = timeline.blockSize;
        tone::TonePlayer moving = Start(timeline, nullptr);
        tone::TonePlayer moved = Start(timeline, &move);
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
        return {::Measure(hear(moving, thereAt, thereEnd), hear(standard, thereAt, thereEnd),
                          hear(moved, thereAt, thereEnd), blockSize),
                ::Measure(hear(moving, backAt, backEnd), hear(moved, backAt, backEnd), hear(standard, backAt, backEnd),
                          blockSize)};
    }

    /// The tone, long enough for the longest timeline. The right channel is a quarter of a cycle behind, so that what
    /// a product does to the sides is heard too.
    static const host::Channels& GetTone()
    {
        static const host::Channels tone = [] {
            int longest = 0;
            for (const int blockSize : kBlockSizes)
                longest = std::max(longest, Timeline{blockSize}.GetLongest() * blockSize);
            return host::Channels{sound::Sine(100.0, kRate, longest, kAmplitude),
                                  sound::Sine(100.0, kRate, longest, kAmplitude, -0.25)};
        }();
        return tone;
    }

    YQuillfernAudioEffectPlugin& GetPlugin() const { return *product_.GetNewest(); }

    HostedProduct product_{*GetParam()};
};

/// A product's parameter, by the name that a host shows.
struct NamedParameter
{
    std::string_view product;
    std::string_view parameter;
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
    // delay change by half a sample a sample now, beyond the block where they move far, and bend the tone less than a
    // fade does.
    {{"Yelvaro", "Max frequency"}, kJump},
};

/// What a host sees of a move that steps, and why it steps.
std::string Describe(const Move& move, const Timeline& timeline, bool back, const Measured& measured)
{
    std::ostringstream text;
    text << move.name << " from " << (back ? move.to : move.from) << " to " << (back ? move.from : move.to) << " in "
         << timeline.blockSize << "-frame blocks steps " << measured.step << " against " << measured.bound
         << "; its second difference " << measured.bend << " against " << measured.bendBound;
    return text.str();
}

TEST_P(GlidingParameters, StepNoMoreThanTheSoundAtEitherSetting)
{
    std::vector<Move> moves;
    {
        const std::unique_ptr<host::HostedPlugin> probe = product_.Create(host::Format::Vst2);
        const YQuillfernAudioEffectPlugin& plugin = GetPlugin();
        for (int id = 0; id < plugin.GetNumberOfVisibleParameters(); ++id)
        {
            if (!tone::IsScale(plugin, id))
                continue;
            const double standard = plugin.GetParameterDefaultValue(id);
            moves.push_back({plugin.GetParameterID(id).ToUtf8(), id, standard, tone::MoveOnScale(standard)});
        }
    }
    for (const int blockSize : kBlockSizes)
    {
        const Timeline timeline{blockSize};
        tone::TonePlayer standard = Start(timeline, nullptr);
        for (const Move& move : moves)
        {
            const Survey survey = Measure(move, timeline, standard);
            EXPECT_FALSE(survey.there.Steps()) << Describe(move, timeline, false, survey.there);
            EXPECT_FALSE(survey.back.Steps()) << Describe(move, timeline, true, survey.back);
        }

        for (const auto& [parameter, jump] : kHeldToTheBend)
        {
            if (parameter.product != GetParam()->name)
                continue;
            const auto move = std::ranges::find(moves, parameter.parameter, &Move::name);
            ASSERT_NE(move, moves.end()) << parameter.parameter;
            Move held = *move;
            held.to = held.from < 0.5 ? held.from + jump : held.from - jump;
            const Survey survey = Measure(held, timeline, standard);
            EXPECT_LE(survey.there.bend, survey.there.bendBound * kLeeway)
                << Describe(held, timeline, false, survey.there);
            EXPECT_LE(survey.back.bend, survey.back.bendBound * kLeeway) << Describe(held, timeline, true, survey.back);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, GlidingParameters, testing::ValuesIn(kEveryProduct),
                         [](const testing::TestParamInfo<const YProductTraits*>& product) {
                             return std::string(product.param->name);
                         });
} // namespace
