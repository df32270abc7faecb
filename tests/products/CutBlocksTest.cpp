// A change that a host makes between blocks glides across the whole next block, also where modulation or the ramp of
// an automated parameter cuts it into short pieces.

#include "EveryHosting.h"
#include "EveryProduct.h"

#include "HeardSettings.h"
#include "HostedTone.h"
#include "plugin/core/processing/ChannelTable.h"
#include "plugin/effect/YEffectTwin.h"
#include "products/bandpass/QuorvelTraits.h"
#include "products/freqshifter/PirrowenTraits.h"
#include "products/phaser/YelvaroTraits.h"
#include "products/vibrato/KestlinTraits.h"
#include "support/NewEachStart.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/core/SteppingSeedClock.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
using namespace sound;

constexpr double kRate = 44100.0;

struct Case
{
    const char* product;
    const char* parameter; ///< which jumps, in the host's 0..1
    double from;
    double to;
    bool quietens = false; ///< the product's own sound is turned off, so that the tone alone is heard
    /// An interpolated parameter that moves in the same block, in the host's 0..1, which cuts it in pieces too.
    const char* alongside = nullptr;
    double alongsideFrom = 0.0;
    double alongsideTo = 0.0;
    std::vector<std::pair<const char*, double>> before; ///< set first, in the host's 0..1
};

void PrintTo(const Case& c, std::ostream* stream)
{
    *stream << c.product << " " << c.parameter;
}

/// The product and the parameter that jumps, letters and digits only.
std::string CaseName(const testing::TestParamInfo<Case>& test)
{
    std::string name = test.param.product;
    std::ranges::copy_if(std::string_view(test.param.parameter), std::back_inserter(name),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    return name;
}

/// The left output of a 100 Hz tone at -14 dBFS through a product in blocks of `blockSize`, at the rate that it was
/// prepared for, from the block before a jump after a second to the block after it and `tail` samples more, rounded up
/// to a whole number of blocks. `jump` makes it; the tone starts at `phase` of its cycle at the jump. Where `back` is
/// given, it is made `backBlocks` blocks after the jump, at least 1.
template <typename Jump>
Signal PlayJump(ProductRig& rig, int blockSize, double phase, Jump&& jump, int tail = 0,
                const std::function<void()>& back = {}, int backBlocks = 0)
{
    const double rate = rig->GetHostSampleRate();
    const int jumpAt = (static_cast<int>(rate) / blockSize + 1) * blockSize;
    const int frames = jumpAt + (2 + (tail + blockSize - 1) / blockSize) * blockSize;
    const double cycles = 100.0 * jumpAt / rate;
    const Signal input = Sine(100.0, rate, frames, 0.2, phase - (cycles - std::floor(cycles)));
    Signal left(frames);
    Signal right(frames);
    for (int at = 0; at < frames; at += blockSize)
    {
        if (at == jumpAt)
            jump();
        if (back && backBlocks > 0 && at == jumpAt + backBlocks * blockSize)
            back();
        const std::array<const float*, kChannelSlotCount> inputs{&input[at], &input[at]};
        const YChannelTable outputs{&left[at], &right[at]};
        rig->ProcessAudio(inputs.data(), outputs.data(), blockSize);
    }
    return Signal(left.begin() + jumpAt - blockSize, left.end());
}

class CutBlocks : public testing::TestWithParam<Case>
{
protected:
    /// The left output of a 100 Hz tone at -14 dBFS in blocks of `blockSize`, whose parameter jumps after a second;
    /// with it the case's interpolated parameter moves if `alongside`, or else LFO 1 runs, on no target, if
    /// `modulated`.
    Signal Play(int blockSize, bool modulated, bool alongside = false)
    {
        const Case& c = GetParam();
        ProductRig rig(FindProduct(c.product), kRate);
        if (c.quietens)
            rig.Set("Wet", 0.0);
        for (const auto& [name, value] : c.before)
            rig.Set(name, value);
        if (alongside)
            rig.Set(c.alongside, c.alongsideFrom);
        else
            rig.Set("LFO 1 - Enabled", modulated ? 1.0 : 0.0);
        rig.Set(c.parameter, c.from);
        // The tone starts at its phase of 0 on the first sample.
        const double cycles = 100.0 * ((static_cast<int>(kRate) / blockSize + 1) * blockSize) / kRate;
        return PlayJump(rig, blockSize, cycles - std::floor(cycles), [&] {
            rig.Set(c.parameter, c.to);
            if (alongside)
                rig.Set(c.alongside, c.alongsideTo);
        });
    }

    TestModule module_;
};

TEST_P(CutBlocks, GlideAJumpAcrossTheHostsBlockWhileAnLFORuns)
{
    const double ownStep = LargestStep(Sine(100.0, kRate, 1000, 0.2));
    for (const int blockSize : {512, 8192})
    {
        SCOPED_TRACE(blockSize);
        const Signal modulated = Play(blockSize, true);
        EXPECT_LE(LargestStep(modulated), ownStep * 1.001) << "the tone's own is " << ownStep;
        EXPECT_TRUE(SignalsMatch(modulated, Play(blockSize, false), 1e-4));
    }
}

// The products whose gains an LFO cuts into pieces: the band-pass's output gain, and the dry signal that the noise
// generator and the oscillator mix into their own; and the band-pass's high-pass at 159 Hz, whose Q takes each
// piece's share of a way that is not a straight line, from a resonance of 22 to Butterworth's, and whose frequency
// rises to 632 Hz.
const std::vector<std::pair<const char*, double>> kHighPassAt159Hz{{"High-pass filter - High-pass filter", 1.0},
                                                                   {"High-pass filter - Frequency", 0.3}};
const Case kCases[] = {
    {"Quorvel", "Gain", 0.3, 0.5},
    {"Quorvel", "High-pass filter - Q", 0.6856, 0.2856, false, nullptr, 0.0, 0.0, kHighPassAt159Hz},
    {"Quorvel", "High-pass filter - Frequency", 0.3, 0.5, false, nullptr, 0.0, 0.0, kHighPassAt159Hz},
    {"Felzarin", "Dry", 0.3, 1.0, true},
    {"Brindoss", "Dry", 0.3, 1.0, true},
};

INSTANTIATE_TEST_SUITE_P(Products, CutBlocks, testing::ValuesIn(kCases), CaseName);

using RampCutBlocks = CutBlocks;

TEST_P(RampCutBlocks, GlideAJumpAcrossTheHostsBlockWhileAnAutomatedParameterRamps)
{
    const double ownStep = LargestStep(Sine(100.0, kRate, 1000, 0.2));
    for (const int blockSize : {512, 8192})
    {
        SCOPED_TRACE(blockSize);
        EXPECT_LE(LargestStep(Play(blockSize, false, true)), ownStep * 1.001) << "the tone's own is " << ownStep;
    }
}

// The utility's input gain and volume, from -9.6 to 0 dB, while its delay moves from 0.3 to 0.7 ms.
const Case kRampedCases[] = {
    {"Orvanel", "Basic - Gain", 0.3, 0.5, false, "Delay - Milliseconds", 0.0740, 0.0915},
    {"Orvanel", "Basic - Volume", 0.5753, 1.0, false, "Delay - Milliseconds", 0.0740, 0.0915},
};

INSTANTIATE_TEST_SUITE_P(Products, RampCutBlocks, testing::ValuesIn(kRampedCases), CaseName);

// The utility's delay switched on at no length passes the tone on. A host that moves its time from there, to about
// 0.06 and 5 ms, lengthens it from the first sample that it delays as the ramp cuts the block: started from rest, the
// line dropped one sample to 0 in the midst of the tone's swing, a step of 0.19.
TEST(CutBlocksFromNoDelay, LengthenADelayThatPassesItsInputWithoutDroppingASample)
{
    constexpr int kDelayedTail = 8192;
    const TestModule module;
    const double ownStep = LargestStep(Sine(100.0, kRate, 1000, 0.2));
    for (const double time : {0.05, 0.15}) // in the host's 0..1
    {
        for (const int blockSize : {512, 1000, 4096})
        {
            SCOPED_TRACE(std::to_string(time) + " in blocks of " + std::to_string(blockSize));
            ProductRig rig(FindProduct("Orvanel"), kRate);
            rig.Set("Delay - Delay", 1.0);
            const Signal played = PlayJump(
                rig, blockSize, 0.3, [&] { rig.Set("Delay - Milliseconds", time); }, kDelayedTail);
            EXPECT_LE(LargestStep(played), ownStep * 1.001) << "the tone's own is " << ownStep;
        }
    }
}

/// A jump that meets a switch in the block where an automated parameter ramps, which cuts it into pieces.
struct SwitchCase
{
    const char* product;
    const char* parameter; ///< which jumps, in the host's 0..1
    double from;
    double to;
    const char* switched; ///< switched on in the same block
    /// Moves in the same block, changing nothing that the tone shows, so that only the cut tells the block apart.
    const char* alongside;
    double alongsideTo;
    std::vector<std::pair<const char*, double>> before;
    double rate = kRate;
};

void PrintTo(const SwitchCase& c, std::ostream* stream)
{
    *stream << c.product << " " << c.parameter << " with " << c.switched;
    for (const auto& [name, value] : c.before)
        *stream << ", " << name << " " << value;
    *stream << " at " << c.rate << " Hz";
}

class CutJoins : public testing::TestWithParam<SwitchCase>
{
protected:
    /// The left output of a 100 Hz tone at -14 dBFS in blocks of `blockSize`, from the block before the change to
    /// 4,096 samples after the block after it, so that what a delay holds comes out too. The change comes after a
    /// second, at the tone's crest: the jump if `jumps`, the switch if `switches`, and the case's ramp, which cuts the
    /// block, if `cut`.
    static Signal Play(const SwitchCase& c, int blockSize, bool cut, bool jumps = true, bool switches = true,
                       double phase = 0.25)
    {
        ProductRig rig(FindProduct(c.product), c.rate);
        for (const auto& [name, value] : c.before)
            rig.Set(name, value);
        rig.Set(c.parameter, c.from);
        return PlayJump(
            rig, blockSize, phase,
            [&] {
                if (jumps)
                    rig.Set(c.parameter, c.to);
                if (switches)
                    rig.Set(c.switched, 1.0);
                if (cut)
                    rig.Set(c.alongside, c.alongsideTo);
            },
            kDelayedTail);
    }

    static constexpr int kDelayedTail = 4096;
    /// The utility's "Delay - Samples" at the top of the host's 0..1.
    static constexpr double kLongestDelaySamples = 10000.0;

    TestModule module_;
};

TEST_P(CutJoins, FadeAJumpThatMeetsASwitchAsSmoothlyAsTheJumpAloneWhereverARampCutsIt)
{
    // The join fades over the host's block or its first 1,024 samples as where the block comes whole; where the delay
    // runs, what it holds of the old chain leaves it as smoothly as the new level enters it. So the jump with the
    // switch steps no more than the tone and the jump alone, measured with the delay as it runs and its line as the
    // moving time stretches it, and the switch adds no more than the steps of what it changes alone, nor than a fade
    // between two sounds of the tone's amplitude over the join: nothing where it changes nothing that the tone shows.
    // The bound takes nothing from what the switched sound plays by itself, so that a stage switched on from rest that
    // clicks is caught rather than excused by its own click.
    // Where the switch brings in a stage after the delay that shapes the signal, as the formula, the new chain's lines
    // hold what its new level made of the recent input, so that the jump is heard at once, on what the line gives, as
    // where no delay runs on a tone that much earlier in its cycle: 1,000 samples later, as it leaves the line, the
    // jump alone stepped 0.0028495 in 512-frame blocks, where the fade at the change steps 0.0028690.
    const SwitchCase& c = GetParam();
    SwitchCase undelayed = c;
    double delayed = 0.0; // samples
    std::erase_if(undelayed.before, [&delayed](const auto& setting) {
        const std::string_view name = setting.first;
        if (name == "Delay - Samples")
            delayed = std::round(setting.second * kLongestDelaySamples);
        return name == "Delay - Delay" || name == "Delay - Samples";
    });
    const double undelayedPhase = 0.25 - delayed * 100.0 / c.rate;
    const double ownStep = LargestStep(Sine(100.0, c.rate, 1000, 0.2));
    for (const int blockSize : {1, 32, 512, 4096})
    {
        SCOPED_TRACE(blockSize);
        const Signal cut = Play(c, blockSize, true);
        EXPECT_TRUE(SignalsMatch(cut, Play(c, blockSize, false), 1e-6));
        const double jumpAlone = std::max({ownStep, LargestStep(Play(c, blockSize, true, true, false)),
                                           LargestStep(Play(undelayed, blockSize, true, true, false, undelayedPhase))});
        Signal switched = Play(c, blockSize, true, false, true);
        const Signal neither = Play(c, blockSize, true, false, false);
        std::ranges::transform(switched, neither, switched.begin(), std::minus());
        const double switchAlone = std::min(LargestStep(switched), 2 * 0.2 / std::min(blockSize, 1024));
        EXPECT_LE(LargestStep(cut), (jumpAlone + switchAlone) * 1.001)
            << "the tone's own is " << ownStep << ", the jump's alone " << jumpAlone << ", what the switch adds "
            << switchAlone;
    }
}

/// The utility's Volume from 0 to -21 dB and its Gain from 0 to -19 dB with each of its switches while the delay time
/// moves within half a sample at any rate up to 192 kHz, the Volume also with the delay running shorter than the join,
/// about as long and longer, and again at 96 kHz, where the same time is twice as many samples; the limiter's Output
/// gain with its harmonics switched on at none, while its threshold moves with the saturation disabled.
std::vector<SwitchCase> MakeSwitchCases()
{
    // Of a tone that comes alike on both channels, the left one: swapping, the right channel's inversion, the formula
    // "x", the coder's Mono+Stereo and the delay switched on at no length change nothing that it shows.
    const char* const switches[] = {"Math - Math",
                                    "DC blocker - DC blocker",
                                    "Basic - Invert left channel",
                                    "Basic - Invert right channel",
                                    "Basic - Swap left and right",
                                    "RMS - RMS",
                                    "Envelope - Envelope",
                                    "Expression - Expression",
                                    "Coder - Coder"};
    const double delays[] = {0.01, 0.05, 0.1, 0.2}; // 100, 500, 1,000 and 2,000 samples
    std::vector<SwitchCase> cases;
    for (const auto& [parameter, from, to] : {std::tuple("Basic - Volume", 1.0, 0.3), {"Basic - Gain", 0.5, 0.2}})
    {
        cases.push_back({"Orvanel", parameter, from, to, "Delay - Delay", "Delay - Milliseconds", 0.02});
        for (const char* const switched : switches)
        {
            cases.push_back({"Orvanel", parameter, from, to, switched, "Delay - Milliseconds", 0.02});
            for (const double delay : delays)
            {
                if (std::string_view(parameter) == "Basic - Volume")
                    cases.push_back({"Orvanel",
                                     parameter,
                                     from,
                                     to,
                                     switched,
                                     "Delay - Milliseconds",
                                     0.02,
                                     {{"Delay - Delay", 1.0}, {"Delay - Samples", delay}}});
            }
        }
    }
    constexpr double kHighRate = 96000.0;
    cases.push_back(
        {"Orvanel", "Basic - Volume", 1.0, 0.3, "Delay - Delay", "Delay - Milliseconds", 0.02, {}, kHighRate});
    for (const double delay : delays)
    {
        cases.push_back({"Orvanel",
                         "Basic - Volume",
                         1.0,
                         0.3,
                         "Basic - Invert left channel",
                         "Delay - Milliseconds",
                         0.02,
                         {{"Delay - Delay", 1.0}, {"Delay - Samples", delay}},
                         kHighRate});
    }
    cases.push_back({"Sebbolt", "Output gain", 0.5, 0.3, "Harmonics - Harmonics", "Threshold", 0.9, {{"Mode", 1.0}}});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Products, CutJoins, testing::ValuesIn(MakeSwitchCases()),
                         [](const auto& test) { return std::string(test.param.product) + std::to_string(test.index); });
} // namespace

namespace
{
using tone::Context;
using tone::Move;

/// The most that two signals of one length differ by at a sample.
double LargestDifference(const Signal& one, const Signal& other)
{
    double most = 0.0;
    for (std::size_t i = 0; i < one.size(); ++i)
        most = std::max(most, std::abs(static_cast<double>(one[i]) - other[i]));
    return most;
}

/// A host's rate and the length of its blocks.
struct BesideJumpFormat
{
    double rate;
    int blockSize;
    int backBlocks = 0; ///< after which what moved moves back, within the join; 0 where nothing does
};

// The blocks of 1,000 frames at 96 kHz join over as long as 460 at 44.1 kHz and take the tone's steps at less than
// half their size. Over blocks of 32 frames a twin that joined over the block alone faded the switch's two sounds into
// each other faster than the jump beside it glides, a step of up to 0.0055 against the tone's 0.0014 at 96 kHz. There
// the join lasts several blocks, and both moving back within it take it up: a twin that held the first settings and
// went on fading into the newest stepped by the share that it had reached of what the effect's sound stepped, 0.047 at
// 48 kHz with the vibrato's jump taken at once and 0.050 where the ring modulator's first oscillator went off again.
// The survey of continuous parameters hears each at 44.1, 48 and 96 kHz in blocks of 512 too, and at 44.1 kHz in
// blocks of 32.
constexpr BesideJumpFormat kBesideJumpFormats[] = {{kRate, 512},     {kRate, 4096},    {kRate, 32},     {48000.0, 512},
                                                   {96000.0, 512},   {96000.0, 1000},  {48000.0, 32},   {96000.0, 32},
                                                   {48000.0, 32, 3}, {48000.0, 32, 8}, {96000.0, 32, 8}};

/// A product in one host's format.
struct BesideJumpHosting
{
    const YProductTraits* product;
    BesideJumpFormat format;
    /// The names of the continuous parameters that jump, each that a context hears in turn; none for the survey's own.
    std::vector<std::string> jumps = {};
    /// The names of stepped parameters that stay where they are beside them.
    std::vector<std::string> kept = {};
    /// The part of the stepped parameters that move, every `parts`-th from the `part`-th, so that a product with many
    /// of them is heard in cases of its own that the shards share out.
    int part = 0;
    int parts = 1;
};

void PrintTo(const BesideJumpHosting& hosting, std::ostream* stream)
{
    *stream << hosting.product->name << " in " << hosting.format.blockSize << "-frame blocks at " << hosting.format.rate
            << " Hz";
    if (hosting.format.backBlocks > 0)
        *stream << ", back after " << hosting.format.backBlocks;
    if (hosting.parts > 1)
        *stream << ", stepped parameters of part " << hosting.part + 1 << " of " << hosting.parts;
}

/// Each of a product's switches, choices and counts moved to the farther end beside a jump of a continuous parameter,
/// under each of the settings that the surveys of a host's moves take (tone::HeardContexts()): the output gain, or
/// else the first continuous parameter, from where the settings hold it; where the settings name what they let be
/// heard, the first continuous parameter of those, beside each stepped one of them.
class SteppedBesideJump : public testing::TestWithParam<BesideJumpHosting>
{
protected:
    static constexpr int kTail = 4096;
    /// Two sounds that differ by no more than this, -80 dB of the tone, sound alike.
    static constexpr double kAlike = 1e-4 * 0.2;

    /// Whether the parameter is the effect's own, rather than a modulator's, a multiparameter's or a MIDI
    /// controller's.
    static bool IsEffects(ProductRig& rig, int id)
    {
        const std::string name = rig->GetParameterID(id).ToUtf8();
        return !name.starts_with("LFO ") && !name.starts_with("MultiParameter") && !name.starts_with("MIDI ");
    }

    /// Whether the product plays a sound of its own, another in each instance, which is turned off so that the tone
    /// alone is heard; its dry signal then jumps.
    static bool Generates(ProductRig& rig)
    {
        return rig->GetParameterIndexByName("Wet") >= 0 && rig->GetParameterIndexByName("Dry") >= 0;
    }

    static Move MoveOf(ProductRig& rig, const Context& context, int id, bool stepped)
    {
        const double from = context.ValueOf(id, rig->GetParameterDefaultValue(id));
        const double to = stepped ? (from < 0.5 ? 1.0 : 0.0) : tone::MoveOnScale(from);
        return {id, rig->GetParameterID(id).ToUtf8(), from, to};
    }

    /// The continuous parameter that jumps under the context: none (an id of -1) where the product has none.
    static Move FindJump(ProductRig& rig, const Context& context)
    {
        const auto continuous = [&](int id) { return !tone::IsStepped(*rig, id) && IsEffects(rig, id); };
        if (!context.heard.empty())
        {
            for (int id = 0; id < rig->GetNumberOfVisibleParameters(); ++id)
            {
                if (continuous(id) && context.Hears(MoveOf(rig, context, id, false)))
                    return MoveOf(rig, context, id, false);
            }
        }
        const std::span<const YParameterDescription> records = rig->GetEffect().GetDescription().parameters;
        const auto gain = std::ranges::find_if(records, [](const auto& record) {
            return record.flags.outputGain && record.flags.automatable && record.kind == YParameterKind::Real;
        });
        const std::string wanted = Generates(rig) ? "Dry" : gain == records.end() ? "" : gain->name.ToUtf8();
        for (int id = 0; id < rig->GetNumberOfVisibleParameters(); ++id)
        {
            if (continuous(id) && (wanted.empty() || rig->GetParameterName(id).ToUtf8() == wanted))
                return MoveOf(rig, context, id, false);
        }
        return {};
    }

    /// The left output around the change under the context, which makes the jump if `jumps` and the stepped move if
    /// `steps`; where `jumpedBefore`, the jump's parameter stands at its new value from the start instead, and where
    /// `steppedBefore` the stepped one. Where the format says so, what moved moves back.
    Signal Play(const Context& context, const Move& jump, const Move& step, bool jumps, bool steps,
                bool jumpedBefore = false, bool steppedBefore = false) const
    {
        const BesideJumpFormat& format = GetParam().format;
        ProductRig rig(*GetParam().product, format.rate);
        if (context.wire)
            context.wire(*rig);
        for (const Move& setting : context.settings)
            rig->SetParameter(setting.id, setting.to);
        if (jump.id >= 0)
            rig->SetParameter(jump.id, jumpedBefore ? jump.to : jump.from);
        if (steppedBefore && step.id >= 0)
            rig->SetParameter(step.id, step.to);
        if (seed_ != nullptr)
            rig->GetEffect().CopyRunningState((*seed_)->GetEffect());
        return PlayJump(
            rig, format.blockSize, 0.25,
            [&] {
                if (jumps && jump.id >= 0)
                    rig->SetParameter(jump.id, jump.to);
                if (steps && step.id >= 0)
                    rig->SetParameter(step.id, step.to);
            },
            kTail,
            [&] {
                if (jumps && jump.id >= 0)
                    rig->SetParameter(jump.id, jump.from);
                if (steps && step.id >= 0)
                    rig->SetParameter(step.id, step.from);
            },
            format.backBlocks);
    }

    /// Which continuous parameters jump beside the stepped ones under each context.
    enum class Jumps
    {
        First, ///< one: FindJump()'s
        Named, ///< each of the hosting's that the context hears, in turn
        Every, ///< each that the context hears, in turn; FindJump()'s where it hears none
    };

    /// The continuous parameters that jump under the context.
    static std::vector<Move> FindJumps(ProductRig& rig, const Context& context, Jumps jumps)
    {
        if (jumps == Jumps::First)
            return {FindJump(rig, context)};
        std::vector<Move> found;
        for (int id = 0; id < rig->GetNumberOfVisibleParameters(); ++id)
        {
            if (tone::IsStepped(*rig, id) || !IsEffects(rig, id))
                continue;
            const Move jump = MoveOf(rig, context, id, false);
            const bool named =
                jumps == Jumps::Every || std::ranges::find(GetParam().jumps, jump.name) != GetParam().jumps.end();
            if (named && context.Hears(jump))
                found.push_back(jump);
        }
        if (found.empty() && jumps == Jumps::Every)
            found.push_back(FindJump(rig, context));
        return found;
    }

    /// Every product joins such a block, through a twin or its own chains, or has no stepped setting that it hears.
    /// One without a continuous parameter has no jump: its stepped settings alone are held to the tone. Under the
    /// defaults every stepped parameter moves; under the other settings each that they let be heard.
    void Survey(Jumps jumps)
    {
        const BesideJumpFormat& format = GetParam().format;
        ASSERT_NO_FATAL_FAILURE(DrawOneSoundWhereRandom());
        std::vector<Context> contexts;
        std::vector<int> stepped;
        {
            ProductRig rig(*GetParam().product, format.rate);
            ASSERT_NO_THROW(contexts = tone::HeardContexts(*rig, Generates(rig)));
            for (int id = 0; id < rig->GetNumberOfVisibleParameters(); ++id)
            {
                const bool kept =
                    std::ranges::find(GetParam().kept, rig->GetParameterID(id).ToUtf8()) != GetParam().kept.end();
                if (tone::IsStepped(*rig, id) && IsEffects(rig, id) && !kept)
                    stepped.push_back(id);
            }
        }
        std::vector<int> part;
        for (std::size_t index = GetParam().part; index < stepped.size(); index += GetParam().parts)
            part.push_back(stepped[index]);
        stepped = std::move(part);
        if (stepped.empty())
            GTEST_SKIP() << "no stepped parameter in this part";
        for (const Context& context : contexts)
        {
            std::vector<Move> steps;
            std::vector<Move> jumped;
            {
                ProductRig rig(*GetParam().product, format.rate);
                jumped = FindJumps(rig, context, jumps);
                for (const int id : stepped)
                {
                    const Move step = MoveOf(rig, context, id, true);
                    if (context.Hears(step))
                        steps.push_back(step);
                }
            }
            SurveyContext(context, &context == &contexts.front(), jumped, steps);
        }
    }

    /// Each of `steps` beside each of `jumps` under the context.
    void SurveyContext(const Context& context, bool standardContext, std::span<const Move> jumps,
                       std::span<const Move> steps) const
    {
        const BesideJumpFormat& format = GetParam().format;
        const int blockSize = format.blockSize;
        const int joinLength =
            std::max(blockSize, static_cast<int>(std::lround(YEffectTwin::kShortestJoinSeconds * format.rate)));
        const double ownStep = LargestStep(Sine(100.0, format.rate, 1000, 0.2));
        const Move none;
        const Signal neither = Play(context, none, none, false, false);
        // What the switch alone changes, heard beside the sound that neither changes, and its largest step.
        std::vector<Signal> switchedAlone;
        std::vector<double> switchStep;
        for (const Move& step : steps)
        {
            Signal switched = Play(context, none, step, false, true);
            switchStep.push_back(LargestStep(switched));
            std::ranges::transform(switched, neither, switched.begin(), std::minus());
            switchedAlone.push_back(std::move(switched));
        }
        for (const Move& jump : jumps)
        {
            const Signal jumped = jump.id >= 0 ? Play(context, jump, none, true, false) : neither;
            // The settings before both moves play on alone where the switch waits for what it starts to settle, and
            // step as their own sound does, which may lie beyond the tone's.
            const double jumpAlone = std::max({ownStep, LargestStep(neither), LargestStep(jumped)});
            // Beside a jump that nothing hears, no glide runs, and a switch that changes at once by itself may do so
            // here too: it may step by its own step, and no more.
            const bool jumpHeard = LargestDifference(jumped, neither) > kAlike;
            // Where both move back within the join, the sound between fades out while the newest fades in, each
            // covering its share of the distance between the two settings of the jump.
            const double fadedBack =
                format.backBlocks > 0
                    ? 2 * LargestDifference(Play(context, jump, none, false, false, true), neither) / joinLength
                    : 0.0;
            for (std::size_t index = 0; index < steps.size(); ++index)
            {
                const Move& step = steps[index];
                const Signal& switched = switchedAlone[index];
                // Beyond the defaults, only the settings under which the switch is heard alone add to what they hear.
                if (!standardContext && Peak(switched) <= kAlike)
                    continue;
                // Where both are joined, the new setting of the jump sounds from the block on rather than glides there
                // more slowly, and a switched sound that starts from rest, as stages that a new count adds, starts at
                // it: the switch alone where the jump was made before steps as much once its own join has passed.
                const Signal afterJump = Play(context, jump, step, false, true, true);
                const Signal settled(afterJump.begin() + blockSize + joinLength, afterJump.end());
                const double switchedAfterJump = LargestStep(settled);
                // A fade steps as much as the sound that it fades from or into, and by the share of the distance
                // between them that each sample covers: over the host's block between two sounds, each as loud as the
                // tone or louder, as a resonant loop plays it, or what the switch alone steps. Where both move back
                // before the switch alone has settled, the new settings are heard held from the start.
                const double heldPeak =
                    format.backBlocks > 0 ? Peak(Play(context, jump, step, false, false, true, true)) : Peak(settled);
                const double amplitude = std::max({0.2, Peak(neither), heldPeak});
                const double switchAlone = std::min(LargestStep(switched), 2 * amplitude / blockSize);
                double joinedBound = std::max(jumpAlone, switchedAfterJump) + switchAlone + fadedBack;
                const double both = LargestStep(Play(context, jump, step, jump.id >= 0, true));
                // Where the switch changes what the jump moves, as an asymmetric curve turns a lowered point into an
                // offset that a symmetric one does not make, the two fade from the sound that neither changes into
                // the one that both do, as the jump alone does where the switch was made before, from a sound that
                // lies the switch alone away: it steps as much as that glide. Played only where it is needed.
                double jumpAfterSwitch = 0.0;
                if (jumpHeard && both > joinedBound * 1.001)
                {
                    jumpAfterSwitch = LargestStep(Play(context, jump, step, true, false, false, true));
                    joinedBound = std::max(joinedBound, jumpAfterSwitch + switchAlone + fadedBack);
                }
                const double bound =
                    jumpHeard ? joinedBound : std::max({joinedBound, switchStep[index], LargestStep(afterJump)});
                EXPECT_LE(both, bound * 1.001)
                    << step.name << " " << step.from << " -> " << step.to << " beside " << jump.name << " " << jump.from
                    << " -> " << jump.to << " under " << context.name << ": the tone's own is " << ownStep
                    << ", the jump's alone " << jumpAlone << ", what the switch adds " << switchAlone
                    << ", the switch alone after the jump " << switchedAfterJump << ", the jump alone after the switch "
                    << jumpAfterSwitch;
            }
        }
    }

    /// Has every instance played from here on draw the sound that a new one draws, where the product's own sound
    /// differs from instance to instance, as a noise's: a jump that turns that sound up is then held against the same
    /// sound beside the switch as alone, rather than against another draw whose largest step lies elsewhere.
    void DrawOneSoundWhereRandom()
    {
        const Context defaults;
        const Move none;
        // A noise seeded from the clock draws the same in two instances made within one tick of it, so that it is
        // known by name.
        if (!PlaysSomethingNewEachStart(GetParam().product->name) &&
            Play(defaults, none, none, false, false) == Play(defaults, none, none, false, false))
            return;
        seed_ = std::make_unique<ProductRig>(*GetParam().product, GetParam().format.rate);
        ASSERT_EQ(Play(defaults, none, none, false, false), Play(defaults, none, none, false, false));
    }

    /// Every instance that draws a sound of its own draws the same from run to run.
    SteppingSeedClock seedClock_;
    TestModule module_;
    /// Where set, the instance, never played, whose running state every played one copies.
    std::unique_ptr<ProductRig> seed_;
};

TEST_P(SteppedBesideJump, StepNoMoreThanTheToneTheJumpAndWhatTheSwitchAlonePlays)
{
    Survey(Jumps::First);
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, SteppedBesideJump,
                         testing::ValuesIn(EveryProductIn<BesideJumpHosting>(kBesideJumpFormats)),
                         [](const testing::TestParamInfo<BesideJumpHosting>& hosting) {
                             const BesideJumpFormat& format = hosting.param.format;
                             return std::string(hosting.param.product->name) + "_" +
                                    std::to_string(static_cast<int>(format.rate)) + "Hz_" +
                                    std::to_string(format.blockSize) +
                                    (format.backBlocks > 0 ? "_back" + std::to_string(format.backBlocks) : "");
                         });
} // namespace

namespace
{
using SteppedBesideNamedJump = SteppedBesideJump;

TEST_P(SteppedBesideNamedJump, StepNoMoreThanTheToneTheJumpAndWhatTheSwitchAlonePlays)
{
    Survey(Jumps::Named);
}

// The shifter's switches beside a shift from 0 to -5,120 Hz, which they had cross the range within the block, and
// beside feedback from 0 to 40 %, which they had come in at once: its filter against aliasing rang and folded back at
// 5 kHz, 0.022 a sample against the bound's 0.0037, and the feedback stepped 0.011 against 0.0029. The
// synchronisation switched on beside the feedback stretched what the line held onto the longer delay, 2 % beyond.
const BesideJumpHosting kNamedJumps[] = {
    {&kPirrowenTraits, kBesideJumpFormats[0], {"Shift"}},
    {&kPirrowenTraits, kBesideJumpFormats[2], {"Shift"}},
    {&kPirrowenTraits, kBesideJumpFormats[0], {"Feedback"}},
    {&kPirrowenTraits, kBesideJumpFormats[2], {"Feedback"}},
    // Its character switched beside a move of its shape under 49.5 % feedback: the shape, taken at once, came round the
    // loop a delay later, where the fade had all but ended, 0.058 against 0.015; its prefiltering and synchronisation,
    // which change nothing under the defaults, made the fade carry the shape's whole move, 2 % beyond.
    {&kPirrowenTraits, kBesideJumpFormats[2], {"Shape - Shape", "Shape - Step sequencer"}},
    {&kPirrowenTraits, kBesideJumpFormats[4], {"Shape - Shape", "Shape - Step sequencer"}},
    // The band-pass's low-pass switched on beside a jump of the high-pass's Q at 159 Hz: taken at once, the resonant
    // high-pass rang through the fade, 0.0050 against 0.0043.
    {&kQuorvelTraits, kBesideJumpFormats[0], {"High-pass filter - Q"}},
    {&kQuorvelTraits, kBesideJumpFormats[2], {"High-pass filter - Q"}},
    // The phaser's count of stages raised from 10 to 100 beside its Min frequency 400 Hz -> 6.3 kHz: settings taken at
    // once, the stages that came in replayed what the chain had heard at the old corners, 0.0071 against 0.0037.
    {&kYelvaroTraits, kBesideJumpFormats[0], {"Min frequency"}},
    {&kYelvaroTraits, kBesideJumpFormats[1], {"Min frequency"}},
    {&kYelvaroTraits, kBesideJumpFormats[2], {"Min frequency"}},
    // The vibrato's synchronisation switched on beside a jump of its Rate: the LFO took the song's phase at once,
    // 0.16 a sample against the tone's 0.0028.
    {&kKestlinTraits, kBesideJumpFormats[0], {"Rate"}},
    {&kKestlinTraits, kBesideJumpFormats[1], {"Rate"}},
    {&kKestlinTraits, kBesideJumpFormats[2], {"Rate"}},
    // The equalizer's band switched on under every band's gain beside its dry/wet at 192 kHz in blocks of 32: while
    // the band settles unheard, the settings before both moves play on alone, and their own sound steps 0.000685
    // against the tone's 0.000654 and the jump's 0.000669, which alone were taken as what the join may step.
    {&kTolvanetTraits, {192000.0, 32}, {"Dry/wet"}},
};

INSTANTIATE_TEST_SUITE_P(Products, SteppedBesideNamedJump, testing::ValuesIn(kNamedJumps),
                         [](const testing::TestParamInfo<BesideJumpHosting>& hosting) {
                             std::string name = std::string(hosting.param.product->name) + "_";
                             std::ranges::copy_if(hosting.param.jumps.front(), std::back_inserter(name),
                                                  [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
                             return name + "_" + std::to_string(hosting.param.format.blockSize);
                         });

/// The survey beside every continuous parameter that each context hears, rather than the first, in the host's most
/// common format alone.
using SteppedBesideEveryJump = SteppedBesideJump;

/// Each product's stepped parameters are heard beside every jump in this many parts, each a case of its own: in one,
/// the ring modulator's, with a type for each step of its shapes, take about nine of the ten minutes that a test may
/// run under the sanitizers.
constexpr int kSteppedParts = 4;

TEST_P(SteppedBesideEveryJump, StepNoMoreThanTheToneAnyJumpAndWhatTheSwitchAlonePlays)
{
    Survey(Jumps::Every);
}

std::vector<BesideJumpHosting> EveryProductAtTheCommonFormat()
{
    std::vector<BesideJumpHosting> hostings;
    for (const YProductTraits* product : kEveryProduct)
    {
        for (int part = 0; part < kSteppedParts; ++part)
            hostings.push_back({product, kBesideJumpFormats[0], {}, {}, part, kSteppedParts});
    }
    return hostings;
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, SteppedBesideEveryJump, testing::ValuesIn(EveryProductAtTheCommonFormat()),
                         [](const testing::TestParamInfo<BesideJumpHosting>& hosting) {
                             return std::string(hosting.param.product->name) + "_Part" +
                                    std::to_string(hosting.param.part + 1);
                         });
} // namespace
