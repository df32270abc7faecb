#include "products/flanger/SperrowAudioEffectPlugin.h"

#include "data/xml/YXMLItem.h"
#include "dsp/delay/Vibrato.h"
#include "plugin/core/parameters/ParameterText.h"
#include "products/flanger/SperrowTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/dsp/signal/ShapeBeyondFullSwing.h"
#include "support/plugin/core/EffectRig.h"
#include "support/plugin/core/HeldLFO.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/NoisePlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <string_view>
#include <vector>

namespace
{
using namespace sound;
using Rig = EffectRig<SperrowAudioEffectPlugin>;
constexpr double kRate = 48000.0;

/// With the LFO nearly still at 0, and a range of 48 samples.
void HoldSweep(Rig& rig)
{
    rig.Set("rate", -2.0);
    rig.Set("Range2", 0.001);
}

/// How far back the sweep that HoldSweep() sets reads the line, in samples: twice its range, and the cubic kernel.
constexpr int kHeldSweepFlush = 2 * 48 + 5;

/// The largest difference between two signals over their frames from `first` up to `last`.
double MostApart(std::span<const float> a, std::span<const float> b, int first, int last)
{
    double most = 0.0;
    for (int frame = first; frame < last; ++frame)
    {
        const auto at = static_cast<std::size_t>(frame);
        most = std::max(most, std::abs(static_cast<double>(a[at]) - b[at]));
    }
    return most;
}

TEST(Flanger, DelaysItsTwoPathsByModeAndInterpolation)
{
    const struct
    {
        int mode;
        bool sinc;
        double preDelay;
        int dry;
        int wet;
    } cases[] = {{0, false, 0.0, 0, 52},
                 {1, false, 0.0, 25, 52},
                 {2, false, 0.002, 49, 147},
                 {0, true, 0.0, 18, 69},
                 {2, true, 0.0, 66, 69}};
    for (const auto& [mode, sinc, preDelay, dry, wet] : cases)
    {
        for (const double depth : {0.0, 2.0})
        {
            Rig rig;
            HoldSweep(rig);
            rig.Set("Mode", mode);
            rig.Set("Delay", preDelay);
            rig.Set("Depth", depth);
            rig.Prepare();
            rig->GetRampSet().sinc = sinc;
            EXPECT_EQ(PeakIndex(rig.Process(Impulse(300))[1]), depth == 0.0 ? dry : wet) << mode << sinc;
        }
    }
}

TEST(Flanger, SweepsEachChannelsDelayAtItsPhase)
{
    // The echo of an impulse at t0 comes at the t where t - t0 = 4 + range * (1 - sin(2 pi (rate t + phase))).
    constexpr double kRange = 480.0; // samples
    constexpr double kHertz = 5.0;
    const auto arrival = [](double start, double phase) {
        double early = start;
        double late = start + 4.0 + 2.0 * kRange;
        for (int step = 0; step < 60; ++step)
        {
            const double t = (early + late) / 2.0;
            const double lfo = std::sin(2.0 * std::acos(-1.0) * (kHertz * t / kRate + phase));
            (t - start < 4.0 + kRange * (1.0 - lfo) ? early : late) = t;
        }
        return early;
    };

    Rig rig;
    rig.Set("Depth", 2.0);
    rig.Set("Range2", 0.01);
    rig.Type("rate", "5 Hz");
    rig.Set("phasediff", 0.25);
    rig.Prepare();
    Signal pulses(12000);
    for (int start = 0; start < 12000; start += 2400)
        pulses[start] = 1.0f;
    const auto output = rig.Process(pulses);
    for (int channel = 0; channel < 2; ++channel)
    {
        for (int start = 0; start < 12000; start += 2400)
        {
            const int peak = start + PeakIndex(std::span(output[channel]).subspan(start, 1200));
            EXPECT_NEAR(peak, arrival(start, 0.25 * channel), 1.0) << channel << " " << start;
        }
    }
}

TEST(Flanger, GlidesToANewRangeAtAHundredthOfASampleASample)
{
    // A tempo of 0 holds the LFO at -1, where the wet delay is 4 + 2 * range samples.
    Rig rig;
    HoldLFOAtItsLowest(rig);
    rig.Set("Depth", 2.0);
    rig.Set("Range2", 0.001);
    rig.Prepare();
    rig.Set("Range2", 0.002);

    // The range grows from 48 samples by 0.01 a frame: the first echo comes when t = 4 + 2 * (48 + 0.01 t).
    const Signal output = rig.Process(Concatenate({Impulse(6000), Impulse(400)}))[0];
    EXPECT_EQ(PeakIndex(std::span(output).first(1000)), 102);
    EXPECT_EQ(PeakIndex(std::span(output).subspan(6000)), 196);
}

TEST(Flanger, RampsItsDepthAcrossABlock)
{
    // From 2 to 0 over 1,000 frames the mix fades from the one depth's to the other's: the dry gain rises from 0 to 1
    // as i / 1000, rather than as min(1, 2i / 1000), which the depth on its way gives and which would make the whole
    // change within the second half. The wet echoes come 52 frames later, and their slow tails are measured just
    // before each pulse.
    Rig rig;
    HoldSweep(rig);
    rig.Set("Depth", 2.0);
    rig.Prepare();
    rig.Set("Depth", 0.0);
    Signal pulses(1000);
    for (int frame = 0; frame < 1000; frame += 100)
        pulses[frame] = 1.0f;
    const Signal output = rig.Process(pulses, 1000)[0];
    for (int frame = 100; frame < 1000; frame += 100)
        EXPECT_NEAR(output[frame] - output[frame - 1], frame / 1000.0, 1e-3) << frame;
}

TEST(Flanger, FadesItsWetGainWhereDepthAndJetGlideTogetherOrTheJetAloneAcrossZero)
{
    // Across one block of 1,000 frames, each pulse's echo, 52 frames later, is scaled by what the two settings give
    // faded into each other evenly. Depth -1 -> 1 with Jet 1 -> 0: -0.75 -> 1, rather than the product of two gains
    // each on its own straight line, which stays near 0 halfway and makes the whole change at the end. Jet 1 -> -1
    // alone, the shape at about 0.5: 0.75 -> 0.25, rather than the gain of the jet on its way, which bends at 0 and
    // rises to 1 halfway, away from both settings.
    struct Glide
    {
        double depthFrom;
        double depth;
        double jetFrom;
        double jet;
    };
    for (const Glide& move : {Glide{-1.0, 1.0, 1.0, 0.0}, Glide{2.0, 2.0, 1.0, -1.0}, Glide{2.0, 2.0, -0.4, 0.6}})
    {
        const auto play = [&move](double depth, double jet, bool glides) {
            Rig rig;
            HoldSweep(rig);
            rig.Set("TremoloPhase", 1.0 / 12.0);
            rig.Set("Depth", glides ? move.depthFrom : depth);
            rig.Set("TremoloDepth", glides ? move.jetFrom : jet);
            rig.Prepare();
            rig.Set("Depth", depth);
            rig.Set("TremoloDepth", jet);
            Signal pulses(1000);
            for (int frame = 0; frame < 1000; frame += 100)
                pulses[frame] = 1.0f;
            return rig.Process(pulses, 1000)[0];
        };
        const Signal from = play(move.depthFrom, move.jetFrom, false);
        const Signal to = play(move.depth, move.jet, false);
        const Signal glide = play(move.depth, move.jet, true);
        const auto echo = [](const Signal& output, int pulse) { return output[pulse + 52] - output[pulse + 51]; };
        for (int pulse = 0; pulse + 52 < 1000; pulse += 100)
        {
            const double share = (pulse + 52) / 1000.0;
            EXPECT_NEAR(echo(glide, pulse), echo(from, pulse) + (echo(to, pulse) - echo(from, pulse)) * share, 0.01)
                << "depth " << move.depthFrom << " -> " << move.depth << ", jet " << move.jetFrom << " -> " << move.jet
                << ", pulse " << pulse;
        }
    }
}

TEST(Flanger, HoldsAWetGainTakenAtOnceWhileTheLinePlaysWhatItHeld)
{
    // Until the line has been read back as far as the sweep reaches, the old settings are heard, and the depth then
    // glides from 0 to 2 over the block, along which the dry gain falls from 1 to 0 in a straight line, as each pulse
    // shows.
    constexpr int kBlock = 400;
    const struct
    {
        const char* identifier;
        double from;
        double to;
    } cases[] = {{"Depth", 0.0, 2.0}, {"TremoloDepth", 1.0, 0.0}};
    Signal before(100);
    before[50] = 1.0f;
    Signal pulses(kBlock);
    for (int frame = 25; frame < kBlock; frame += 50)
        pulses[frame] = 1.0f;
    for (const auto& [identifier, from, to] : cases)
    {
        Rig changed;
        Rig held;
        for (Rig* rig : {&changed, &held})
        {
            HoldSweep(*rig);
            rig->Set(identifier, from);
            rig->Prepare();
            rig->Process(before, 100);
        }
        changed.Set(identifier, to);
        changed->ApplyPendingParameterChanges();
        changed->CommitParameterValues();
        const Signal output = changed.Process(pulses, kBlock)[0];
        const Signal old = held.Process(pulses, kBlock)[0];
        for (int frame = 0; frame <= kHeldSweepFlush; ++frame)
            ASSERT_NEAR(output[frame], old[frame], 1e-6) << identifier << " " << frame;
        if (identifier == std::string_view("Depth"))
        {
            for (int frame = 125; frame < kBlock; frame += 50)
            {
                EXPECT_NEAR(output[frame] - output[frame - 1],
                            1.0 - static_cast<double>(frame - kHeldSweepFlush) / kBlock, 1e-3)
                    << frame;
            }
        }
    }
}

TEST(Flanger, HoldsAWetGainThatWouldPlayLouderUntilTheLineHasPlayedWhatAFallingLoopFedIt)
{
    // While the feedback or the saturation falls, and then for as long as the line is read back, a jet that weakens or
    // turns over, or a depth that turns over, stands where it was, as where it never moved: the line still plays what
    // the old loop fed it, which the new gain would play louder than either setting. A saturation under no feedback
    // falls within the host's block, and the depth still waits for the line after it.
    constexpr int kBlock = 64;
    const Signal tone = Sine(100.0, kRate, kBlock, 0.2);
    const struct
    {
        const char* loop;
        double loopFrom;
        double loopTo;
        const char* gain;
        double gainFrom;
        double gainTo;
        int heldFrames;
    } cases[] = {{"Feedback", 0.9, 0.5, "TremoloDepth", 1.0, 0.0, 10 * kBlock},
                 {"Feedback", 0.9, 0.5, "TremoloDepth", 0.4, -0.6, 10 * kBlock},
                 {"Saturation", 0.8, 0.0, "Depth", -1.0, 1.0, kBlock + kHeldSweepFlush}};
    for (const auto& [loop, loopFrom, loopTo, gain, gainFrom, gainTo, heldFrames] : cases)
    {
        const auto play = [&](bool gainMoves) {
            Rig rig;
            HoldSweep(rig);
            rig.Set(loop, loopFrom);
            rig.Set(gain, gainFrom);
            rig.Prepare();
            for (int block = 0; block < 10; ++block)
                rig.Process(tone, kBlock);
            rig.Set(loop, loopTo);
            if (gainMoves)
                rig.Set(gain, gainTo);
            Signal output;
            for (int block = 0; block < 2 * static_cast<int>(kRate) / kBlock; ++block)
            {
                const Signal played = rig.Process(tone, kBlock)[0];
                output.insert(output.end(), played.begin(), played.end());
            }
            return output;
        };
        const Signal moved = play(true);
        const Signal stayed = play(false);
        for (int frame = 0; frame < heldFrames; ++frame)
            ASSERT_NEAR(moved[frame], stayed[frame], 1e-6) << gain << " " << frame;
        const auto size = static_cast<int>(moved.size());
        EXPECT_GT(MostApart(moved, stayed, size - kBlock, size), 0.01) << gain;
    }
}

TEST(Flanger, WaitsForTheLineWhereSettingsTakenAtOnceLandAGlideOfWhatItIsFed)
{
    // Under 90 % feedback what the loop is fed and feeds back glides over as long as its echoes take to fall, far
    // beyond a block. Settings taken at once meanwhile land the glide, and the swept line holds what the settings on
    // its way fed it, which a fade into them must wait for, as for a value taken at once; once the glide has ended,
    // nothing is left to wait for.
    constexpr int kBlock = 64;
    const struct
    {
        const char* identifier;
        double from;
        double to;
    } cases[] = {{"Feedback", 0.9, 0.5}, {"Saturation", 0.0, 0.8}, {"MaxFreq", std::log10(20000.0), 3.0}};
    const Signal tone = Sine(100.0, kRate, kBlock, 0.2);
    for (const auto& [identifier, from, to] : cases)
    {
        for (const bool glideEnds : {false, true})
        {
            Rig rig;
            HoldSweep(rig);
            rig.Set("Feedback", 0.9);
            rig.Set(identifier, from);
            rig.Prepare();
            for (int block = 0; block < 10; ++block)
                rig.Process(tone, kBlock);
            rig.Set(identifier, to);
            for (int block = 0; block < (glideEnds ? 2 * static_cast<int>(kRate) / kBlock : 1); ++block)
                rig.Process(tone, kBlock);
            rig->ApplyPendingParameterChanges();
            rig->CommitParameterValues();
            if (glideEnds)
                EXPECT_EQ(rig->StartAnewUnheard(), 0) << identifier;
            else
                EXPECT_GT(rig->StartAnewUnheard(), 0) << identifier;
        }
    }
}

TEST(Flanger, FeedsBackAndBandLimitsTheWetPath)
{
    Rig rig;
    HoldSweep(rig);
    rig.Set("Depth", 2.0);
    rig.Set("MaxFreq", 3.0);
    rig.Prepare();
    EXPECT_NEAR(ResponseLevel(rig.Process(Impulse(9600))[0], 1000.0, kRate), ToDecibels(0.7), 0.02);
    EXPECT_NEAR(ResponseLevel(rig.Process(Impulse(9600))[0], 40.0, kRate), ToDecibels(0.7), 0.02);

    // The loop is 51 samples long.
    rig.Set("MaxFreq", 4.3);
    rig.Set("Feedback", 0.5);
    rig.Prepare();
    const Signal response = rig.Process(Impulse(9600))[0];
    EXPECT_NEAR(ResponseLevel(response, kRate / 51.0, kRate), ToDecibels(2.0), 0.05);
    EXPECT_NEAR(ResponseLevel(response, kRate / 34.0, kRate), ToDecibels(1.0 / 1.5), 0.05);
}

TEST(Flanger, GlidesItsFiltersUpToHalfTheRateWithoutABurst)
{
    // A glide of both edges from a band of 34 to 48 Hz up past half the rate, in steps of 32 frames as a smoothed
    // automation gives them, with and without the saturation, which filters each channel alone. Carried over as a low
    // band's memory, what the filters held rang out through the designs near half the rate at four times the input.
    constexpr double kSlowRate = 8000.0;
    constexpr int kStep = 32;
    constexpr float kInputPeak = 0.35f;
    const Signal noise = Noise(static_cast<int>(kSlowRate), kInputPeak, 3);
    for (const double saturation : {0.0, 0.06, 0.5})
    {
        Rig rig;
        rig.Set("Depth", 2.0);
        rig.Set("Saturation", saturation);
        rig.Set("MinFreq", std::log10(34.0));
        rig.Set("MaxFreq", std::log10(48.4));
        rig.Prepare(2, kSlowRate);
        rig.Process(std::vector<float>(noise.begin(), noise.end()), kStep);
        double peak = 0.0;
        for (int step = 0; step < 24; ++step)
        {
            const double raised = std::min(step, 16) * std::log10(1.4443);
            rig.Set("MinFreq", std::log10(34.0) + raised);
            rig.Set("MaxFreq", std::log10(48.4) + raised);
            const auto start = noise.begin() + step * kStep;
            for (const auto& channel : rig.Process(std::vector<float>(start, start + kStep), kStep))
                peak = std::max(peak, Peak(channel));
        }
        // The filters pass at most the input, and the swept line's read of a band near half the rate a little more.
        EXPECT_LE(peak, kInputPeak * YAudioFilters::Vibrato<float>::kLargestCubicGain) << saturation;
    }
}

TEST(Flanger, FadesFromTheLoopHeardIntoOneAtANewCornerOrPreDelayNoLouderThanEither)
{
    // Under feedback a corner or the pre-delay that moves turns the phase of what the loop is fed at the tone, whose
    // echoes of the old feed ring on for many rounds, so that a tone on the slope of a resonance passes through a pitch
    // nearer its peak: the loop heard plays on at the old setting while one at the new setting, from the same memory,
    // fades in, and the move plays no louder than either setting held. Glided or faded within one loop, these played
    // 1.28, 1.11, 1.11 and 1.18 times as loud.
    constexpr int kBlock = 32;
    constexpr int kSettle = 96000;
    constexpr int kHeard = 48000;
    const Signal tone = Sine(100.0, kRate, kSettle + kHeard, 0.2);
    const struct
    {
        const char* identifier;
        double from;
        double to;
        double feedback;
        double range; ///< seconds
    } cases[] = {{"MaxFreq", std::log10(875.0), std::log10(55.2), -0.8, 0.0068},
                 {"MinFreq", std::log10(919.0), std::log10(58.0), 0.95, 0.0034},
                 {"Delay", 0.0075, 0.015, -0.95, 0.0068},
                 {"Delay", 0.019, 0.011, -0.95, 0.0068}};
    for (const auto& [identifier, from, to, feedback, range] : cases)
    {
        // The peak from where the setting moves to `after` on, with the LFO nearly still.
        const auto play = [&](double before, double after) {
            Rig rig;
            rig.Set("rate", -2.0);
            rig.Set("Range2", range);
            rig.Set("Feedback", feedback);
            rig.Set(identifier, before);
            rig.Prepare(1, kRate);
            double peak = 0.0;
            for (int frame = 0; frame < kSettle + kHeard; frame += kBlock)
            {
                if (frame == kSettle)
                    rig.Set(identifier, after);
                const auto start = tone.begin() + frame;
                const Signal played = rig.Process(std::vector<float>(start, start + kBlock), kBlock)[0];
                if (frame >= kSettle)
                    peak = std::max(peak, Peak(played));
            }
            return peak;
        };
        const double held = std::max(play(from, from), play(to, to));
        EXPECT_LE(play(from, to), held * 1.001) << identifier << " from " << from << " to " << to;
    }
}

TEST(Flanger, FadesFromTheLoopHeardAtItsOffsetIntoOneAtANewPhaseDifference)
{
    // Under feedback a channel's offset that glides plays its sweep at another speed for as long as the glide lasts,
    // and the loop rings at that speed as no offset on the way does: the loop heard plays on at the old offset, its
    // jet read there too, while one from the same memory turns to the new offset and fades in. So the move starts
    // as the old offset plays, ends as the new one does, and the channel whose offset stays plays on untouched.
    constexpr int kBlock = 64;
    constexpr int kSettle = 24000;
    constexpr int kStart = 480; ///< frames after the move over which the fade has let in next to nothing
    constexpr int kEnd = 48000; ///< frames after the move, past the fade and the new loop's echoes of the old reads
    constexpr int kHeard = 57600;
    const Signal tone = Sine(100.0, kRate, kSettle + kHeard, 0.2);
    const auto play = [&](double before, double after) {
        Rig rig;
        rig.Type("rate", "2 Hz");
        rig.Set("Range2", 0.002);
        rig.Set("Feedback", -0.9);
        rig.Set("TremoloDepth", 0.9);
        rig.Set("phasediff", before);
        rig.Prepare(2, kRate);
        EffectDriver::Channels output(2);
        for (int frame = 0; frame < kSettle + kHeard; frame += kBlock)
        {
            if (frame == kSettle)
                rig.Set("phasediff", after);
            const auto start = tone.begin() + frame;
            const EffectDriver::Channels played = rig.Process(std::vector<float>(start, start + kBlock), kBlock);
            for (int channel = 0; channel < 2 && frame >= kSettle; ++channel)
                output[channel].insert(output[channel].end(), played[channel].begin(), played[channel].end());
        }
        return output;
    };
    const EffectDriver::Channels moved = play(0.0, 0.25);
    const EffectDriver::Channels old = play(0.0, 0.0);
    const EffectDriver::Channels held = play(0.25, 0.25);
    const double peak = std::max(Peak(old[1]), Peak(held[1]));
    ASSERT_GT(MostApart(old[1], held[1], 0, kStart), 0.1 * peak);
    EXPECT_LT(MostApart(moved[1], old[1], 0, kStart), 0.01 * peak);
    EXPECT_LT(MostApart(moved[1], held[1], kEnd, kHeard), 1e-4 * peak);
    EXPECT_LE(Peak(moved[1]), peak * 1.001);
    EXPECT_LT(MostApart(moved[0], old[0], 0, kHeard), 1e-6 * peak);
}

TEST(Flanger, FadesFromTheLoopHeardAtItsRangeIntoOneWhoseSweepGlidesToANewRange)
{
    // Under feedback a range that glides within one loop brings the loop's echoes round at another delay at every
    // round, as no range on the way does: the loop heard plays on at the old range, with its dry signal at the tape
    // delay of that range, while one from the same memory glides to the new range and fades in. So the move starts as
    // the old range plays and ends as the new one does, in the plain mode and in a tape mode.
    constexpr int kBlock = 64;
    constexpr int kSettle = 24000;
    constexpr int kStart = 480; ///< frames after the move over which the fade has let in next to nothing
    constexpr int kEnd = 48000; ///< frames after the move, past the glide, the fade and the new loop's echoes
    constexpr int kHeard = 57600;
    const Signal tone = Sine(100.0, kRate, kSettle + kHeard, 0.2);
    for (const int mode : {0, 2})
    {
        const auto play = [&](double before, double after) {
            Rig rig;
            rig.Type("rate", "2 Hz");
            rig.Set("Mode", mode);
            rig.Set("Range2", before);
            rig.Set("Feedback", -0.9);
            rig.Prepare(1, kRate);
            Signal output;
            for (int frame = 0; frame < kSettle + kHeard; frame += kBlock)
            {
                if (frame == kSettle)
                    rig.Set("Range2", after);
                const auto start = tone.begin() + frame;
                const Signal played = rig.Process(std::vector<float>(start, start + kBlock), kBlock)[0];
                if (frame >= kSettle)
                    output.insert(output.end(), played.begin(), played.end());
            }
            return output;
        };
        const Signal moved = play(0.001, 0.002);
        const Signal old = play(0.001, 0.001);
        const Signal held = play(0.002, 0.002);
        const double peak = std::max(Peak(old), Peak(held));
        ASSERT_GT(MostApart(old, held, 0, kStart), 0.05 * peak) << mode;
        EXPECT_LT(MostApart(moved, old, 0, kStart), 1e-3 * peak) << mode;
        EXPECT_LT(MostApart(moved, held, kEnd, kHeard), 1e-4 * peak) << mode;
    }
}

TEST(Flanger, RaisesItsFeedbackAlongTheLoopsRoundsWhateverTheHostsBlock)
{
    // A feedback that rises goes along the loop's rounds at every frame, so the first host's block of 512 frames of a
    // rise that lasts longer, over as long as the echoes take to fall, plays as blocks of 32 do: a line between the
    // ends of the longer block lagged behind the rounds' way and then hurried after it where the loop feeds back the
    // most.
    constexpr int kSettle = 24576;
    constexpr int kBlock = 512;
    const Signal tone = Sine(100.0, kRate, kSettle + kBlock, 0.2);
    const auto play = [&](int blockSize) {
        Rig rig;
        HoldSweep(rig);
        rig.Set("Saturation", 0.7);
        rig.Set("Feedback", -0.1);
        rig.Prepare(1, kRate);
        (void)rig.Process(Signal(tone.begin(), tone.begin() + kSettle), blockSize);
        rig.Set("Feedback", 0.7);
        return rig.Process(Signal(tone.begin() + kSettle, tone.end()), blockSize)[0];
    };
    const Signal shortBlocks = play(32);
    const Signal longBlock = play(kBlock);
    EXPECT_LT(MostApart(longBlock, shortBlocks, 0, kBlock), 1e-6 * Peak(shortBlocks));
}

TEST(Flanger, HearsTheLoopThatLeavesAtTheDepthItWasHeardAt)
{
    // A depth that waits for a falling feedback and then turns over within the host's block, while the loop heard at
    // the old pre-delay still fades out: on the old loop at the new gains, it played a sound that neither setting
    // plays, where the two settings sound nearly alike (a pre-delay of half the tone's period apart, at opposite
    // depths), and stepped 0.0067, 0.0055 and 0.0045 where a fade between them over the block steps 0.0016, 0.00046
    // and 0.0035. The old loop keeps the mix that it was heard in.
    constexpr double kHighRate = 192000.0;
    constexpr int kBlock = 32;
    constexpr int kSettle = 96000;
    constexpr int kHeard = 57600;
    const Signal tone = Sine(100.0, kHighRate, kSettle + kHeard, 0.2);
    const struct
    {
        double from;
        double to;
        double feedback;
    } cases[] = {{0.015, 0.0, -0.05}, {0.0, 0.015, 0.05}, {0.015, 0.0, -0.5}};
    for (const auto& [from, to, feedback] : cases)
    {
        const auto play = [&](bool before, bool after) {
            Rig rig;
            rig.Set("rate", -2.0);
            rig.Set("Range2", 0.0012);
            const auto set = [&](bool moved) {
                rig.Set("Feedback", moved ? 0.0 : feedback);
                rig.Set("Depth", moved ? 1.0 : -1.0);
                rig.Set("Delay", moved ? to : from);
            };
            set(before);
            rig.Prepare(1, kHighRate);
            Signal output;
            for (int frame = 0; frame < kSettle + kHeard; frame += kBlock)
            {
                if (frame == kSettle)
                    set(after);
                const auto start = tone.begin() + frame;
                const Signal played = rig.Process(std::vector<float>(start, start + kBlock), kBlock)[0];
                if (frame >= kSettle)
                    output.insert(output.end(), played.begin(), played.end());
            }
            return output;
        };
        const Signal old = play(false, false);
        const Signal next = play(true, true);
        const double fadeStep = LargestFadeStep(old, next, kBlock);
        const Signal moved = play(false, true);
        EXPECT_LE(LargestStep(moved), fadeStep) << from << " " << to << " " << feedback;
    }
}

TEST(Flanger, SettlesTheSaturationOfTheLoopThatLeavesFromTheInputItHeard)
{
    // Saturation that comes in while the loops fade after a corner's move starts the offset blocker of each from what
    // its wet path heard lately (FlangerChannel::FilterWetInput()). The loop that leaves took over that input with the
    // rest of the path it plays on: where the corner moved by next to nothing, both loops play as the one loop that
    // did not move. Settled from what the loop that left had heard before, silence here, they played 0.00041 apart at a
    // peak of 0.83; now 5.4e-7.
    constexpr int kBlock = 32;
    constexpr int kSettle = 96000;
    constexpr int kSaturates = kSettle + 8 * kBlock;
    constexpr int kHeard = 24000;
    const Signal tone = Sine(100.0, kRate, kSettle + kHeard, 0.2);
    const double corner = std::log10(875.0);
    const auto play = [&](double movedCorner) {
        Rig rig;
        rig.Set("rate", -2.0);
        rig.Set("Range2", 0.0068);
        rig.Set("Feedback", -0.8);
        rig.Set("MaxFreq", corner);
        rig.Prepare(1, kRate);
        Signal output;
        for (int frame = 0; frame < kSettle + kHeard; frame += kBlock)
        {
            if (frame == kSettle)
                rig.Set("MaxFreq", movedCorner);
            if (frame == kSaturates)
                rig.Set("Saturation", 0.7);
            const auto start = tone.begin() + frame;
            const Signal played = rig.Process(std::vector<float>(start, start + kBlock), kBlock)[0];
            if (frame >= kSettle)
                output.insert(output.end(), played.begin(), played.end());
        }
        return output;
    };
    const Signal held = play(corner);
    const Signal moved = play(corner + 1e-9);
    EXPECT_LT(MostApart(held, moved, 0, static_cast<int>(held.size())), 1e-5 * Peak(held));
}

TEST(Flanger, FiltersChannelsInPairsAsEachAlone)
{
    // Pairs of channels run their wet path's filters side by side; the last of an odd number runs alone.
    const Rig::Channels inputs{Noise(3000, 0.5f, 7), Noise(3000, 0.5f, 8), Noise(3000, 0.5f, 9)};
    for (const double saturation : {0.0, 0.5})
    {
        const auto render = [saturation](const Rig::Channels& input) {
            Rig rig;
            rig.Set("Feedback", 0.6);
            rig.Set("Delay", 0.001);
            rig.Set("MaxFreq", 3.5);
            rig.Set("Saturation", saturation);
            rig.Prepare(static_cast<int>(input.size()));
            return rig.Process(input, 500);
        };
        const Rig::Channels together = render(inputs);
        for (std::size_t channel = 0; channel < inputs.size(); ++channel)
            EXPECT_EQ(together[channel], render({inputs[channel]})[0]) << channel << " " << saturation;
    }
}

TEST(Flanger, JetAndSaturationShapeTheWetSignal)
{
    const auto wetOutput = [](const char* parameter, double value) {
        Rig rig;
        HoldSweep(rig);
        rig.Set("Depth", 2.0);
        rig.Set("TremoloPhase", 1.0 / 12.0);
        rig.Set(parameter, value);
        rig.Prepare();
        return rig.Process(Sine(997.0, kRate, 9600, 0.5))[0];
    };

    // The shape is at about 0.5.
    EXPECT_NEAR(Peak(Settled(wetOutput("TremoloDepth", 1.0))), 0.5 * 0.75, 0.003);
    EXPECT_NEAR(Peak(Settled(wetOutput("TremoloDepth", -1.0))), 0.5 * 0.25, 0.003);

    // The curve turns 0.5 into 13 / 14, and the square of what it changes adds even harmonics, without the offset that
    // they carry, which a loop would build on.
    const auto saturated = [](double x) {
        const double z = 3.0 * std::abs(x);
        const double curved = std::copysign(z * (27.0 + z * z) / (27.0 + 9.0 * z * z), x);
        return curved + (curved - x) * (curved - x);
    };
    constexpr int kSteps = 10000;
    double offset = 0.0;
    for (int step = 0; step < kSteps; ++step)
        offset += saturated(0.5 * std::sin(2.0 * std::numbers::pi * step / kSteps)) / kSteps;
    const Signal withHarmonics = wetOutput("Saturation", 1.0);
    EXPECT_NEAR(Peak(Settled(withHarmonics)), saturated(0.5) - offset, 0.003);
    EXPECT_NEAR(Mean(Settled(withHarmonics)), 0.0, 0.003);
}

TEST(Flanger, LeavesNothingOfTheSaturationOnceItHasGlidedOutAndTheLineHasPlayedItOut)
{
    // The saturation glides out over one block. Its offset blocker learnt what the full saturation adds, which the
    // amount scales, so that it keeps no offset of its own to die away: once the swept line has played out what the
    // glide fed it, twice the range of 38 samples and the kernel, the flanger plays as one that never saturated, bit
    // for bit.
    constexpr int kBlock = 512;
    constexpr int kBefore = 8 * kBlock;
    constexpr int kLinePlayedOut = 96;
    const Signal tone = Sine(100.0, kRate, kBefore + 4 * kBlock, 0.2);
    const auto play = [&](double saturation) {
        Rig rig;
        rig.Set("Saturation", saturation);
        rig.Prepare(1);
        Signal output = rig.Process(Signal(tone.begin(), tone.begin() + kBefore), kBlock)[0];
        rig.Set("Saturation", 0.0);
        const Signal after = rig.Process(Signal(tone.begin() + kBefore, tone.end()), kBlock)[0];
        output.insert(output.end(), after.begin(), after.end());
        return output;
    };
    const Signal glided = play(0.4);
    const Signal plain = play(0.0);
    EXPECT_FALSE(
        SignalsMatch(std::span(glided).subspan(kBefore, kBlock), std::span(plain).subspan(kBefore, kBlock), 1e-3));
    const std::size_t clean = kBefore + kBlock + kLinePlayedOut;
    EXPECT_TRUE(SignalsMatch(std::span(glided).subspan(clean), std::span(plain).subspan(clean), 0.0));
}

TEST(Flanger, KeepsItsJetBetweenSilenceAndTheFlangedPartForAShapeBeyondAFullSwing)
{
    const auto wetOutput = [](double jet) {
        Rig rig;
        rig.Set("Depth", 2.0);
        rig.Set("TremoloDepth", jet);
        BendBeyondFullSwing(rig->GetShape());
        rig.Prepare(1, kRate);
        return rig.Process(Noise(48000, 0.5f))[0];
    };
    const Signal flanged = wetOutput(0.0);
    for (const double jet : {1.0, -1.0})
    {
        const Signal output = wetOutput(jet);
        int beyond = 0;
        for (std::size_t i = 0; i < output.size(); ++i)
            beyond += output[i] * flanged[i] < 0.0f || std::abs(output[i]) > std::abs(flanged[i]) ? 1 : 0;
        EXPECT_EQ(beyond, 0) << jet;
    }
}

TEST(Flanger, FadesItsJetsOwnPhaseAndTheChannelsOffsetEachOverItsOwnLength)
{
    // Under 90 % feedback the second channel's offset, moved with the LFO standing all but still, fades over its
    // loop's echo fall, far beyond the block in which the jet's own phase fades to its new one. The jet's gain on that
    // channel then goes on smoothly from where both fades have got, rather than leap back to the jet phase's old side
    // as the offset's fade goes on alone: 0.0107 against the held settings' 0.0039, where it now steps 0.0026.
    const Signal tone = Sine(100.0, kRate, 24000, 0.25);
    const auto play = [&](bool moves) {
        Rig rig;
        HoldSweep(rig);
        rig.Set("Depth", 2.0);
        rig.Set("Feedback", 0.9);
        rig.Set("TremoloDepth", 1.0);
        rig.Set("phasediff", moves ? 0.0 : 0.5);
        rig.Set("TremoloPhase", moves ? 0.0 : 0.5);
        rig.Prepare();
        rig.Process(tone);
        rig.Set("phasediff", 0.5);
        rig.Set("TremoloPhase", 0.5);
        return rig.Process(tone)[1];
    };
    const Signal moved = play(true);
    const Signal held = play(false);
    EXPECT_LT(LargestStep(moved), 1.5 * LargestStep(held));
}

TEST(Flanger, StartsItsDryDelayFromRestWhenATapeModeOrSincReadsComeBack)
{
    // What the dry delay held when it was last in use is not played again.
    const struct
    {
        int mode;
        bool sinc;
    } uses[] = {{1, false}, {2, false}, {0, true}};
    for (const auto& [mode, sinc] : uses)
    {
        Rig rig;
        rig.Set("Depth", 0.0); // the dry signal alone
        rig.Set("Mode", mode);
        rig.Prepare(1, kRate);
        rig->GetRampSet().sinc = sinc;
        rig.Process(Noise(4800, 0.5f));
        rig.Set("Mode", 0);
        rig->GetRampSet().sinc = false;
        rig.Process(Silence(4800));
        rig.Set("Mode", mode);
        rig->GetRampSet().sinc = sinc;
        EXPECT_EQ(Peak(rig.Process(Silence(4800))[0]), 0.0) << mode << sinc;
    }
}

TEST(Flanger, DelaysTheDrySignalByTheTapeShareOfTheDepthAsItGlidesInBlocksOfAnySize)
{
    // Through Tape 2 the dry signal alone comes the depth and the cubic kernel's sample late. The range glides from 48
    // samples by 0.01 a frame to 96 over 4,800 frames: each impulse, sent on the way or after it, comes (at its
    // centre, where two delays fade) as late as the depth stood as it was sent. A host's block of 1,200 frames cut
    // into 400 and 800 has the glide end within a block's last piece, shorter than the tape delay's fades: the dry
    // signal stayed 3 samples short of the depth once it stood. On the way a piece's fade may run ahead of the sweep
    // by up to its own length, so there only the impulses after the glide count.
    constexpr int kPulses[] = {1000, 2500, 4000, 6000, 8000};
    constexpr int kGlideEnd = 4800;
    constexpr int kFrames = 9600;
    const struct
    {
        int hostBlock;
        int firstPiece;
    } cuts[] = {{32, 32}, {4096, 4096}, {1200, 400}};
    for (const auto& [hostBlock, firstPiece] : cuts)
    {
        Rig rig;
        HoldSweep(rig);
        rig.Set("Depth", 0.0);
        rig.Set("Mode", 2);
        rig.Prepare(1, kRate);
        rig.Set("Range2", 0.002);
        Signal pulses(kFrames);
        for (const int at : kPulses)
            pulses[at] = 1.0f;
        Signal output;
        for (int block = 0; block < kFrames; block += hostBlock)
        {
            for (int done = 0; done < hostBlock && block + done < kFrames;)
            {
                const int piece = std::min(done == 0 ? firstPiece : hostBlock - done, kFrames - block - done);
                rig->TakeHostBlockPiece(piece, done == 0 ? hostBlock : 0);
                const auto start = pulses.begin() + block + done;
                const Signal played = rig.Process(Signal(start, start + piece), piece)[0];
                output.insert(output.end(), played.begin(), played.end());
                done += piece;
            }
        }
        for (const int at : kPulses)
        {
            if (firstPiece < hostBlock && at < kGlideEnd)
                continue;
            double weighed = 0.0;
            double sum = 0.0;
            for (int i = at; i < at + 200; ++i)
            {
                weighed += (i - at) * std::abs(output[i]);
                sum += std::abs(output[i]);
            }
            EXPECT_NEAR(weighed / sum, 1.0 + std::min(96.0, 48.0 + 0.01 * at), 1.5) << hostBlock << " " << at;
        }
    }
}

TEST(Flanger, IsNotSilentWhileSoundWaitsInThePreDelay)
{
    Rig rig;
    rig.Set("Delay", 0.02);
    rig.Prepare();
    EXPECT_TRUE(rig->IsSilent());
    rig.Process(Constant(48000, kDenormalGuard));
    EXPECT_TRUE(rig->IsSilent());
    rig.Process(Impulse(100));
    EXPECT_FALSE(rig->IsSilent());
    rig.Process(Silence(48000));
    EXPECT_TRUE(rig->IsSilent());
}

TEST(Flanger, ShowsDepthAsTwoGainsAndConvertsTheOlderRange)
{
    Rig rig;
    YParameterDescription& depth = rig.Parameter("Depth");
    rig.Type("Depth", "150");
    EXPECT_EQ(FormatParameterNumber(depth, depth.real.value), "100% wet, 50% dry");
    rig.Set("Depth", -0.25);
    EXPECT_EQ(FormatParameterNumber(depth, depth.real.value), "-25% wet, 100% dry");

    for (const auto& [older, seconds] : {std::pair{"0.1", 0.004}, {"1", 0.01}, {"-1", 0.0}})
    {
        YXMLItem state;
        state.SetAttribute("parameterRange", older);
        rig->Load(state);
        EXPECT_DOUBLE_EQ(rig.Parameter("Range2").real.value, seconds);
    }
}
// The flanger glides a new saturation, depth, feedback and jet across the block as its filters and its pre-delay glide
// from where they were: a loud input saturated and fed back near +97 % plays in the join no louder than the places on
// the way.
TEST(Flanger, JoinsNewSettingsNoLouderThanThePlacesOnTheirWay)
{
    constexpr double kJoinDb = 6.0;
    TestModule module;
    NoisePlayer player(kSperrowTraits, 44100.0);
    const NoisePlayer::Values from = player.Get();
    player.Play(player.Blocks(1.1));
    // The wet part inverted, and a band from 7.3 kHz up to 2.2 kHz, which passes little.
    player.Set({{"Depth", 0.246},
                {"Range", 0.231},
                {"Feedback", 0.987},
                {"Delay", 0.327},
                {"Min frequency", 0.855},
                {"Max frequency", 0.683},
                {"Jet", 0.819},
                {"Jet phase", 0.892},
                {"Saturation", 0.908}});
    const NoisePlayer::Values to = player.Get();
    const double played = player.Play();

    const std::vector<int> gliding{player.Find("Min frequency"), player.Find("Max frequency"), player.Find("Delay"),
                                   player.Find("Depth"),         player.Find("Feedback"),      player.Find("Jet"),
                                   player.Find("Saturation")};
    const double onTheWay = player.HeldOnTheWay(from, to, gliding);
    EXPECT_LE(ToDecibels(played / onTheWay), kJoinDb) << played << " against " << onTheWay << " on the way";
}
} // namespace
