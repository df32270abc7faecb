#include "EveryHosting.h"
#include "dsp/primitives/LoopCeiling.h"
#include "products/flanger/SperrowTraits.h"
#include "products/freqshifter/PirrowenTraits.h"
#include "products/phaser/YelvaroTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <cmath>
#include <ostream>
#include <vector>

namespace
{
using namespace sound;

/// Settings at which a loop's gain reaches 1 or more, by the parameters' host indexes, with values of 0..1 as a host
/// sets them.
struct LoopCase
{
    const YProductTraits* traits;
    std::vector<std::pair<int, double>> settings;
    double rate = 44100.0;

    friend void PrintTo(const LoopCase& loop, std::ostream* out) { *out << loop.traits->name; }
};

constexpr float kInputPeak = 0.35f; // -14 dBFS RMS

/// The even harmonics of a full swing add an offset of at most (0.93 - 0.5)^2.
constexpr double kSaturationOffset = 0.19;

class FeedbackLoops : public testing::TestWithParam<LoopCase>
{
protected:
    TestModule module;
};

TEST_P(FeedbackLoops, RingWithinTheCeilingAndComeBackWithTheSettings)
{
    const LoopCase& loop = GetParam();
    ProductRig rig(*loop.traits, loop.rate);
    std::vector<double> before;
    for (const auto& [index, value] : loop.settings)
    {
        before.push_back(rig->GetParameter(index));
        rig->SetParameter(index, value);
    }

    // Held within the ceiling however long the sound plays, and after it has stopped; the loop may ring on there.
    const Signal played = rig.Process(Noise(Frames(3.0, loop.rate), kInputPeak));
    const Signal after = rig.Render(1.0);
    // A loop at unity, or lifted past it by the shifter's shape, gives no level of its own: it meets the plain
    // ceiling, which the flanger's dry signal and the sound that its line still holds may add to.
    const double ceiling = 2.0 * LoopCeiling::kCeiling;
    EXPECT_TRUE(IsFinite(played));
    EXPECT_LE(Peak(played), ceiling);
    EXPECT_LE(Peak(after), ceiling);

    // With the settings back, the state that the loop left has gone within a second: the longest de-click ramp.
    for (std::size_t setting = 0; setting < before.size(); ++setting)
        rig->SetParameter(loop.settings[setting].first, before[setting]);
    const auto play = [&loop](ProductRig& product) {
        product.Process(Noise(Frames(1.0, loop.rate), kInputPeak));
        return product.Process(Noise(Frames(0.1, loop.rate), kInputPeak, 2));
    };
    ProductRig untouched(*loop.traits, loop.rate);
    const Signal recovered = play(rig);
    EXPECT_TRUE(IsFinite(recovered));
    // Within 3.5 dB of an untouched product's sound: at Shift 0 the shifter's oscillator stands wherever the shift has
    // left it, which weighs the two parts of its input otherwise.
    EXPECT_LE(Peak(recovered), 1.5 * Peak(play(untouched)));
}

TEST(FeedbackLoops, LeaveALoudFlangerAtHighFeedbackAsLinearAsItIs)
{
    // At 90 % feedback a tone of -6 dBFS on the line's resonance rings at ten times its level, +14 dBFS: it must come
    // out as a quiet one does, ten times louder, and not bent by the ceiling that holds runaway loops.
    TestModule module;
    const auto peakAt = [](double amplitude) {
        ProductRig rig(kSperrowTraits, 44100.0);
        rig->SetParameter(4, 0.95); // Feedback +90 %
        return Peak(rig.Process(Sine(1000.0, 44100.0, Frames(4.0, 44100.0), amplitude)));
    };
    EXPECT_NEAR(peakAt(0.5) / peakAt(0.005), 100.0, 0.1);
}

TEST(FeedbackLoops, LeaveALoudPhaserAtHighFeedbackAsLinearAsItIs)
{
    // At a Feedback of 99 %, 98 % fed back, the swept chain's resonances raise a tone of -6 dBFS above the knee of the
    // plain ceiling: what its gain gives passes as a quiet tone's does.
    TestModule module;
    const auto play = [](double amplitude) {
        ProductRig rig(kYelvaroTraits, 44100.0);
        rig.Set("Dry/wet", 1.0);
        rig.Set("Feedback", 0.99);
        return rig.Process(Sine(1000.0, 44100.0, Frames(4.0, 44100.0), amplitude));
    };
    const Signal loud = play(0.5);
    EXPECT_GT(Peak(loud), 1.5 * LoopCeiling::kKnee);
    EXPECT_NEAR(Peak(loud) / Peak(play(0.005)), 100.0, 0.1);
}

/// A loop that takes the saturated wet signal, by the parameters' names and with values of 0..1 as a host sets them.
struct SaturatedLoop
{
    const YProductTraits* traits;
    std::vector<std::pair<const char*, double>> settings;
    double peak; ///< what the product may play: the saturated signal's full swing, or the loop's ceiling
    bool decays; ///< or rings on at unity, where it may hold the level that it reached
    /// The share of the saturation's offset that a ring may carry once the input has stopped: the phaser saturates
    /// what it plays, not what it feeds back, so its ring carries that offset as long as it rings.
    double ringOffset = 0.0;

    friend void PrintTo(const SaturatedLoop& loop, std::ostream* out) { *out << loop.traits->name; }
};

class SaturatedLoops : public testing::TestWithParam<SaturatedLoop>
{
protected:
    TestModule module;
};

TEST_P(SaturatedLoops, SitOnNoOffsetAndNeverGrowOnceTheInputStops)
{
    const SaturatedLoop& loop = GetParam();
    constexpr double kRate = 44100.0;
    ProductRig rig(*loop.traits, kRate);
    for (const auto& [name, value] : loop.settings)
        rig.Set(name, value);

    const Signal played = rig.Process(Noise(Frames(3.0, kRate), kInputPeak));
    const Signal after = rig.Process(Silence(Frames(1.0, kRate)));
    rig.Process(Silence(Frames(4.0, kRate)));
    const Signal later = rig.Process(Silence(Frames(1.0, kRate)));

    EXPECT_TRUE(IsFinite(played));
    EXPECT_LE(Peak(played), loop.peak);
    // The wet signal may carry the saturation's offset once, but no loop may build on it, neither while the sound
    // plays nor once it has stopped.
    EXPECT_LE(std::abs(Mean(Settled(played))), kSaturationOffset);
    const double ringOffset = loop.ringOffset * kSaturationOffset;
    EXPECT_LE(std::abs(Mean(after)), 0.01 * Rms(after) + ringOffset + 1e-6);
    EXPECT_LE(std::abs(Mean(later)), 0.01 * Rms(later) + ringOffset + 1e-6);
    // At unity the loop may ring on at the level that it reached, within the LFO's sway.
    EXPECT_LE(Rms(later), 1.05 * Rms(after));
    EXPECT_LE(Peak(later), loop.peak);
    if (loop.decays)
    {
        EXPECT_LT(Rms(later), 0.01 * Rms(after));
    }
}

// Each where a saturation's even harmonics could pin the loop at an offset far above full scale that stays after the
// input has stopped: the flanger at Feedback +100 %, the phaser at its greatest feedback, at unity. Unsaturated, the
// flanger's sweep at +100 % can turn part of what it circulates into an offset that stays as well, and the phaser's
// stages pass the offset that the input brings on to a loop that would keep it.
INSTANTIATE_TEST_SUITE_P(
    AtFullFeedback, SaturatedLoops,
    testing::Values(
        SaturatedLoop{&kSperrowTraits, {{"Feedback", 1.0}, {"Saturation", 1.0}}, 2.0 * LoopCeiling::kCeiling, true},
        SaturatedLoop{&kSperrowTraits, {{"Feedback", 1.0}, {"Saturation", 0.5}}, 2.0 * LoopCeiling::kCeiling, true},
        SaturatedLoop{&kSperrowTraits, {{"Feedback", 1.0}, {"Saturation", 0.0}}, 2.0 * LoopCeiling::kCeiling, true},
        SaturatedLoop{
            &kYelvaroTraits, {{"Dry/wet", 1.0}, {"Feedback", 1.0}, {"Saturation", 0.0}}, LoopCeiling::kCeiling, false},
        SaturatedLoop{&kYelvaroTraits, {{"Dry/wet", 1.0}, {"Feedback", 1.0}, {"Saturation", 1.0}}, 1.2, false, 1.0},
        // What is not saturated is the chain itself, which may ring up to the plain ceiling.
        SaturatedLoop{&kYelvaroTraits,
                      {{"Dry/wet", 1.0}, {"Feedback", 1.0}, {"Saturation", 0.535}},
                      0.465 * LoopCeiling::kCeiling + 0.535 * 1.2,
                      false,
                      0.535}),
    NameByProduct);

std::vector<std::pair<int, double>> EveryParameterAtMost(int count)
{
    std::vector<std::pair<int, double>> settings;
    for (int index = 0; index < count; ++index)
        settings.emplace_back(index, 1.0);
    return settings;
}

// The frequency shifter's Feedback is 3 and its shape's Step sequencer 13, of 15 parameters of its own; the flanger's
// Range is 2, its Feedback 4 and its Saturation 11; the phaser's Feedback is 4, its Mode 5 and its Invert feedback
// polarity 36.
INSTANTIATE_TEST_SUITE_P(
    AtFullFeedback, FeedbackLoops,
    testing::Values(LoopCase{&kPirrowenTraits, {{3, 1.0}, {13, 1.0}}},
                    LoopCase{&kPirrowenTraits, EveryParameterAtMost(15)},
                    LoopCase{&kPirrowenTraits, EveryParameterAtMost(15), 8000.0},
                    LoopCase{&kSperrowTraits, {{4, 1.0}, {11, 1.0}}},
                    LoopCase{&kSperrowTraits, {{4, 0.0}, {11, 1.0}, {2, 1.0}}}, // Feedback -100 %, the longest Range
                    LoopCase{&kYelvaroTraits, {{4, 1.0}, {5, 1.0}}}, LoopCase{&kYelvaroTraits, {{4, 1.0}, {36, 1.0}}}),
    NameByProduct);
} // namespace
