/*
 * Feeds synthetic tones through the tuner effect in a test rig and compares the frequency it
 * reports with the tone's own, in cents. Each case prepares a fresh rig, plays a signal, then
 * reads the detected frequency, where exactly 0 stands for no reading. Because a reading outlasts
 * the sound that gave it, the order of the signals within a test matters.
 */
#include "products/tuner/PelgrandAudioEffectPlugin.h"

#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"

#include <cmath>

namespace
{
using namespace sound;
using Rig = EffectRig<PelgrandAudioEffectPlugin>;
constexpr double kRate = 48000.0;

// Signed distance, 1200 to the octave: 441 against 440 gives about +3.93. A reading of 0 gives
// minus infinity, so a missed tone fails the tolerance checks too.
double Cents(double frequency, double reference)
{
    return 1200.0 * std::log2(frequency / reference);
}

TEST(Tuner, FindsTheFundamentalOfTheFirstChannelAndKeepsItThroughSilence)
{
    for (const double frequency : {82.41, 440.0, 1318.5})
    {
        Rig rig;
        rig.Prepare();
        const Signal tone = Harmonics(frequency, kRate, 24000, {0.3, 0.2, 0.1});
        // This has to play before the tone reaches the first channel, since a reading gained there
        // would persist and hide whether the second channel is ignored.
        const EffectDriver::Channels rightOnly{Silence(24000), tone};
        EXPECT_EQ(rig.Process(rightOnly), rightOnly);
        EXPECT_EQ(rig->GetDetectedFrequency(), 0.0);

        rig.Process(tone);
        EXPECT_NEAR(Cents(rig->GetDetectedFrequency(), frequency), 0.0, 5.0) << frequency;
        rig.Process(Silence(24000));
        // A tenth either way, about 165 cents upwards, is far looser than the 5 cents asked while
        // the tone sounds.
        EXPECT_NEAR(rig->GetDetectedFrequency() / frequency, 1.0, 0.1);
    }
}

TEST(Tuner, ReadsSinesAcrossItsRangeAndNoneOutsideIt)
{
    // From A1 to B6, and two tones beyond the search range of 50 to 2000 Hz.
    const std::pair<double, double> cases[] = {{55.0, 55.0},   {110.0, 110.0},       {261.6256, 261.6256},
                                               {440.0, 440.0}, {987.7666, 987.7666}, {1975.533, 1975.533},
                                               {45.0, 0.0},    {2200.0, 0.0}};
    for (const auto& [frequency, reading] : cases)
    {
        Rig rig;
        rig.Prepare(1);
        rig.Process(Sine(frequency, kRate, 24000, 0.25));
        // An expected 0 is compared exactly, as it cannot serve as the reference of a ratio.
        if (reading == 0.0)
            EXPECT_EQ(rig->GetDetectedFrequency(), 0.0) << frequency;
        else
            EXPECT_NEAR(Cents(rig->GetDetectedFrequency(), reading), 0.0, 1.0) << frequency;
    }
}

TEST(Tuner, ReadsTheSameNotesAtEveryRateThatAHostRunsAt)
{
    // From A1 to B6 in tune, and the two tones beyond the search range unread, from 8 kHz to 384 kHz.
    const std::pair<double, double> cases[] = {{55.0, 55.0},       {82.40689, 82.40689}, {440.0, 440.0},
                                               {1318.51, 1318.51}, {1975.533, 1975.533}, {45.0, 0.0},
                                               {2200.0, 0.0}};
    for (const double rate : {8000.0, 44100.0, 96000.0, 192000.0, 384000.0})
    {
        for (const auto& [frequency, reading] : cases)
        {
            Rig rig;
            rig.Prepare(1, rate);
            // The length follows the rate, so every rate hears one second: 8000 frames at 8 kHz,
            // 384000 at 384 kHz.
            rig.Process(Sine(frequency, rate, Frames(1.0, rate), 0.25), 512);
            const double detected = rig->GetDetectedFrequency();
            if (reading == 0.0)
                EXPECT_EQ(detected, 0.0) << frequency << " Hz at " << rate << " Hz";
            else
                EXPECT_NEAR(Cents(detected, reading), 0.0, 1.0)
                    << frequency << " Hz at " << rate << " Hz: " << detected;
        }
    }
}

TEST(Tuner, GlidesToANewNoteByBoundedSteps)
{
    // At 48 kHz the hop is 820 samples and one agreeing frame makes an estimate stable, so each step of the
    // reading is at most (20 * 0.75^4 + 0.01) * 820 / 48000 = 0.10828 decades: two octaves take six steps.
    const double largestStep = std::pow(10.0, (20.0 * std::pow(0.75, 4) + 0.01) * 820.0 / kRate);
    Rig rig;
    rig.Prepare(1);
    rig.Process(Sine(110.0, kRate, 24000, 0.25), 820);
    double reading = rig->GetDetectedFrequency();
    EXPECT_NEAR(Cents(reading, 110.0), 0.0, 1.0);

    // Thirty whole hops, so the slices below end exactly at the signal's end.
    const Signal higher = Sine(440.0, kRate, 24600, 0.25);
    int steps = 0;
    for (int start = 0; start < std::ssize(higher); start += 820)
    {
        // Any 820 samples in a row complete one hop, so the reading moves at most once per call:
        // from 110 Hz to no more than about 141 Hz at first.
        rig.Process(Signal(higher.begin() + start, higher.begin() + start + 820), 820);
        const double next = rig->GetDetectedFrequency();
        EXPECT_LE(next / reading, largestStep * (1.0 + 1e-9));
        steps += next != reading ? 1 : 0;
        reading = next;
    }
    EXPECT_GE(steps, 6);
    EXPECT_NEAR(Cents(reading, 440.0), 0.0, 1.0);
}
} // namespace
