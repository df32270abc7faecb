#include "products/pitch/IlderockAudioEffectPlugin.h"

#include "data/xml/YXMLArchive.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"

#include <algorithm>
#include <cmath>

namespace
{
using namespace sound;
using Rig = EffectRig<IlderockAudioEffectPlugin>;
constexpr double kRate = 48000.0;

double Cents(std::span<const float> signal, double reference)
{
    return 1200.0 * std::log2(DominantFrequency(Settled(signal), kRate) / reference);
}

TEST(PitchCorrector, DelaysTheDrySignalByItsLatency)
{
    for (const auto& [rate, latency] :
         {std::pair{22050.0, 512}, {48000.0, 1024}, {96000.0, 2048}, {264600.0, 4096}, {384000.0, 8192}})
    {
        Rig rig;
        rig.Set("DryWet", 0.0);
        rig.Prepare(2, rate);
        EXPECT_EQ(rig->GetLatency(), latency);
        const Signal input = Noise(40000, 0.5f); // long enough for the frames of 8,192 samples to fill
        EXPECT_TRUE(SignalsMatch(Settled(rig.Process(input, 37)[1]), Settled(Delayed(input, latency)), 0.005)) << rate;
    }
}

TEST(PitchCorrector, FallsSilentWithinTheTailThatItReports)
{
    // A sample sounds on for the latency, a frame, and then through the frames that held it: two frames in all.
    for (const auto& [rate, tail] : {std::pair{44100.0, 4096}, {96000.0, 4096}, {192000.0, 8192}, {384000.0, 16384}})
    {
        Rig rig;
        rig.Set("Detune", 60.0);
        rig.Prepare(2, rate);
        EXPECT_EQ(rig->GetTailLength(), tail) << rate;
        const int loud = Frames(0.5, rate);
        const Signal input = Concatenate({Harmonics(211.0, rate, loud, {0.4, 0.2, 0.1}), Silence(2 * tail)});
        const Signal played = rig.Process(input)[0];
        const std::span<const float> after = std::span(played).subspan(static_cast<size_t>(loud));
        const auto latency = static_cast<size_t>(rig->GetLatency());
        EXPECT_GT(Peak(after.subspan(latency, latency)), 1e-3) << rate;
        EXPECT_LT(Peak(after.subspan(static_cast<size_t>(rig->GetTailLength()))), 1e-9) << rate;
    }
}

TEST(PitchCorrector, PullsAVoiceOntoTheNearestAllowedNote)
{
    const struct
    {
        double input;
        ScaleAdapter::Type type;
        int root;
        double output;
    } cases[] = {{450.0, ScaleAdapter::Type::Chromatic, 0, 440.0},
                 {214.5, ScaleAdapter::Type::Chromatic, 0, 220.0},
                 {354.0, ScaleAdapter::Type::Major, 2, 369.99}};
    for (const auto& [input, type, root, output] : cases)
    {
        Rig rig;
        rig.Set("AutoTuneDepth", 1.0);
        rig.Set("AutoTuneSpeed", 1.0);
        rig->SelectScale(type, root);
        rig.Prepare();
        const Signal result = rig.Process(Harmonics(input, kRate, 48000, {0.4, 0.2, 0.1}))[1];
        EXPECT_NEAR(Cents(result, output), 0.0, 3.0) << input;
        EXPECT_NEAR(ToneLevel(Settled(result), DominantFrequency(Settled(result), kRate), kRate), -8.0, 2.0) << input;
    }
}

TEST(PitchCorrector, PullsAVoiceOntoTheSameNoteAtEveryRateThatAHostRunsAt)
{
    // Its frames last about 23 ms at every rate, which at 352.8 kHz and above takes 8,192 samples.
    for (const double rate : {44100.0, 96000.0, 192000.0, 352800.0, 384000.0})
    {
        for (const auto& [input, output] : {std::pair{214.5, 220.0}, {150.0, 146.83}})
        {
            Rig rig;
            rig.Set("AutoTuneDepth", 1.0);
            rig.Set("AutoTuneSpeed", 1.0);
            rig->SelectScale(ScaleAdapter::Type::Chromatic, 0);
            rig.Prepare(2, rate);
            const Signal played = rig.Process(Harmonics(input, rate, Frames(1.0, rate), {0.4, 0.2, 0.1}))[1];
            const std::span<const float> result = Settled(played);
            const double heard = DominantFrequency(result, rate);
            EXPECT_NEAR(1200.0 * std::log2(heard / output), 0.0, 3.0) << input << " Hz at " << rate << " Hz";
            EXPECT_NEAR(ToneLevel(result, heard, rate), -8.0, 2.0) << input << " Hz at " << rate << " Hz";
        }
    }
}

TEST(PitchCorrector, StartsAgainFromRestAfterAResume)
{
    // The same note before and after the resume: the correction glides onto it anew rather than going on from where it
    // had come.
    constexpr double kHostRate = 44100.0;
    const Signal voice = Sine(1000.0, kHostRate, 8192, 0.2);
    Rig fresh;
    fresh.Prepare(2, kHostRate);
    Rig resumed;
    resumed.Prepare(2, kHostRate);
    resumed.Process(voice);
    resumed.Prepare(2, kHostRate);
    EXPECT_TRUE(SignalsMatch(resumed.Process(voice)[0], fresh.Process(voice)[0], 1e-6));
}

TEST(PitchCorrector, OnlyDetunesUntilItHearsAPitch)
{
    // A Hann-windowed sine of amplitude a peaks at a * 1024 / 4 in the spectrum: below 1, no fundamental is sought.
    Rig rig;
    rig.Set("Detune", 30.0);
    rig.Prepare(1);
    const Signal output = rig.Process(Sine(450.0, kRate, 24000, 0.002))[0];
    EXPECT_TRUE(IsFinite(output));
    EXPECT_NEAR(Cents(output, 450.0), 30.0, 1.0);
    EXPECT_EQ(rig->GetCorrection().ratio, 1.0);
    EXPECT_EQ(rig->GetCorrection().targetNote, YPitchQuantizer::kNoNote);
}

TEST(PitchCorrector, KeepsTheSpectralEnvelopeOfAShiftedVoice)
{
    // G3 with four strong harmonics, up to 784 Hz, and four 20 dB weaker ones, pulled up to the only allowed note,
    // C4, a fourth higher. The levels of the harmonics of C4 are in decibels from the first.
    constexpr double kC4 = 261.6256;
    const auto levels = [](double keepFormants) {
        Rig rig;
        YXMLItem state;
        state.SetAttribute("Scale", "100000000000");
        rig->Load(state);
        rig.Set("AutoTuneDepth", 1.0);
        rig.Set("AutoTuneSpeed", 1.0);
        rig.Set("KeepFormants", keepFormants);
        rig.Prepare(1);
        const Signal voice = Harmonics(196.0, kRate, 48000, {0.2, 0.2, 0.2, 0.2, 0.02, 0.02, 0.02, 0.02});
        const Signal processed = rig.Process(voice)[0];
        const std::span<const float> output = Settled(processed);
        std::vector<double> decibels;
        for (int harmonic = 1; harmonic <= 5; ++harmonic)
            decibels.push_back(ToneLevel(output, kC4 * harmonic, kRate) - ToneLevel(output, kC4, kRate));
        return decibels;
    };

    // Moved with the pitch, the edge goes up by the fourth as well, and the fourth harmonic of C4 stays strong. Kept,
    // each bin takes the gain from the smoothed envelope of G3 at its old place to that at its new one; worked out
    // over the DFT of one Hann-windowed frame in double precision, that is -1.9 dB for the third harmonic (588 to
    // 785 Hz), -10.0 dB for the fourth (784 to 1046 Hz), -10.4 dB more for the weak fifth (980 to 1308 Hz).
    const std::vector<double> kept = levels(1.0);
    const std::vector<double> moved = levels(0.0);
    const double keptLevels[] = {0.0, 0.2, -1.9, -10.0, -30.4};
    const double movedLevels[] = {0.0, 0.0, 0.0, 0.0, -20.0};
    for (int harmonic = 2; harmonic <= 5; ++harmonic)
    {
        EXPECT_NEAR(kept[harmonic - 1], keptLevels[harmonic - 1], 1.5) << harmonic;
        EXPECT_NEAR(moved[harmonic - 1], movedLevels[harmonic - 1], 1.5) << harmonic;
    }
}

TEST(PitchCorrector, PlaysAVoiceThatItDoesNotShiftAlikeAtEveryKeepFormants)
{
    // With no note allowed the voice stays where it is, and so does its envelope, however much of it is kept: each bin
    // takes its own envelope's gain of 1. Where some bins read the envelope of the bin beneath them, at a keep such as
    // 7.14 % in frames of 512, the voice changed its colour.
    const auto play = [](double keepFormants) {
        Rig rig;
        YXMLItem state;
        state.SetAttribute("Scale", "000000000000");
        rig->Load(state);
        rig.Set("KeepFormants", keepFormants);
        rig.Prepare(1, 22050.0);
        return rig.Process(Harmonics(196.0, 22050.0, 22050, {0.2, 0.1, 0.2, 0.05, 0.02, 0.02}))[0];
    };
    const Signal moved = play(0.0);
    for (const double keepFormants : {0.071399018797438443, 0.35, 1.0})
        EXPECT_EQ(play(keepFormants), moved) << keepFormants;
}

TEST(PitchCorrector, DetunesTheChannelsApart)
{
    Rig rig;
    rig.Set("Detune", 30.0);
    rig.Set("Width", 20.0);
    rig.Prepare();
    const auto output = rig.Process(Sine(880.0, kRate, 48000, 0.5));
    EXPECT_NEAR(Cents(output[0], 880.0), 20.0, 1.0);
    EXPECT_NEAR(Cents(output[1], 880.0), 40.0, 1.0);
}

TEST(PitchCorrector, PlaysOnAtItsLevelWhenTheWidthTurnsTheChannelsIntoMidAndSideOrBack)
{
    // Frames of left and right in flight are not played on as mid and side (twice as loud where the two are alike),
    // nor frames of the mid as left alone.
    constexpr double kLevel = 0.5;
    constexpr double kLoudest = kLevel * 1.02;
    constexpr int kBlock = 256;
    const Signal tone = Sine(440.0, kRate, 48000, kLevel);
    for (const bool inverted : {false, true})
    {
        const Signal right = Sine(440.0, kRate, 48000, inverted ? -kLevel : kLevel);
        const auto play = [&](Rig& rig, int from, int frames) {
            return rig.Process({Signal(&tone[from], &tone[from + frames]), Signal(&right[from], &right[from + frames])},
                               kBlock);
        };
        for (const auto& [from, to] : {std::pair{100.0, 0.0}, {0.0, -100.0}, {20.0, 0.0}})
        {
            Rig rig;
            rig.Set("Width", from);
            rig.Prepare();
            play(rig, 0, 24000);
            rig.Set("Width", to);
            for (const Signal& channel : play(rig, 24000, 4096))
                EXPECT_LE(Peak(channel), kLoudest) << inverted << " " << from << " to " << to;
        }

        Rig rig;
        rig.Prepare();
        double loudest = 0.0;
        for (int first = 0; first < 24000; first += kBlock)
        {
            rig.Set("Width", first / kBlock % 2 == 0 ? 0.0 : 20.0);
            for (const Signal& channel : play(rig, first, kBlock))
                loudest = std::max(loudest, Peak(channel));
        }
        EXPECT_LE(loudest, kLoudest) << inverted << " on every block";
    }
}

TEST(PitchCorrector, MovesTheFormantsWithoutThePitch)
{
    const auto tilt = [](double semitones) {
        Rig rig;
        rig.Set("FormantShift", semitones);
        rig.Prepare(1);
        const Signal vowel = Harmonics(220.0, kRate, 48000, {0.02, 0.02, 0.05, 0.2, 0.2, 0.05, 0.02, 0.02});
        const Signal output = rig.Process(vowel)[0];
        return ToneLevel(Settled(output), 1320.0, kRate) - ToneLevel(Settled(output), 660.0, kRate);
    };
    EXPECT_NEAR(tilt(0.0), 0.0, 1.0);
    EXPECT_GT(tilt(4.0), 10.0);
    EXPECT_LT(tilt(-4.0), -10.0);
}

TEST(PitchCorrector, StoresItsScaleAndClampsAStoredPreset)
{
    Rig rig;
    rig->SelectScale(ScaleAdapter::Type::Major, 2);
    YXMLItem state;
    rig->Store(state);
    EXPECT_EQ(state.GetAttribute("Scale"), "011010110101");

    state.SetAttribute("Scale", "101");
    state.SetAttribute("ScaleType", "99");
    state.SetAttribute("ScaleNote", "-1");
    rig->Load(state);
    rig->Store(state);
    EXPECT_EQ(state.GetAttribute("Scale") + state.GetAttribute("ScaleType") + state.GetAttribute("ScaleNote"),
              "01101011010130");

    rig.Type("DryWet", "100% wet, 25% dry");
    EXPECT_EQ(rig.Parameter("DryWet").GetReal(), 1.75);
}
} // namespace
