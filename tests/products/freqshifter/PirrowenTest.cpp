#include "products/freqshifter/PirrowenAudioEffectPlugin.h"

#include "core/threads/YLockGuard.h"
#include "data/module/YModule.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "host/hosting/HostedPlugin.h"
#include "plugin/modulation/OscillatorShape.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "products/freqshifter/PirrowenTraits.h"
#include "products/freqshifter/ShifterChannel.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/dsp/primitives/EveryLevelTest.h"
#include "support/plugin/core/EffectRig.h"
#include "support/plugin/shell/HostedProduct.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <optional>
#include <ranges>
#include <string>
#include <variant>
#include <vector>

std::span<const uint8_t> GetLibraryResources();

namespace
{
using namespace sound;
using Rig = EffectRig<PirrowenAudioEffectPlugin>;
constexpr double kRate = 44100.0;
constexpr float kInputPeak = 0.35f;

/// Sets the parameter that the host shows as `name` to `value01`, where the product has one of that name.
void SetByName(const HostedProduct& product, host::HostedPlugin& hosted, const char* name, double value01)
{
    const int index = product.GetNewest()->GetParameterIndexByName(name);
    EXPECT_GE(index, 0) << name;
    if (index >= 0)
        hosted.SetParameter(index, value01);
}

/// The shifter through the VST 2.4 interface, with each of `settings` made by the name that the host shows, in the
/// host's 0..1 (SetByName()).
std::unique_ptr<host::HostedPlugin> CreateWith(HostedProduct& product,
                                               std::initializer_list<std::pair<const char*, double>> settings)
{
    std::unique_ptr<host::HostedPlugin> hosted = product.Create(host::Format::Vst2);
    for (const auto& [name, value01] : settings)
        SetByName(product, *hosted, name, value01);
    return hosted;
}

TEST(FrequencyShifter, MovesEachChannelByItsShareAndSuppressesTheMirror)
{
    Rig rig;
    rig.Type("Shift", "-100");
    EXPECT_NEAR(rig.Parameter("Shift").real.value, -0.21544, 1e-5);
    rig.Set("Width", -1.5);
    rig.Prepare(3, kRate);
    const auto output = rig.Process(Sine(1000.0, kRate, 44100));
    const double shifts[] = {-100.0, 150.0, -225.0};
    for (int channel = 0; channel < 3; ++channel)
    {
        EXPECT_NEAR(ToneLevel(Settled(output[channel]), 1000.0 + shifts[channel], kRate), 0.0, 0.1);
        EXPECT_LT(ToneLevel(Settled(output[channel]), 1000.0 - shifts[channel], kRate), -40.0);
    }
}

TEST(FrequencyShifter, SoundsTheSameWhetherItsChannelsRunInPairsOrAlone)
{
    // Channels that take whole blocks share the quadrature network two at a time, and the last of an odd number runs
    // alone: every channel must come out as a single one would, to the bit.
    const Signal input = Noise(3000, 0.3f);
    const auto render = [&input](int channels) {
        Rig rig;
        rig.Type("Shift", "250");
        rig.Set("FeedBack", 0.4);
        rig.Set("FeedBackDelay", 0.1);
        rig.Prepare(channels, kRate);
        return rig.Process(input);
    };
    const Signal alone = render(1)[0];
    for (const Signal& channel : render(3))
        EXPECT_TRUE(std::ranges::equal(channel, alone));
}

TEST(FrequencyShifter, FiltersWhatWouldFoldBack)
{
    Rig rig;
    rig.Type("Shift", "-1000");
    rig.Prepare(1, kRate);
    const auto folded = [&] { return ToneLevel(Settled(rig.Process(Sine(500.0, kRate, 22050))[0]), 500.0, kRate); };

    // Four high-passes of Q 0.7, an octave below their corner.
    EXPECT_NEAR(folded(), -49.5, 0.2);
    rig.Set("Prefiltering", 0);
    EXPECT_NEAR(folded(), 0.0, 0.1);
}

TEST(FrequencyShifter, CarriesItsFiltersOverAJumpOfSettingsWithoutABurst)
{
    // What the quadrature network and the filter against aliasing hold for one design would burst if it rang out
    // through another's: after the jump the sound stays near what the new settings make of the same input.
    struct Jump
    {
        const char* what;
        const char* shift;
        int character;
        const char* newShift;
        int newCharacter;
    };
    const Jump jumps[] = {
        {"another character", "250", 3, "250", 0},        {"another character", "-3000", 0, "-3000", 2},
        {"the low-pass moved", "9000", 0, "100", 0},      {"the high-pass moved", "-9000", 1, "-100", 1},
        {"low-pass to high-pass", "8000", 0, "-8000", 0},
    };
    const Signal input = Noise(Frames(1.2, kRate), kInputPeak);
    const int jump = Frames(1.0, kRate);
    for (const Jump& tested : jumps)
    {
        const auto make = [](const char* shift, int character) {
            auto rig = std::make_unique<Rig>();
            rig->Type("Shift", shift);
            rig->Set("Character", character);
            rig->Prepare(1, kRate);
            return rig;
        };
        const auto rig = make(tested.shift, tested.character);
        rig->Process(Signal(input.begin(), input.begin() + jump));
        rig->Type("Shift", tested.newShift);
        rig->Set("Character", tested.newCharacter);
        const Signal jumped = rig->Process(Signal(input.begin() + jump, input.end()))[0];
        const Signal steady = make(tested.newShift, tested.newCharacter)->Process(input)[0];
        EXPECT_LE(Peak(jumped), 1.2 * Peak(std::span(steady).subspan(jump))) << tested.what;
    }
}

TEST(FrequencyShifter, ShiftsItsFeedbackAgainWhetherTheDelayIsShorterThanABlockOrNot)
{
    // The delay is 44 samples: longer blocks go sample by sample, the others a whole block at a time. Changing from
    // one way to the other must carry the filters on.
    const Signal input = Sine(1000.0, kRate, 22050);
    const auto render = [&input](std::initializer_list<int> blockSizes) {
        Rig rig;
        rig.Type("Shift", "100");
        rig.Set("FeedBack", 0.5);
        rig.Set("FeedBackDelay", 0.001);
        rig.Set("DryWet", 0.5);
        rig.Prepare(1, kRate);
        Signal output;
        const std::size_t partLength = input.size() / blockSizes.size();
        auto part = input.begin();
        for (const int blockSize : blockSizes)
        {
            const Signal processed = rig.Process(Signal(part, part + partLength), blockSize)[0];
            output.insert(output.end(), processed.begin(), processed.end());
            part += partLength;
        }
        return output;
    };
    const Signal output = render({44});
    EXPECT_TRUE(SignalsMatch(render({256}), output, 1e-4));
    EXPECT_TRUE(SignalsMatch(render({64, 32, 64, 32, 64}), output, 1e-4));
    for (const auto& [frequency, amplitude] : {std::pair{1000.0, 0.5}, {1100.0, 0.5}, {1200.0, 0.25}, {1300.0, 0.125}})
        EXPECT_NEAR(ToneLevel(Settled(output), frequency, kRate), ToDecibels(amplitude), 0.1) << frequency;
}

TEST(FrequencyShifter, FadesWhatItFeedsBackWithoutAClickWhenTheDelayMovesBeforeEveryBlock)
{
    // As a host automates the delay: every change fades what the line feeds back from the old delay to the new one,
    // both read from what it has kept. Every processor level must give the same bits, and the sound must move no
    // faster than held sound does.
    constexpr int kBlock = 32;
    const Signal input = Sine(440.0, kRate, 32 * 2000, kInputPeak);
    const auto render = [&input](int level, bool moving) {
        const ScopedCpuLevel scoped(level);
        Rig rig;
        rig.Type("Shift", "50");
        rig.Set("FeedBack", 0.7);
        rig.Set("FeedBackDelay", 0.5);
        rig.Prepare(2, kRate);
        std::vector<Signal> output(2);
        for (std::size_t at = 0, block = 0; at < input.size(); at += kBlock, ++block)
        {
            if (moving)
                rig.Set("FeedBackDelay", 0.5 + 0.05 * std::sin(0.37 * static_cast<double>(block)));
            const auto processed = rig.Process(Signal(input.begin() + at, input.begin() + at + kBlock), kBlock);
            for (int channel = 0; channel < 2; ++channel)
                output[channel].insert(output[channel].end(), processed[channel].begin(), processed[channel].end());
        }
        return output;
    };
    const auto largestStep = [](const Signal& signal) {
        float largest = 0.0f;
        for (std::size_t i = 1; i < signal.size(); ++i)
            largest = std::max(largest, std::abs(signal[i] - signal[i - 1]));
        return largest;
    };

    const std::vector<Signal> reference = render(0, true);
    for (int level = 1; level <= EveryLevelTest::HighestLevel(); ++level)
        EXPECT_EQ(render(level, true), reference) << level;
    EXPECT_LT(largestStep(reference[0]), 1.5f * largestStep(render(0, false)[0]));
}

TEST(FrequencyShifter, FadesItsFeedbackDownToAShorterDelayOverTheBlockAndFeedsBackAtItFromThen)
{
    // Squeezed onto a 25th of its length, what the line held played back 25 times as fast: steps of eight times the
    // sound's own. It fades from the long delay to the short one across the block now, and then holds the short one.
    const auto respond = [](Rig& rig, double feedback) {
        rig.Process(Signal(2 * static_cast<std::size_t>(kRate), 0.0f), 256);
        rig.Set("FeedBack", feedback);
        return rig.Process(Impulse(2048), 256)[0];
    };
    for (const int blockSize : {512, 4096})
    {
        const int settled = 16 * blockSize;
        const Signal input = Sine(440.0, kRate, settled + 2 * blockSize, kInputPeak);
        const auto render = [&](double feedback, double delay, std::optional<double> moved) {
            auto rig = std::make_unique<Rig>();
            rig->Type("Shift", "50");
            rig->Set("FeedBack", feedback);
            rig->Set("FeedBackDelay", delay);
            rig->Prepare(1, kRate);
            Signal output = rig->Process(Signal(input.begin(), input.begin() + settled), blockSize)[0];
            if (moved)
                rig->Set("FeedBackDelay", *moved);
            const Signal after = rig->Process(Signal(input.begin() + settled, input.end()), blockSize)[0];
            output.insert(output.end(), after.begin(), after.end());
            return std::pair{std::move(rig), output};
        };
        const auto heard = [settled](const Signal& output) {
            return LargestStep(std::span(output).subspan(static_cast<std::size_t>(settled) - 64));
        };
        auto [moving, played] = render(0.5, 0.25, 0.01);
        const double held = std::max(heard(render(0.5, 0.25, {}).second), heard(render(0.5, 0.01, {}).second));
        EXPECT_LE(heard(played), 1.5 * held) << blockSize;

        // What the line held dies away in silence, as in an instance at the same phase that fed nothing back; then an
        // impulse comes back 10 ms later.
        auto [plain, unused] = render(0.0, 0.01, {});
        const Signal direct = respond(*plain, 0.0);
        const Signal echoing = respond(*moving, 0.9);
        const auto echo =
            std::ranges::mismatch(direct, echoing, [](float a, float b) { return std::abs(a - b) < 1e-4f; }).in1;
        EXPECT_EQ(echo - direct.begin(), 441) << blockSize;
    }
}

TEST(FrequencyShifter, LengthensItsDelayUnderFeedbackNoMoreSteeplyThanTheDelaysOnItsWay)
{
    // A delay that a host lengthens from 0 to 2.5 ms under 70 % feedback, at a shift of 0 Hz. Faded from the one tap to
    // the other within the loop, which circulates what the fade mixes, it stepped 0.00415 against the 0.00339 that the
    // delays on its way step, held, in 512-frame blocks, 0.00455 in 32 and 0.00356 in 4,096. With a loop of its own,
    // faded in over a host's block, 0.00339, 0.00547 and 0.00339. Faded in over the new loop's echo fall too: 0.00334,
    // 0.00294 and 0.00339.
    constexpr double kMoved = 0.0025; // seconds
    constexpr int kWaySteps = 20;
    for (const int blockSize : {512, 32, 4096})
    {
        const int settled = std::max(16 * blockSize, 32768);
        const Signal input = Sine(100.0, kRate, settled + 4 * std::max(blockSize, 512), 0.2f);
        const auto largestStep = [&](double delay, std::optional<double> moved) {
            Rig rig;
            rig.Set("FeedBack", 0.7);
            rig.Set("FeedBackDelay", delay);
            rig.Prepare(1, kRate);
            Signal output = rig.Process(Signal(input.begin(), input.begin() + settled), blockSize)[0];
            if (moved)
                rig.Set("FeedBackDelay", *moved);
            const Signal after = rig.Process(Signal(input.begin() + settled, input.end()), blockSize)[0];
            output.insert(output.end(), after.begin(), after.end());
            return LargestStep(std::span(output).subspan(static_cast<std::size_t>(settled) - 64));
        };
        // The host's value glides, and the delay is its square.
        double onTheWay = 0.0;
        for (int k = 0; k <= kWaySteps; ++k)
            onTheWay = std::max(onTheWay, largestStep(kMoved * k * k / (kWaySteps * kWaySteps), {}));
        EXPECT_LE(largestStep(0.0, kMoved), onTheWay) << blockSize;
    }
}

TEST(FrequencyShifter, StartsItsLoopAnewAtAShiftThatLeapsUnderFeedbackAsThoughItHadBeenHeldThere)
{
    // Glided, the echoes under way would be shifted on at the new shift, which no setting held plays. The loop starts
    // anew from what it was given instead, and once the block's fade has passed it plays what an instance held at the
    // new shift from the start plays, but for the echoes older than its replay, which have fallen by 60 dB. Shifts of
    // whole hertz moved after a whole second, where a glide between them over the host's block would turn the
    // oscillator by whole cycles beyond the new shift's own turn (within 1e-6), stand at the same phase as the held
    // instance's: the new shift starts where it reaches the block's end as that glide does. A replay longer than a
    // block's share goes on over the blocks after the move, while the old loop plays on alone, as held at the old
    // shift, and the fade starts once the new loop has caught up.
    using Channel = ShifterChannel;
    constexpr int kBlock = 441;
    constexpr int kMoveFrame = 44100;
    constexpr int kLatest = static_cast<int>(Channel::kLongestReplay * kRate) / (Channel::kReplayPerFrame - 1) + kBlock;
    const Signal input = Sine(3000.0, kRate, 2 * kMoveFrame, kInputPeak);
    // Pieces of the replay pass whole where the delay is long enough, and go sample by sample where it is not; ten
    // rounds of 10 ms, or what the network takes to settle, outlast the share of the block of the move.
    const std::pair<double, double> settings[] = {{0.0, 0.01}, {1.0, 0.01}, {0.0, 0.0005}, {1.0, 0.0005}};
    for (const auto& [prefiltering, delay] : settings)
    {
        const auto render = [&](const char* before, const char* after) {
            Rig rig;
            rig.Set("Prefiltering", prefiltering);
            rig.Set("FeedBack", 0.5);
            rig.Set("FeedBackDelay", delay);
            rig.Type("Shift", before);
            rig.Prepare(1, kRate);
            Signal output = rig.Process(Signal(input.begin(), input.begin() + kMoveFrame), kBlock)[0];
            rig.Type("Shift", after);
            const Signal moved = rig.Process(Signal(input.begin() + kMoveFrame, input.end()), kBlock)[0];
            output.insert(output.end(), moved.begin(), moved.end());
            return output;
        };
        const Signal heldBefore = render("596", "596");
        const Signal held = render("-1446", "-1446");
        const Signal moved = render("596", "-1446");
        const auto same = [](float a, float b) { return std::abs(a - b) <= 1e-5f; };
        const auto fadeStart = static_cast<int>(std::ranges::mismatch(moved, heldBefore, same).in1 - moved.begin());
        EXPECT_EQ(fadeStart % kBlock, 0) << prefiltering << " " << delay;
        EXPECT_GT(fadeStart, kMoveFrame) << fadeStart << " " << prefiltering << " " << delay;
        EXPECT_LE(fadeStart, kMoveFrame + kLatest) << prefiltering << " " << delay;
        const auto afterFade = [&](const Signal& output) { return std::span(output).subspan(fadeStart + kBlock); };
        EXPECT_TRUE(SignalsMatch(afterFade(moved), afterFade(held), 1e-3 * kInputPeak)) << prefiltering << " " << delay;
    }
}

/// A shift that the host types in, and a basic shape position, taken at a frame.
struct ShapeMove
{
    int frame;
    const char* shift;
    double shape;
};

/// The shifter on one channel under `feedback` round 10 ms, in blocks of `block`: `input` from the first of `moves`
/// on, and each of the others taken from its frame on, which lies on a block's edge.
Signal PlayShapeMoves(const Signal& input, double feedback, int block, std::initializer_list<ShapeMove> moves)
{
    Rig rig;
    const auto take = [&](const ShapeMove& move) {
        rig.Type("Shift", move.shift);
        const YLockGuard guard(rig->GetLock());
        YSignalGenerator& generator = *std::get<YSignalGenerator*>(
            rig->GetDescription().specialParameters[PirrowenAudioEffectPlugin::kShapeIndex].object);
        ResetToBasicShape(generator, move.shape);
        generator.changedFlag = true;
    };
    rig.Set("FeedBack", feedback);
    rig.Set("FeedBackDelay", 0.01);
    take(*moves.begin());
    rig.Prepare(1, kRate);
    Signal output;
    for (auto move = moves.begin(); move != moves.end(); ++move)
    {
        if (move != moves.begin())
            take(*move);
        const int end = std::next(move) == moves.end() ? static_cast<int>(input.size()) : std::next(move)->frame;
        const Signal played = rig.Process(Signal(input.begin() + move->frame, input.begin() + end), block)[0];
        output.insert(output.end(), played.begin(), played.end());
    }
    return output;
}

/// The shapes of FrequencyShifter's shape changes beside a leap, and the feedback that each is heard under.
struct ShapeUnderFeedback
{
    double shape; // basic shape position
    double feedback;
};
constexpr double kSineShape = 5.0;
constexpr ShapeUnderFeedback kShapesUnderFeedback[] = {{.shape = 6.0, .feedback = 0.5},
                                                       {.shape = 11.0, .feedback = 0.6}}; // harmonics, rectangle

TEST(FrequencyShifter, StartsItsLoopAnewOnANewShapeAtOnceWhileTheOldLoopPlaysOnTheOldOne)
{
    // A shape that changes with a shift that leaps under feedback: joined over the echoes' fall, the new loop would
    // replay the input at the new shift on the old shape, where no setting plays it, and the old loop would play the
    // old echoes on the new one. The new loop takes the new shape at once, and the old loop plays on as the settings
    // before did: until the fade starts the move plays what they play, and once it has passed, what the new settings
    // held from the start play, but for the echoes older than the replay, which have fallen by 60 dB. A rectangle
    // reaches sqrt(2) times as far round the loop as a sine: replayed for as long as the feedback alone takes to fall,
    // the new loop still carried 1 % of its own level from where its replay began at 60 %.
    constexpr int kBlock = 441;
    constexpr int kMoveFrame = 44100;
    constexpr int kLatest =
        static_cast<int>(ShifterChannel::kLongestReplay * kRate) / (ShifterChannel::kReplayPerFrame - 1) + kBlock;
    const Signal input = Sine(3000.0, kRate, 2 * kMoveFrame, kInputPeak);
    for (const auto& [shape, feedback] : kShapesUnderFeedback)
    {
        const Signal before =
            PlayShapeMoves(input, feedback, kBlock, {{0, "596", kSineShape}, {kMoveFrame, "596", kSineShape}});
        const Signal held =
            PlayShapeMoves(input, feedback, kBlock, {{0, "-1446", shape}, {kMoveFrame, "-1446", shape}});
        const Signal moved =
            PlayShapeMoves(input, feedback, kBlock, {{0, "596", kSineShape}, {kMoveFrame, "-1446", shape}});
        const auto same = [](float a, float b) { return std::abs(a - b) <= 1e-5f; };
        const auto fadeStart = static_cast<int>(std::ranges::mismatch(moved, before, same).in1 - moved.begin());
        EXPECT_GT(fadeStart, kMoveFrame) << shape;
        EXPECT_LE(fadeStart, kMoveFrame + kLatest) << shape;
        const auto afterFade = [&](const Signal& output) { return std::span(output).subspan(fadeStart + kBlock); };
        EXPECT_TRUE(SignalsMatch(afterFade(moved), afterFade(held), 1e-3 * Peak(held))) << shape;
    }
}

TEST(FrequencyShifter, GoesOnFromTheOldLoopOnTheShapeThatItPlayedWhereTheShiftMovesAgainBeforeTheNewLoopIsHeard)
{
    // The shift moves again a block after a leap that took a new shape at once for its new loop, while that loop
    // still replays unheard: the old loop goes on as the channel's own, as it was heard, and the move glides from it.
    // Read on the new shape at once there, the old echoes parted from what the settings before played by 0.049 to 0.198
    // at the first sample (7 % to 24 % of their peak); on the old shape, which joins the new one from there, by under
    // 0.1 %.
    constexpr int kBlock = 441;
    constexpr int kMoveFrame = 44100;
    constexpr int kBack = kMoveFrame + kBlock;
    for (const double tone : {2000.0, 3000.0})
    {
        const Signal input = Sine(tone, kRate, 2 * kMoveFrame, kInputPeak);
        for (const auto& [shape, feedback] : kShapesUnderFeedback)
        {
            const Signal before =
                PlayShapeMoves(input, feedback, kBlock, {{0, "596", kSineShape}, {kMoveFrame, "596", kSineShape}});
            const Signal moved =
                PlayShapeMoves(input, feedback, kBlock,
                               {{0, "596", kSineShape}, {kMoveFrame, "-1446", shape}, {kBack, "-1400", shape}});
            const auto same = [](float a, float b) { return std::abs(a - b) <= 1e-5f; };
            const auto parted = std::ranges::mismatch(moved, before, same).in1 - moved.begin();
            EXPECT_EQ(parted, kBack) << tone << " Hz, shape " << shape;
            EXPECT_LE(std::abs(moved[kBack] - before[kBack]), 2e-3 * Peak(before)) << tone << " Hz, shape " << shape;
        }
    }
}

TEST(FrequencyShifter, LeavesItsCarrierWhereAGlideWouldAfterALeapToNoShift)
{
    // A move from -5 kHz to 0 Hz under feedback that falls to nothing over the host's block turns the loop too far to
    // glide, and leaps; without feedback it glides. The carrier then stands still, and under a shape other than a sine
    // where it stands weighs what is heard: the leap's new shift reaches the host's block's end where the glide does,
    // so that from there both play the same. Started on the phase that the old shift had reached, its first sample
    // there was -0.346 against the glide's -0.166 in blocks of 32 frames, and -0.110 against 0.015 in 512.
    constexpr int kHeld = 4096;
    constexpr int kLatest =
        static_cast<int>(ShifterChannel::kLongestReplay * kRate) / (ShifterChannel::kReplayPerFrame - 1);
    for (const int block : {32, 512})
    {
        const Signal tone = Sine(100.0, kRate, kHeld + kLatest + 8 * block, kInputPeak);
        const auto play = [&](double feedback) {
            Rig rig;
            rig.Set("Prefiltering", 0);
            rig.Set("FeedBack", feedback);
            rig.Type("Shift", "-5000");
            rig.Prepare(1, kRate);
            (void)rig.Process(Signal(tone.begin(), tone.begin() + kHeld), block);
            rig.Set("FeedBack", 0.0);
            rig.Type("Shift", "0");
            return rig.Process(Signal(tone.begin() + kHeld, tone.end()), block)[0];
        };
        const Signal leapt = play(0.5);
        const Signal glided = play(0.0);
        // The new loop's replay catches up within a third of a second, and then fades in over the host's block.
        const auto afterFade = [&](const Signal& output) { return std::span(output).subspan(kLatest + 2 * block); };
        EXPECT_TRUE(SignalsMatch(afterFade(leapt), afterFade(glided), 1e-5)) << block;
    }
}

TEST(FrequencyShifter, TakesWhatItsLoopFedIntoTheNetworkAwayWithAFeedbackThatFallsToNothing)
{
    // The feedback scales what the loop gives after the quadrature network: fed in before it, what the loop left in
    // the network rang on for some hundreds of samples after the feedback had fallen to 0. From the block after the
    // fall the channel plays as one that never fed back, with its line's echoes read whole or sample by sample.
    constexpr int kBlock = 64;
    constexpr int kFall = 4410;
    const Signal input = Sine(440.0, kRate, kFall + 20 * kBlock, kInputPeak);
    for (const double delay : {0.01, 0.0005})
    {
        const auto render = [&](double feedback) {
            Rig rig;
            rig.Set("Prefiltering", 0.0);
            rig.Set("DryWet", 1.0);
            rig.Type("Shift", "37");
            rig.Set("FeedBackDelay", delay);
            rig.Set("FeedBack", feedback);
            rig.Prepare(1, kRate);
            Signal output = rig.Process(Signal(input.begin(), input.begin() + kFall), kBlock)[0];
            rig.Set("FeedBack", 0.0);
            const Signal fallen = rig.Process(Signal(input.begin() + kFall, input.end()), kBlock)[0];
            return Signal(fallen.begin() + kBlock, fallen.end());
        };
        EXPECT_TRUE(SignalsMatch(render(0.85), render(0.0), 1e-5 * kInputPeak)) << delay;
    }
}

TEST(FrequencyShifter, HearsASwitchOnlyOfAFilterThatRunsOrADelayThatFeedsBack)
{
    // A switch that changes nothing heard is no step, beside which what glides glides as in any block.
    using Plugin = PirrowenAudioEffectPlugin;
    constexpr int kLength = Plugin::kSync + int{YAudioPluginHostSync::kLength};
    struct Case
    {
        const char* shift;
        double feedback;
        double sync;
        bool filterHeard;
        bool syncHeard;
        bool lengthHeard;
    };
    const Case cases[] = {
        {"10", 0.0, 0.0, false, false, false},
        {"-500", 0.0, 1.0, true, false, false},
        {"10", 0.5, 0.0, false, true, false},
        {"10", 0.5, 1.0, false, true, true},
    };
    for (const Case& heard : cases)
    {
        Rig rig;
        rig.Type("Shift", heard.shift);
        rig.Set("FeedBack", heard.feedback);
        rig.Set("sync", heard.sync);
        rig.Prepare(2, kRate);
        rig.Process(Sine(100.0, kRate, 512), 512);
        EXPECT_EQ(rig->HearsStepOf(Plugin::kPrefiltering), heard.filterHeard) << heard.shift;
        EXPECT_EQ(rig->HearsStepOf(Plugin::kSync), heard.syncHeard) << heard.feedback;
        EXPECT_EQ(rig->HearsStepOf(kLength), heard.lengthHeard) << heard.feedback << " " << heard.sync;
        EXPECT_TRUE(rig->HearsStepOf(Plugin::kCharacter));
    }
}

TEST(FrequencyShifter, BendsItsPitchOverEachBlockInWhichTheShiftMoves)
{
    // A host that moves the shift before every block, from +50 Hz to -50 Hz and back: were the oscillator's pitch to
    // step at each block's start, the slope of the shifted 100 Hz tone would bend there by the step, which is far more
    // than the tone bends of itself. It glides over the block instead.
    constexpr int kBlock = 32;
    constexpr int kBlocks = 40;
    const Signal input = Sine(100.0, kRate, kBlock * kBlocks, kInputPeak);
    const auto shiftAt = [](int block) { return block % 2 == 0 ? "50" : "-50"; };
    Rig moving;
    moving.Set("Prefiltering", 0);
    moving.Type("Shift", shiftAt(0));
    moving.Prepare(1, kRate);
    Signal output;
    for (int block = 0; block < kBlocks; ++block)
    {
        moving.Type("Shift", shiftAt(block));
        const Signal processed =
            moving.Process(Signal(input.begin() + block * kBlock, input.begin() + (block + 1) * kBlock), kBlock)[0];
        output.insert(output.end(), processed.begin(), processed.end());
    }
    Rig held;
    held.Set("Prefiltering", 0);
    held.Type("Shift", "50");
    held.Prepare(1, kRate);
    const double heldBend = LargestBend(Settled(held.Process(Sine(100.0, kRate, 8192, kInputPeak))[0]));
    // The pitch that moves by 100 Hz over a block bends the slope by a 32nd of what a step would.
    EXPECT_LT(LargestBend(Settled(output)), 3.0 * heldBend);
}

TEST(FrequencyShifter, BringsItsChannelsTogetherOverABlockWhenTheWidthReturnsToWhole)
{
    // The channels shift by +5 Hz and -3 Hz until their carriers lie half a cycle apart, then the width returns to
    // 100 %: the second channel must join the first's phase over the block rather than jump to it.
    constexpr double kShift = 5.0;
    constexpr double kWidth = -0.6;
    for (const int block : {512, 4096})
    {
        const int apart = static_cast<int>(kRate / (kShift * (1.0 - kWidth)) / 2.0);
        const int moveAt = (apart + 4 * 4096) / block * block;
        const int frames = moveAt + 3 * block;
        const Signal tone = Sine(100.0, kRate, frames, kInputPeak);
        Rig rig;
        rig.Type("Shift", "5");
        rig.Set("Width", kWidth);
        rig.Prepare(2, kRate);
        Rig::Channels output(2);
        for (int at = 0; at < frames; at += block)
        {
            if (at == moveAt)
                rig.Set("Width", 1.0);
            const Rig::Channels part =
                rig.Process(Rig::Channels(2, Signal(tone.begin() + at, tone.begin() + at + block)), block);
            for (int c = 0; c < 2; ++c)
                output[c].insert(output[c].end(), part[c].begin(), part[c].end());
        }
        const Signal heard(output[1].begin() + moveAt - 64, output[1].begin() + moveAt + block + 64);
        const double ownStep = kInputPeak * 2.0 * std::numbers::pi * (100.0 + kShift) / kRate;
        EXPECT_LT(LargestStep(heard), ownStep + 2.0 * kInputPeak / block) << block;
        for (int i = moveAt + block; i < frames; ++i)
            ASSERT_NEAR(output[1][i], output[0][i], 1e-5) << block << " at " << i;
    }
}

TEST(FrequencyShifter, ShiftsItsChannelsInPhaseAgainAfterTheWidthReturnsToWholeBesideAFarMove)
{
    // Each channel's shift leaps, and the second channel's new shift starts on the phase of the first's, which it
    // would otherwise have joined over the block at the first's old shift, to stand apart from it ever after. With the
    // loop of its own that feedback gives a leap, and without.
    const Signal input = Sine(1000.0, kRate, 4096, kInputPeak);
    for (const double feedback : {0.0, 0.5})
    {
        Rig rig;
        rig.Set("FeedBack", feedback);
        rig.Set("Width", 0.5);
        rig.Type("Shift", "300");
        rig.Prepare(2, kRate);
        (void)rig.Process(input, 512);
        rig.Set("Width", 1.0);
        rig.Type("Shift", "-5000");
        (void)rig.Process(input, 512);
        const Rig::Channels after = rig.Process(input, 512);
        EXPECT_TRUE(SignalsMatch(after[1], after[0], 1e-6)) << feedback;
    }
}

TEST(FrequencyShifter, FollowsAShiftThatGlidesFarDownWithItsFilterAndNoRingOfWhatItRemoved)
{
    // As a host glides the shift from 0 to -5,120 Hz across its block, in pieces of 32 samples, under a 100 Hz tone:
    // the high-pass that follows the shift removes the tone as it passes it. Were it to come in at once at 20 Hz, the
    // tone would bend by its phase there; were it to filter the network's input, what the network's slowest sections
    // still hold of the tone would ring out shifted up to 5 kHz. Both ways of processing, whole blocks and single
    // samples (which a short feedback delay forces), follow it alike.
    constexpr int kPiece = 32;
    constexpr double kAmplitude = 0.2;
    constexpr double kLowestShift = -0.8; ///< -5,120 Hz
    for (const int glide : {512, 4096})
    {
        for (const bool sampleBySample : {false, true})
        {
            Rig rig;
            if (sampleBySample)
            {
                rig.Set("FeedBack", 0.001);
                rig.Set("FeedBackDelay", 0.0005);
            }
            rig.Prepare(1, kRate);
            const int settle = 8192;
            const Signal input = Sine(100.0, kRate, settle + glide + 4096, kAmplitude);
            const Signal before = rig.Process(Signal(input.begin(), input.begin() + settle), kPiece)[0];
            Signal output(before.end() - kPiece, before.end());
            for (int at = settle; at < std::ssize(input); at += kPiece)
            {
                rig.Set("Shift", kLowestShift * std::min(1.0, static_cast<double>(at + kPiece - settle) / glide));
                const Signal piece = rig.Process(Signal(input.begin() + at, input.begin() + at + kPiece), kPiece)[0];
                output.insert(output.end(), piece.begin(), piece.end());
            }
            const std::string what = std::to_string(glide) + (sampleBySample ? " by samples" : " by blocks");
            // A fade from the tone to silence over the glide steps by the tone's step and the fade's, and bends by
            // the tone's bend and the fade's step; it may do either.
            const double fade = 2.0 * kAmplitude / glide;
            const bool steps = LargestStep(output) > 1.05 * (LargestStep(before) + fade) &&
                               LargestBend(output) > 1.05 * (LargestBend(before) + fade);
            EXPECT_FALSE(steps) << what << ": step " << LargestStep(output) << ", bend " << LargestBend(output);
            // The high-pass at 5,120 Hz leaves nothing of the tone.
            EXPECT_LT(Peak(std::span(output).subspan(kPiece + glide + 256)), 1e-3) << what;
        }
    }
}

/// The whole product, as a host has it.
class HostedFrequencyShifter : public testing::Test
{
protected:
    HostedFrequencyShifter() { RegisterResourceBlob(GetLibraryResources()); }
    ~HostedFrequencyShifter() override { RegisterResourceBlob({}); }
};

/// A 100 Hz tone at -14 dBFS in both channels, a quarter turn apart, through the VST 2.4 interface, while the shift
/// moves from `home` to -5,120 Hz across one block, holds, comes back across another, and at once goes down and back
/// again.
struct FarDownAndBack
{
    static constexpr double kAmplitude = 0.2;
    static constexpr double kAtZero = 0.5;  ///< the host's 0..1 for 0 Hz
    static constexpr double kJustUp = 0.52; ///< +0.64 Hz: a glide back from far down passes 0 in its last piece
    static constexpr double kFarDown = 0.1; ///< -5,120 Hz

    int blockSize = 0;
    int blocks = 0;
    std::vector<std::pair<int, double>> moves; ///< the blocks before which the shift moves, to where
    host::Channels output{2};

    /// Both ways of processing: whole blocks, or single samples, which a short feedback delay forces.
    FarDownAndBack(double rate, int blockSize, bool sampleBySample, double home);

    /// The blocks from `first` to before `last` of one channel.
    std::span<const float> From(int channel, int first, int last) const
    {
        return std::span(output[channel]).subspan(first * blockSize, (last - first) * blockSize);
    }
};

FarDownAndBack::FarDownAndBack(double rate, int size, bool sampleBySample, double home) : blockSize(size)
{
    constexpr double kSettleSeconds = 0.372; ///< for the tone at 0 Hz, and for the filter's ring far down
    constexpr double kOpenSeconds = 1.115;   ///< within which the filter has opened and gone
    HostedProduct product(kPirrowenTraits);
    const std::unique_ptr<host::HostedPlugin> hosted = product.Create(host::Format::Vst2);
    const auto set = [&](const char* name, double value01) { SetByName(product, *hosted, name, value01); };
    set("Shift", home);
    if (sampleBySample)
    {
        set("Feedback", 0.001);
        set("Delay", 0.02); // 0.4 ms
    }
    hosted->Start(rate, blockSize);
    const int settle = static_cast<int>(kSettleSeconds * rate) / blockSize;
    const int firstMove = settle;
    const int back = firstMove + 1 + settle;
    moves = {{firstMove, kFarDown}, {back, home}, {back + 1, kFarDown}, {back + 2, home}};
    blocks = back + 3 + static_cast<int>(kOpenSeconds * rate) / blockSize;
    const int frames = blocks * blockSize;
    const Signal left = Sine(100.0, rate, frames, kAmplitude);
    const Signal right = Sine(100.0, rate, frames, kAmplitude, -0.25);
    for (int block = 0; block < blocks; ++block)
    {
        for (const auto& [at, value] : moves)
        {
            if (block == at)
                set("Shift", value);
        }
        const auto part = [&](const Signal& tone) {
            return Signal(tone.begin() + block * blockSize, tone.begin() + (block + 1) * blockSize);
        };
        const host::Channels played = host::Render(*hosted, {part(left), part(right)}, blockSize);
        for (int channel = 0; channel < 2; ++channel)
            output[channel].insert(output[channel].end(), played[channel].begin(), played[channel].end());
    }
}

TEST_F(HostedFrequencyShifter, ShiftsItsChannelsInPhaseAfterAShiftThatLeapsWhileTheWidthGlidesBackToWhole)
{
    // A host resets a shift of 301 Hz under 42 % feedback round 702 ms at a width of 158 % to 0 Hz at 100 % in one
    // block: the shift leaps under the loop while the width glides over the host's block. The second channel's new
    // shift must start on the first's phase, or at 0 Hz it stands apart from the first for as long as the shift stays,
    // where the oscillator's shape weighs it otherwise loud.
    constexpr int kBlock = 512;
    HostedProduct product(kPirrowenTraits);
    const std::unique_ptr<host::HostedPlugin> hosted =
        CreateWith(product, {{"Shift", 0.6555}, {"Width", 0.8959}, {"Feedback", 0.4224}, {"Delay", 0.8379}});
    const auto set = [&](const char* name, double value01) { SetByName(product, *hosted, name, value01); };
    hosted->Start(kRate, kBlock);
    const Signal tone = Sine(100.0, kRate, kBlock, kInputPeak);
    for (int block = 0; block < 8; ++block)
        (void)host::Render(*hosted, {tone, tone}, kBlock);
    set("Shift", 0.5);
    set("Width", 0.75);
    set("Feedback", 0.0);
    set("Delay", 0.1);
    for (int block = 0; block < 3; ++block)
        (void)host::Render(*hosted, {tone, tone}, kBlock);
    const host::Channels after = host::Render(*hosted, {tone, tone}, kBlock);
    EXPECT_TRUE(SignalsMatch(after[1], after[0], 1e-6));
}

TEST_F(HostedFrequencyShifter, JoinsTheSecondChannelToTheFirstsNewShiftWhereTheFirstLeapsToIt)
{
    // A host resets a shift of -7,820 Hz under 41 % feedback round 47 ms at a width of 0.3 % to 0 Hz at 100 % in one
    // block of 32 frames: the first channel leaps under the loop, while the second, at -26 Hz, glides to 0 Hz and joins
    // the first's phase over the block. Its carrier fades into the first's new shift, which plays at 0 Hz from the
    // block's first frame, and steps no more than its sound held does, beside a fade over the block between two
    // sounds as loud as the loudest held, half a cycle apart. Faded into a carrier that swept from -7,820 Hz down to
    // 0 Hz over the block, it passed the tone unfiltered at the shifts on the way: 0.115 against 0.038 (0.029 against
    // 0.034 now).
    constexpr int kBlock = 32;
    constexpr int kBlocksInTone = 441; ///< a whole number of the tone's cycles
    /// How far apart two sounds half a cycle apart lie at the most, in times their peak.
    constexpr double kOpposite = 2.0;
    HostedProduct product(kPirrowenTraits);
    const std::unique_ptr<host::HostedPlugin> hosted =
        CreateWith(product, {{"Shift", 0.0394}, {"Width", 0.5008}, {"Feedback", 0.4181}, {"Delay", 0.2165}});
    hosted->Start(kRate, kBlock);
    const Signal tone = Sine(100.0, kRate, kBlock * kBlocksInTone, kInputPeak);
    int played = 0;
    double heldStep = 0.0;
    double heldPeak = 0.0;
    const auto play = [&] {
        const auto from = tone.begin() + (played++ % kBlocksInTone) * kBlock;
        const Signal piece(from, from + kBlock);
        return host::Render(*hosted, {piece, piece}, kBlock)[1];
    };
    const auto hold = [&] {
        for (int block = 0; block < kBlocksInTone; ++block)
        {
            const Signal second = play();
            heldStep = std::max(heldStep, LargestStep(second));
            heldPeak = std::max(heldPeak, Peak(second));
        }
    };
    hold();
    for (const auto& [name, value01] : {std::pair{"Shift", 0.5}, {"Width", 0.75}, {"Feedback", 0.0}, {"Delay", 0.1}})
        SetByName(product, *hosted, name, value01);
    const double movedStep = LargestStep(play());
    hold();
    EXPECT_LT(movedStep, heldStep + kOpposite * heldPeak / kBlock);
}

TEST_F(HostedFrequencyShifter, GlidesItsShiftFarDownAndBackWithoutAStepBeyondTheTonesOwn)
{
    // The filter against aliasing closes as the shift grows and opens as it shrinks. Back, the tone steps by no more
    // than it does of itself, beside what a fade from silence to the tone over the block would add. Down, the closing
    // filter turns the tone's phase as it passes it, which raises its pitch: there the step may pass that if the slope
    // bends no more than the fade's does.
    //
    // Back at 0 Hz, the oscillator stands where the glides left it, and the tone passes both parts of the quadrature
    // network, weighted by the shape there, rather than the lagging part alone: the tone is as loud as it was only
    // where the network keeps the parts a quarter turn apart, as it must at every rate: at 96 kHz a network designed
    // at the Hz of 44.1 kHz misses it by 1.1 degrees at 100 Hz, and the tone came back up to 0.95 % louder or softer.
    //
    // Back to a shift just past 0, the glide crosses 0 in the host's last piece of the block, while the filter still
    // opens far behind it: it opens on from where it is, as it does towards 0. Dropped over that piece, it let the
    // tone in from nearly silence within 32 samples, at 0.0067 a sample.
    constexpr double kLeeway = 1.05; ///< as the survey of every product's glides allows
    /// What the tone may come back louder or softer by than it is held: it came back at most 0.13 % louder
    /// (0.011 dB), where the filter's memory still held a little of what it removed.
    constexpr double kLevel = 0.005;
    for (const double rate : {kRate, 96000.0})
    {
        for (const int blockSize : {512, 4096})
        {
            for (const bool sampleBySample : {false, true})
            {
                for (const double home : {FarDownAndBack::kAtZero, FarDownAndBack::kJustUp})
                {
                    const FarDownAndBack played(rate, blockSize, sampleBySample, home);
                    const auto& moves = played.moves;
                    const std::string how =
                        std::to_string(static_cast<int>(rate)) + " Hz, " + std::to_string(blockSize) +
                        (sampleBySample ? " by samples" : " by blocks") + ", home at " + std::to_string(home);
                    const double fade = 2.0 * FarDownAndBack::kAmplitude / blockSize;
                    for (int channel = 0; channel < 2; ++channel)
                    {
                        const auto from = [&](int first, int last) { return played.From(channel, first, last); };
                        const std::span<const float> tone = from(moves[0].first - 1, moves[0].first);
                        const double stepBound = (LargestStep(tone) + fade) * kLeeway;
                        const double bendBound = (LargestBend(tone) + fade) * kLeeway;
                        // From the block before each move to the next move, or to the end.
                        for (std::size_t move = 0; move < moves.size(); ++move)
                        {
                            const auto [at, value] = moves[move];
                            const std::span<const float> heard =
                                from(at - 1, move + 1 < moves.size() ? moves[move + 1].first : played.blocks);
                            const std::string what = how + ", move " + std::to_string(move);
                            if (value == FarDownAndBack::kFarDown)
                                EXPECT_FALSE(LargestStep(heard) > stepBound && LargestBend(heard) > bendBound)
                                    << what << ": step " << LargestStep(heard) << ", bend " << LargestBend(heard);
                            else
                                EXPECT_LE(LargestStep(heard), stepBound) << what;
                        }
                        // No louder than either setting: far down the filter removes the tone, at 0 Hz it passes it.
                        const int back = moves[1].first;
                        EXPECT_LE(Peak(from(back, played.blocks)), (1.0 + kLevel) * Peak(tone)) << how;
                        // Open and gone, the filter leaves the tone as it is.
                        EXPECT_NEAR(Peak(from(played.blocks - 1, played.blocks)), Peak(tone), kLevel * Peak(tone))
                            << how;
                    }
                }
            }
        }
    }
}

/// Channel 0 of `input`, in both channels, through the VST 2.4 interface in blocks of `blockSize`, under a delay of a
/// second with `feedback`, and the shift set to `hertzAt(block)` before each block.
Signal ShiftEveryBlock(int blockSize, double feedback, const Signal& input, const std::function<double(int)>& hertzAt)
{
    const auto toHost = [](double hertz) { return (std::cbrt(hertz / 10000.0) + 1.0) * 0.5; };
    HostedProduct product(kPirrowenTraits);
    const std::unique_ptr<host::HostedPlugin> hosted = product.Create(host::Format::Vst2);
    const auto set = [&](const char* name, double value01) {
        hosted->SetParameter(product.GetNewest()->GetParameterIndexByName(name), value01);
    };
    set("Feedback", feedback);
    set("Delay", 1.0);
    set("Shift", toHost(hertzAt(0)));
    hosted->Start(kRate, blockSize);
    Signal output;
    for (int block = 0; block < static_cast<int>(input.size()) / blockSize; ++block)
    {
        set("Shift", toHost(hertzAt(block)));
        const Signal part(input.begin() + block * blockSize, input.begin() + (block + 1) * blockSize);
        const host::Channels played = host::Render(*hosted, {part, part}, blockSize);
        output.insert(output.end(), played[0].begin(), played[0].end());
    }
    return output;
}

TEST_F(HostedFrequencyShifter, GlidesASweepOfItsShiftUnderALongDelayFromItsFirstBlockWhileNoEchoIsUnderWay)
{
    // A host sweeps the shift a block at a time under a delay of a second, with half the shifted sound fed back. Until
    // the first echo comes round the loop adds nothing, so that a shift that glides plays what it plays without
    // feedback. A leap would play the old loop on alone while the new one replays the input, as a stair behind the
    // sweep. With nothing under way in the loop, every move glides, from rest at any pace and a jump as far as the
    // filter against aliasing follows, however far it turns the oscillator; a jump's loop starts anew at the next
    // block, unheard until the glide comes round.
    constexpr double kAmplitude = 0.2;
    constexpr int kRound = 44100; ///< the delay, in samples
    struct Case
    {
        int blockSize;
        double from; ///< Hz
        double to;   ///< Hz
        int moveBlocks;
        int easeBlocks = 0; ///< over which the pace grows from rest, a block's share at a time
    };
    const Case cases[] = {
        {512, 100.0, 200.0, 86},    // 100 Hz a second
        {32, 100.0, 1100.0, 1378},  // 1 kHz a second
        {4096, 2.0, 22.0, 10},      // 20 Hz a second
        {4096, 2.0, 95.0, 10},      // 100 Hz a second
        {4096, 100.0, 216.1, 10},   // 125 Hz a second, from rest
        {4096, 100.0, 1029.0, 10},  // 1 kHz a second, from rest
        {512, 100.0, 1725.0, 20},   // 7 kHz a second
        {512, 100.0, 2000.0, 1},    // 1.9 kHz in 11.6 ms
        {4096, 30.0, 1030.0, 1},    // 1 kHz in 93 ms
        {4096, 100.0, 434.0, 8, 8}, // into 800 Hz a second
    };
    for (const Case& sweep : cases)
    {
        const int settle = 2 * 4096 / sweep.blockSize;
        const int blocks = kRound / sweep.blockSize;
        // The share of the way that the sweep has gone after each block.
        const auto pace = [&](int moved) {
            return sweep.easeBlocks > 0 ? std::min(1.0, static_cast<double>(moved) / sweep.easeBlocks) : 1.0;
        };
        double whole = 0.0;
        for (int moved = 1; moved <= sweep.moveBlocks; ++moved)
            whole += pace(moved);
        std::vector<double> way(blocks, 0.0);
        for (int block = settle; block < blocks; ++block)
        {
            const int moved = block + 1 - settle;
            way[block] = way[block - 1] + (moved <= sweep.moveBlocks ? pace(moved) / whole : 0.0);
        }
        const Signal input = Sine(1000.0, kRate, blocks * sweep.blockSize, kAmplitude);
        const auto hertzAt = [&](int block) { return sweep.from + (sweep.to - sweep.from) * way[block]; };
        const Signal looped = ShiftEveryBlock(sweep.blockSize, 0.5, input, hertzAt);
        const Signal alone = ShiftEveryBlock(sweep.blockSize, 0.0, input, hertzAt);
        double apart = 0.0;
        for (std::size_t i = 0; i < looped.size(); ++i)
            apart = std::max(apart, static_cast<double>(std::abs(looped[i] - alone[i])));
        EXPECT_LT(apart, 1e-6) << sweep.blockSize << " frames, " << sweep.from << " Hz to " << sweep.to << " Hz over "
                               << sweep.moveBlocks;
    }
}

TEST_F(HostedFrequencyShifter, StartsItsLoopAnewAfterAJumpIntoASilentLoopBeforeItsGlideComesRound)
{
    // A jump glides where nothing comes round the loop, as the first block of a sweep does. Where the host's next
    // block holds the shift, the loop starts anew there, and is heard before what the glide fed back comes round a
    // second later, shifted again at shifts that no setting held plays: left in the loop, that stepped 0.209 against
    // the 0.188 that either end steps, and 0.141 against 0.128. The new loop replays the input as though the new shift
    // had been held, and plays what the old one plays until the glide comes round, so that none of it is heard.
    constexpr double kLeeway = 1.05; ///< as the survey of every product's glides allows
    constexpr int kSeconds = 4;
    struct Case
    {
        int blockSize;
        double from; ///< Hz
        double to;   ///< Hz
    };
    for (const Case& jump : {Case{512, 100.0, 2000.0}, Case{4096, 30.0, 1030.0}})
    {
        const int settle = 2 * 4096 / jump.blockSize;
        const int blocks = kSeconds * static_cast<int>(kRate) / jump.blockSize;
        const Signal input = Sine(1000.0, kRate, blocks * jump.blockSize, 0.2);
        const auto after = [&](const Signal& output) { return std::span(output).subspan(settle * jump.blockSize); };
        const Signal moved = ShiftEveryBlock(jump.blockSize, 0.5, input,
                                             [&](int block) { return block < settle ? jump.from : jump.to; });
        const Signal from = ShiftEveryBlock(jump.blockSize, 0.5, input, [&](int) { return jump.from; });
        const Signal to = ShiftEveryBlock(jump.blockSize, 0.5, input, [&](int) { return jump.to; });
        EXPECT_LE(LargestStep(after(moved)), kLeeway * std::max(LargestStep(after(from)), LargestStep(after(to))))
            << jump.blockSize << " frames, " << jump.from << " Hz to " << jump.to << " Hz";
        EXPECT_LE(Peak(after(moved)), kLeeway * std::max(Peak(after(from)), Peak(after(to)))) << jump.blockSize;
    }
}

TEST_F(HostedFrequencyShifter, LeapsTheFirstBlockOfASweepAsAJumpWhereEchoesAreUnderWayAndHearsItFromTheNext)
{
    // Under a loop that rings, a move that turns the oscillator far leaps. The first block of a sweep from rest and a
    // jump to where that block ends are the same move, which only the blocks after it tell apart, and it leaps as the
    // jump must: the old loop plays on alone, as held, while the new one replays the input. The next move of the sweep
    // comes before that new loop is heard, and glides from the old loop over its block, so that the sweep is heard
    // from the block after its first, and the jump once its loop has caught up.
    constexpr int kBlock = 4096;
    constexpr int kFirstMove = 16; ///< after 1.5 s, when the loop's first echoes have come round
    constexpr int kBlocks = kFirstMove + 6;
    constexpr double kPace = 125.0 * kBlock / kRate; ///< Hz a block
    const Signal input = Sine(1000.0, kRate, kBlocks * kBlock, 0.2);
    const auto render = [&](int lastMove) {
        return ShiftEveryBlock(kBlock, 0.5, input, [&](int block) {
            return 100.0 + kPace * std::clamp(block + 1 - kFirstMove, 0, lastMove + 1 - kFirstMove);
        });
    };
    const Signal held = render(kFirstMove - 1);
    const Signal jump = render(kFirstMove);
    const Signal sweep = render(kBlocks);
    const auto same = [](float a, float b) { return std::abs(a - b) <= 1e-6f; };
    const auto heard = [&](const Signal& moved) {
        return static_cast<int>(std::ranges::mismatch(moved, held, same).in1 - moved.begin());
    };
    EXPECT_GE(heard(sweep), (kFirstMove + 1) * kBlock);
    EXPECT_LT(heard(sweep), (kFirstMove + 2) * kBlock);
    EXPECT_GE(heard(jump), (kFirstMove + 2) * kBlock);
}

TEST_F(HostedFrequencyShifter, HearsEachFarMoveUnderFeedbackWithinABlockWhereTheHostMovesAtEveryBlock)
{
    // A far move leaps with a loop of its own, which replays the input before it is heard. Where the host moves again
    // before that, each move glides from the loop heard, so that none is heard later than the block after it. A host
    // that moves after every block, far each time, is heard to move within a block of each move: against the same
    // moves that stop before it, what it plays departs no later.
    constexpr int kBlocks = 24;
    constexpr int kFirstMove = 8;
    constexpr double kAmplitude = 0.2;
    const auto far = [](int block) { return (block % 2 != 0 ? 1500.0 : -900.0) + 37.0 * block; };
    for (const int blockSize : {512, 4096})
    {
        const Signal input = Sine(1000.0, kRate, kBlocks * blockSize, kAmplitude);
        // With the shift moved before every block up to `last`, and held from there.
        const auto render = [&](int last) {
            return ShiftEveryBlock(blockSize, 0.5, input,
                                   [&](int block) { return far(std::clamp(block, kFirstMove, last)); });
        };
        const Signal moving = render(kBlocks);
        for (int move = kFirstMove + 1; move < kBlocks - 2; ++move)
        {
            const Signal stopped = render(move - 1);
            const auto same = [](float a, float b) { return std::abs(a - b) <= 1e-6f; };
            const auto heard = static_cast<int>(std::ranges::mismatch(moving, stopped, same).in1 - moving.begin());
            EXPECT_LE(heard, (move + 2) * blockSize) << blockSize << " frames, move " << move;
        }
    }
}

TEST(FrequencyShifter, AimsItsFilterAtTheShiftThatItsOscillatorPlaysInEachPieceOfAGlideFromADroppedLoop)
{
    // Under a loop that rings, a move that turns it far leaps with a loop of its own, which replays the input unheard.
    // A move that comes before that loop is heard drops it, and the old loop glides over the host's block, piece by
    // piece, to the shift set, evenly on the control's scale, the cube root of the shift. The filter against aliasing
    // closes with it, at the shift that the oscillator reaches at the end of each piece, rather than at the block's end
    // from its first piece on, where it would take away what the shift heard there does not fold.
    constexpr int kHostBlock = 4096;
    constexpr int kPiece = 256;
    Rig rig;
    rig.Set("FeedBack", 0.5);
    rig.Set("FeedBackDelay", 1.0);
    rig.Type("Shift", "-100");
    rig.Prepare(1, kRate);
    const Signal tone = Sine(300.0, kRate, kHostBlock, kInputPeak);
    const auto play = [&](int piece) {
        for (int done = 0; done < kHostBlock; done += piece)
        {
            rig->TakeHostBlockPiece(piece, done == 0 ? kHostBlock : 0);
            rig.Process(Signal(tone.begin() + done, tone.begin() + done + piece), piece);
        }
    };
    for (int block = 0; block < 16; ++block)
        play(kHostBlock);
    rig.Type("Shift", "-150");
    play(kHostBlock);
    rig.Type("Shift", "-190");
    for (int done = 0; done < kHostBlock; done += kPiece)
    {
        rig->TakeHostBlockPiece(kPiece, done == 0 ? kHostBlock : 0);
        rig.Process(Signal(tone.begin() + done, tone.begin() + done + kPiece), kPiece);
        const ShifterChannel::HeardShifts heard = rig->GetHeardShifts(0);
        const double way = static_cast<double>(done + kPiece) / kHostBlock;
        const double root = std::cbrt(-100.0) + (std::cbrt(-190.0) - std::cbrt(-100.0)) * way;
        EXPECT_NEAR(heard.oscillator, root * root * root, 1e-6) << done;
        EXPECT_NEAR(heard.filter, heard.oscillator, 1e-6) << done;
    }
}

TEST(FrequencyShifter, GlidesItsShiftAlongItsControlHoweverAHostCutsItsBlock)
{
    // A host glides the Shift control evenly over its block, from 973 Hz to 0 Hz, and hands the effect where the
    // control stands at the end of each piece of the block. The oscillator goes the same way between those points
    // whether the block comes whole or in pieces: along the control, the cube root of the shift, not straight in hertz
    // from one piece's end to the next, which in one piece passes 394 Hz where the control stands at 65 Hz.
    constexpr int kHostBlock = 32;
    constexpr int kHeld = 4096;
    constexpr double kFrom = 0.46; ///< the control, 973 Hz
    const Signal tone = Sine(100.0, kRate, kHeld + 2 * kHostBlock, kInputPeak);
    const auto play = [&](int piece) {
        Rig rig;
        rig.Set("Prefiltering", 0);
        rig.Set("Shift", kFrom);
        rig.Prepare(1, kRate);
        Signal output = rig.Process(Signal(tone.begin(), tone.begin() + kHeld), kHostBlock)[0];
        for (int done = 0; done < kHostBlock; done += piece)
        {
            rig.Set("Shift", kFrom * (1.0 - static_cast<double>(done + piece) / kHostBlock));
            rig->TakeHostBlockPiece(piece, done == 0 ? kHostBlock : 0);
            const auto from = tone.begin() + kHeld + done;
            const Signal played = rig.Process(Signal(from, from + piece), piece)[0];
            output.insert(output.end(), played.begin(), played.end());
        }
        const Signal after = rig.Process(Signal(tone.end() - kHostBlock, tone.end()), kHostBlock)[0];
        output.insert(output.end(), after.begin(), after.end());
        return Signal(output.begin() + kHeld, output.end());
    };
    const Signal whole = play(kHostBlock);
    for (const int piece : {16, 4, 1})
    {
        const Signal cut = play(piece);
        double apart = 0.0;
        for (std::size_t i = 0; i < whole.size(); ++i)
            apart = std::max(apart, static_cast<double>(std::abs(whole[i] - cut[i])));
        EXPECT_LT(apart, 1e-5) << "in pieces of " << piece;
    }
}

TEST_F(HostedFrequencyShifter, ChangesItsCharacterNoLouderThanEitherAndWithoutAStep)
{
    // Through the VST 2.4 interface under a 100 Hz tone, at a small shift: a new character designs the quadrature
    // network anew, and what the old design's memory carries into the new one would ring out, louder than either. Long
    // after the block of the move, each sample lies between what the characters give held, and the tone steps no more
    // than it does of itself: also where a second move comes while the first's design warms up or fades in. Both the
    // whole-block path and the sample-by-sample one of a short feedback delay.
    constexpr double kAmplitude = 0.2; ///< -14 dBFS
    constexpr double kLeeway = 1.05;   ///< as the survey of every product's glides allows
    constexpr double kAlike = 1e-4 * kAmplitude;
    constexpr int kSettleFrames = 8192;
    constexpr int kHeardFrames = 16384; ///< past the last move, beyond the warm-up and the fade of its design
    /// In the host's 0..1 ("Clean" 0, "Soft" 0.37, "Ugly" 1), the character set before the tone starts and those set
    /// at the edges of the blocks that follow the settling by `block`.
    struct Case
    {
        double start;
        std::vector<std::pair<int, double>> moves;
    };
    // The last two move again in blocks of 512 while the first's design warms up and fades in, and in blocks of
    // 4,096 while it fades in and after it has come in.
    const Case cases[] = {
        {0.0, {{1, 0.37}}}, {0.37, {{1, 1.0}}},           {1.0, {{1, 0.37}}},
        {0.37, {{1, 0.0}}}, {0.0, {{1, 0.37}, {2, 1.0}}}, {0.0, {{1, 0.37}, {8, 1.0}}},
    };
    for (const int blockSize : {512, 4096})
    {
        for (const bool sampleBySample : {false, true})
        {
            for (const Case& test : cases)
            {
                const int settle = kSettleFrames / blockSize;
                const int blocks = settle + 1 + test.moves.back().first + kHeardFrames / blockSize;
                // The tone from the character `start` on, moved as `moves` say.
                const auto play = [&](double start, const std::vector<std::pair<int, double>>& moves) {
                    HostedProduct product(kPirrowenTraits);
                    const std::unique_ptr<host::HostedPlugin> hosted = product.Create(host::Format::Vst2);
                    const auto set = [&](const char* name, double value01) {
                        hosted->SetParameter(product.GetNewest()->GetParameterIndexByName(name), value01);
                    };
                    set("Shift", 0.52);
                    if (sampleBySample)
                    {
                        set("Feedback", 0.001);
                        set("Delay", 0.02); // 0.4 ms
                    }
                    set("Character", start);
                    hosted->Start(kRate, blockSize);
                    const Signal left = Sine(100.0, kRate, blocks * blockSize, kAmplitude);
                    const Signal right = Sine(100.0, kRate, blocks * blockSize, kAmplitude, -0.25);
                    host::Channels output(2);
                    for (int block = 0; block < blocks; ++block)
                    {
                        for (const auto& [at, value] : moves)
                        {
                            if (block == settle + at)
                                set("Character", value);
                        }
                        const auto part = [&](const Signal& tone) {
                            return Signal(tone.begin() + block * blockSize, tone.begin() + (block + 1) * blockSize);
                        };
                        const host::Channels played = host::Render(*hosted, {part(left), part(right)}, blockSize);
                        if (block < settle)
                            continue;
                        for (int channel = 0; channel < 2; ++channel)
                            output[channel].insert(output[channel].end(), played[channel].begin(),
                                                   played[channel].end());
                    }
                    return output;
                };
                std::vector<host::Channels> held{play(test.start, {})};
                for (const auto& [at, value] : test.moves)
                    held.push_back(play(value, {}));
                const host::Channels moving = play(test.start, test.moves);
                std::string what = std::to_string(test.start);
                for (const auto& [at, value] : test.moves)
                    what += " -> " + std::to_string(value) + " at block " + std::to_string(at);
                what += " in blocks of " + std::to_string(blockSize) + (sampleBySample ? " by samples" : " by blocks");
                for (int channel = 0; channel < 2; ++channel)
                {
                    double beyond = 0.0;
                    for (std::size_t i = 0; i < moving[channel].size(); ++i)
                    {
                        const auto [lowest, highest] = std::ranges::minmax(
                            held | std::views::transform([&](const host::Channels& one) { return one[channel][i]; }));
                        const double sample = moving[channel][i];
                        beyond = std::max({beyond, sample - highest, lowest - sample});
                    }
                    EXPECT_LE(beyond, kAlike) << what;
                    double ownStep = 0.0;
                    for (const host::Channels& one : held)
                        ownStep = std::max(ownStep, LargestStep(one[channel]));
                    EXPECT_LE(LargestStep(moving[channel]), ownStep * kLeeway) << what;
                }
            }
        }
    }
}

TEST_F(HostedFrequencyShifter, MovesItsSynchronisedDelayUnderFeedbackBetweenWhatEitherDelayPlays)
{
    // Through the VST 2.4 interface at 192 kHz in blocks of 32 under a 100 Hz tone, at +0.64 Hz and 49.5 % feedback:
    // synchronisation switched on takes the delay from 12.1 ms to 250 ms (1 / 4 at 120 BPM), and its length moved from
    // 1 / 4 to 1 / 16 takes it to 62.5 ms. Faded within the loop, each round brought the other delay's echoes back
    // before the new loop had built up its own, 0.041 to 0.072 beyond either delay. Each sample lies between what the
    // two settings give held, but for the echoes older than the new loop's replay, which have fallen by 60 dB.
    constexpr double kAmplitude = 0.2; ///< -14 dBFS
    constexpr double kAlike = 1e-4 * kAmplitude;
    constexpr double kReplayed = 5e-3 * kAmplitude;
    constexpr double kRate192k = 192000.0;
    constexpr int kBlockSize = 32;
    constexpr int kSettleBlocks = 1500; ///< 0.25 s: the loop at 12.1 ms has settled
    constexpr int kHeardBlocks = 12000; ///< 2 s past the move: the new loop has caught up and faded in
    using Settings = std::vector<std::pair<const char*, double>>;
    struct Case
    {
        const char* what;
        Settings before;
        std::pair<const char*, double> move;
    };
    const Case cases[] = {
        {"synchronisation on", {}, {"Synchronization - Synchronization", 1.0}},
        {"synchronisation off",
         {{"Synchronization - Synchronization", 1.0}},
         {"Synchronization - Synchronization", 0.0}},
        {"1 / 4 to 1 / 16", {{"Synchronization - Synchronization", 1.0}}, {"Synchronization - Length", 0.79}},
    };
    for (const Case& test : cases)
    {
        const int blocks = kSettleBlocks + kHeardBlocks;
        // The tone under `settings`, and `move` made at the edge of the block after the settling, where given.
        const auto play = [&](const Settings& settings, const std::pair<const char*, double>* move) {
            HostedProduct product(kPirrowenTraits);
            const std::unique_ptr<host::HostedPlugin> hosted =
                CreateWith(product, {{"Shift", 0.52}, {"Feedback", 0.5}, {"Delay", 0.11}});
            const auto set = [&](const char* name, double value01) { SetByName(product, *hosted, name, value01); };
            for (const auto& [name, value] : settings)
                set(name, value);
            hosted->Start(kRate192k, kBlockSize);
            const Signal tone = Sine(100.0, kRate192k, blocks * kBlockSize, kAmplitude);
            Signal output;
            for (int block = 0; block < blocks; ++block)
            {
                if (move != nullptr && block == kSettleBlocks)
                    set(move->first, move->second);
                const Signal part(tone.begin() + block * kBlockSize, tone.begin() + (block + 1) * kBlockSize);
                const host::Channels played = host::Render(*hosted, {part, part}, kBlockSize);
                if (block >= kSettleBlocks)
                    output.insert(output.end(), played[0].begin(), played[0].end());
            }
            return output;
        };
        Settings after = test.before;
        after.push_back(test.move);
        const Signal old = play(test.before, nullptr);
        const Signal taken = play(after, nullptr);
        const Signal moving = play(test.before, &test.move);
        EXPECT_LE(MostBeyond(moving, old, taken), kReplayed) << test.what;
        EXPECT_LE(Peak(moving), std::max(Peak(old), Peak(taken)) + kAlike) << test.what;
        // The new loop has come in.
        const auto last = std::span(moving).last(kBlockSize * 100);
        EXPECT_LE(MostBeyond(last, std::span(taken).last(kBlockSize * 100), std::span(taken).last(kBlockSize * 100)),
                  kAlike)
            << test.what;
    }
}

TEST_F(HostedFrequencyShifter, PlaysACharacterSetBeforeTheFirstBlockFromTheFirstSample)
{
    // A host may set its parameters between the activation and the first block, through either interface: the
    // character is then heard from the first sample, as where it was set before the activation, and not the default's
    // design while the new one warms up unheard.
    constexpr int kBlockSize = 512;
    constexpr int kFrames = 16 * kBlockSize;
    const Signal tone = Sine(100.0, kRate, kFrames, 0.2f);
    for (const host::Format format : {host::Format::Vst2, host::Format::Vst3})
    {
        for (const double character : {0.37, 1.0})
        {
            const auto play = [&](bool beforeStart) {
                HostedProduct product(kPirrowenTraits);
                const std::unique_ptr<host::HostedPlugin> hosted = product.Create(format);
                const auto set = [&] {
                    for (const auto& [name, value01] : {std::pair{"Shift", 0.52}, std::pair{"Character", character}})
                        hosted->SetParameter(product.GetNewest()->GetParameterIndexByName(name), value01);
                };
                if (beforeStart)
                    set();
                hosted->Start(kRate, kBlockSize);
                if (!beforeStart)
                    set();
                return host::Render(*hosted, {tone, tone}, kFrames);
            };
            const host::Channels early = play(true);
            const host::Channels late = play(false);
            for (int channel = 0; channel < 2; ++channel)
            {
                double apart = 0.0;
                for (int i = 0; i < kFrames; ++i)
                    apart = std::max(apart, std::abs(static_cast<double>(late[channel][i]) - early[channel][i]));
                EXPECT_LE(apart, 1e-6) << (format == host::Format::Vst2 ? "VST 2.4" : "VST 3") << " character "
                                       << character;
            }
        }
    }
}

TEST(FrequencyShifter, SyncedDelayIsHalfTheNote)
{
    for (const auto& [tempo, delay] : {std::pair{120.0, 11025}, {-1.0, 441}})
    {
        const auto respond = [tempo](double feedback) {
            Rig rig;
            rig.Set("sync", 1);
            rig.Set("FeedBack", feedback);
            rig.time.tempo = tempo;
            rig.Prepare(1, kRate);
            EXPECT_FALSE(rig.Parameter("FeedBackDelay").flags.enabled);
            return rig.Process(Impulse(12000))[0];
        };
        const Signal plain = respond(0.0);
        const auto firstEcho =
            std::ranges::mismatch(plain, respond(0.9), [](float a, float b) { return std::abs(a - b) < 1e-6f; }).in1;
        EXPECT_EQ(firstEcho - plain.begin(), delay);
    }
}

TEST(FrequencyShifter, SurvivesAbsurdShiftsAndTempos)
{
    Rig rig;
    rig.Set("Shift", 1.0);
    rig.Set("Width", -2.0);
    rig.Set("Character", 2);
    rig.Prepare(8, 22050.0);
    for (const Signal& channel : rig.Process(Noise(8000, 0.1f)))
        EXPECT_LT(Peak(channel), 1.0);

    rig.Set("sync", 1);
    rig.time.tempo = 1e-300;
    rig.Prepare(1);
    EXPECT_TRUE(IsFinite(rig.Process(Noise(100))[0]));
}
} // namespace
