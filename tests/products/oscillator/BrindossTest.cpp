#include "products/oscillator/BrindossAudioEffectPlugin.h"

#include "data/xml/YXMLItem.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
using namespace sound;
using Rig = EffectRig<BrindossAudioEffectPlugin>;
constexpr double kRate = 48000.0;

double Pitch(Rig& rig, int channel = 0)
{
    return DominantFrequency(rig.Process(Silence(24000))[channel], kRate);
}

TEST(Oscillator, ReplacesTheInputByAHalfScaleSineAtC5)
{
    Rig rig;
    rig.Prepare();
    const auto output = rig.Process(Noise(4800));
    EXPECT_TRUE(SignalsMatch(output[0], Sine(523.2511306, kRate, 4800, 0.5), 1e-4));
    EXPECT_EQ(output[0], output[1]);
}

TEST(Oscillator, AddsUpNotesBendAndOffsets)
{
    Rig rig;
    rig.Prepare(1);
    YMIDIProcessorBase& midi = *rig->GetDescription().midiProcessor;
    midi.ProcessNote({.key = 69, .on = true});
    midi.ProcessNote({.key = 50, .on = false});
    EXPECT_NEAR(Pitch(rig), 440.0, 0.1);

    midi.ProcessPitchBend({}, 0, 1.0);
    rig.Set("Octaves", 1);
    rig.Set("Semitones", -4);
    rig.Set("Cents", 50);
    rig.Set("Pitch", 1.5);
    EXPECT_NEAR(Pitch(rig), 880.0, 0.1);
    rig.Type("Frequency", "1 kHz");
    EXPECT_NEAR(Pitch(rig), 2000.0, 0.1);
    rig.Type("Frequency", "Disabled");
    EXPECT_NEAR(Pitch(rig), 880.0, 0.1);
}

TEST(Oscillator, BendsTwoSemitonesEitherWayAndBackAtTheMiddle)
{
    Rig rig;
    rig.Prepare(1);
    YMIDIProcessorBase& midi = *rig->GetDescription().midiProcessor;
    midi.ProcessNote({.key = 69, .on = true});
    const std::pair<double, double> bends[] = {{-1.0, 391.995}, {0.0, 440.0}, {0.5, 466.164}};
    for (const auto& [bend, expected] : bends)
    {
        midi.ProcessPitchBend({}, 0, bend);
        EXPECT_NEAR(Pitch(rig), expected, 0.1) << bend;
    }
}

TEST(Oscillator, SpreadsTheChannelsOverTheWidthAndBringsThemBackInPhase)
{
    // Back at the width 0 each channel closes on the first one's phase over as long as a shape joins, 44,100 samples,
    // without a step, and then plays it. Without smoothing it takes the phase at once.
    constexpr int kJoin = 44100;
    for (const bool smoothing : {true, false})
    {
        Rig rig;
        rig.Type("Frequency", "1000");
        rig.Set("Width", 12);
        rig.Prepare();
        rig->GetRampSet().smoothing = smoothing;
        EXPECT_NEAR(Pitch(rig, 0), 707.1, 0.1);
        EXPECT_NEAR(Pitch(rig, 1), 1414.2, 0.1);
        const auto before = rig.Process(Silence(1000));
        rig.Set("Width", 0);
        const auto output = rig.Process(Silence(kJoin + 100));
        const auto from = [&](int channel, std::size_t start, std::size_t length) {
            return Signal(output[channel].begin() + start, output[channel].begin() + start + length);
        };
        const std::size_t join = smoothing ? kJoin : 0;
        EXPECT_EQ(from(0, join, 100), from(1, join, 100)) << smoothing;
        if (!smoothing)
            continue;
        EXPECT_NE(from(0, 0, 100), from(1, 0, 100));
        std::vector<float> across(before[1].end() - 2, before[1].end());
        across.insert(across.end(), output[1].begin(), output[1].end());
        // Neither pitch steps by more than a sine of 1,414 Hz at 0.5 does, 0.093; a phase taken at once could step
        // by 1.
        EXPECT_LT(LargestStep(across), 0.5 * 2.0 * std::numbers::pi * 1414.2 / kRate * 1.01);
    }

    // A single channel has no neighbour to differ from.
    Rig rig;
    rig.Type("Frequency", "1000");
    rig.Set("Width", 12);
    rig.Prepare(1);
    EXPECT_NEAR(Pitch(rig), 1000.0, 0.1);
}

TEST(Oscillator, CrossfadesFromItsOldShapeIntoTheNewOneOver44100SamplesOrASecond)
{
    // A state loaded while it plays changes the shape: the tone fades from the old shape into the new one, and is
    // never louder than either. The join lasts 44,100 samples, and no more than a second at the rates where those
    // would last for seconds.
    constexpr int kBefore = 1000;
    YXMLItem shifted;
    shifted.GetOrAddSubItem("Shape").GetOrAddSubItem("Operations").SetAttribute("Phase", "0.25");
    for (const auto& [rate, length] : {std::pair{8000.0, 8000}, {48000.0, 44100}})
    {
        const auto play = [&](bool loadsFirst, bool loadsBetween) {
            Rig rig;
            if (loadsFirst)
                rig->Load(shifted);
            rig.Prepare(1, rate);
            rig.Process(Silence(kBefore), kBefore);
            if (loadsBetween)
                rig->Load(shifted);
            return rig.Process(Silence(length + 4000))[0];
        };
        const Signal changed = play(false, true);
        const Signal old = play(false, false);
        const Signal always = play(true, false);
        EXPECT_GT(std::abs(old[0] - always[0]), 0.05f) << rate;
        EXPECT_TRUE(SignalsMatch(changed, Crossfade(old, always, length), 1e-6)) << rate;
        EXPECT_LE(Peak(changed), std::max(Peak(old), Peak(always))) << rate;
    }
}

TEST(Oscillator, ClampsAStoredNote)
{
    Rig rig;
    YXMLItem state;
    state.SetAttribute("NoteIndex", "2000000000");
    rig->Load(state);
    rig.Prepare();
    EXPECT_NEAR(Pitch(rig), 12543.85, 0.1);
}
} // namespace
