#include "plugin/modulation/YModulationPluginBase.h"

#include "data/xml/YXMLItem.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/dsp/signal/ShapeBeyondFullSwing.h"
#include "support/plugin/core/EffectRig.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
using namespace sound;
constexpr double kRate = 48000.0;

/// Plays its LFO, at 1 Hz unless told otherwise, a quarter cycle later on each further channel.
class LfoPlayer : public YModulationPluginBase
{
public:
    LfoPlayer() { SetUpModulation(parameters_, 0, 1.0, 1); }
    using YModulationPluginBase::GetSongFade;

    double channelOffset = -0.25; ///< cycles
    bool keepsWide = false;       ///< also renders each channel's last block in double precision, into `wide`
    std::array<std::vector<double>, 3> wide;

protected:
    void ProcessModulated(const float* const*, float* const* outputs, int frames) override
    {
        for (int channel = 0; channel < GetChannelCount(); ++channel)
        {
            GenerateLfoBlock({.start = channel * channelOffset}, std::span(outputs[channel], frames));
            if (keepsWide)
            {
                wide[channel].resize(static_cast<std::size_t>(frames));
                GenerateLfoBlock({.start = channel * channelOffset}, std::span(wide[channel]));
            }
        }
    }

private:
    std::array<YParameterDescription, 1 + YAudioPluginHostSync::kParameterCount> parameters_;
};

using Rig = EffectRig<LfoPlayer>;

TEST(ModulationBase, RunsAtItsRateThroughSoundAndSilence)
{
    Rig rig;
    rig.Type("rate", "5 Hz");
    rig.Prepare();
    const auto output = rig.Process(Silence(12000), 5000);
    EXPECT_TRUE(SignalsMatch(output[0], Sine(5.0, kRate, 12000), 1e-5));
    EXPECT_TRUE(SignalsMatch(output[1], Sine(5.0, kRate, 12000, 1.0, -0.25), 1e-5));
    rig->ProcessSilence(7680);
    EXPECT_NEAR(rig->GetPhase(), 0.05, 1e-9);
}

TEST(ModulationBase, FollowsTheSongUnlessNotesRestartIt)
{
    Rig rig;
    rig.Prepare();
    rig.Set("sync", 1);
    EXPECT_FALSE(rig.Parameter("rate").flags.enabled);

    // A cycle to a quarter note, which starts at a phase of 0.25.
    rig.time = {.tempo = 180.0, .position = 8.5};
    EXPECT_TRUE(SignalsMatch(rig.Process(Silence(4800))[0], Sine(3.0, kRate, 4800, 1.0, 0.75), 1e-5));

    rig->GetResetSettings() = {.enabled = true, .phase = 0.5};
    rig->GetDescription().midiProcessor->ProcessNote({.key = 60, .velocity = 0.5, .on = true});
    EXPECT_TRUE(SignalsMatch(rig.Process(Silence(4800))[0], Sine(3.0, kRate, 4800, 1.0, 0.5), 1e-5));
}

TEST(ModulationBase, FadesIntoTheSongsPhaseAcrossTheHostsBlockAndGlidesOnlyWhereItDriftsApart)
{
    // A cycle to a quarter note at 120 beats a minute: 2 Hz, 0.01 cycles in each piece of 240 frames.
    constexpr double kCyclesAPiece = 0.01;
    Rig rig;
    rig.Prepare();
    rig.Set("sync", 1);
    rig.time = {.tempo = 120.0, .position = 0.0};
    rig.Process(Silence(4800), 480);
    EXPECT_FALSE(rig->GetSongFade().fades);

    // The host jumps a tenth of a beat ahead in a block of two pieces: the LFO stands there at once, and the effect
    // fades from where it stood, a tenth of a cycle behind, across the whole of the host's block.
    const double before = rig->GetPhase();
    rig.time.position += 0.1;
    rig->TakeHostBlockPiece(240, 480);
    rig.Process(Silence(240), 240);
    const YPhaseFade first = rig->GetSongFade();
    EXPECT_TRUE(first.fades);
    EXPECT_NEAR(first.from, -0.1, 1e-9);
    EXPECT_EQ(first.to, 0.0);
    EXPECT_EQ(first.firstShare, 0.0);
    EXPECT_EQ(first.lastShare, 0.5);
    EXPECT_NEAR(rig->GetPhase(), before + 0.1 + kCyclesAPiece, 1e-9);
    rig->TakeHostBlockPiece(240, 0);
    rig.Process(Silence(240), 240);
    const YPhaseFade second = rig->GetSongFade();
    EXPECT_NEAR(second.from, -0.1, 1e-9);
    EXPECT_EQ(second.firstShare, 0.5);
    EXPECT_EQ(second.lastShare, 1.0);
    rig.Process(Silence(240), 240);
    EXPECT_FALSE(rig->GetSongFade().fades) << "after the host's block";

    // A position a thousandth of a cycle off, as a tempo that moves leaves it, is met by a glide over the block, within
    // a tenth of the LFO's speed.
    const double drifted = rig->GetPhase() + 0.001 + kCyclesAPiece;
    rig.time.position += 0.001;
    rig.Process(Silence(240), 240);
    EXPECT_FALSE(rig->GetSongFade().fades);
    EXPECT_NEAR(rig->GetPhase(), drifted, 1e-9);
}

TEST(ModulationBase, AsksForALongerFadeWheneverSynchronisationComesOn)
{
    // On, held, off and on again at the same length: each switch on puts the LFO at the song's phase.
    Rig rig;
    rig.Prepare();
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        rig.Set("sync", 1);
        rig->CommitParameterValues();
        EXPECT_EQ(rig->GetShortestJoinSeconds(), YModulationPluginBase::kSongJoinSeconds) << "switched on";
        rig->CommitParameterValues();
        EXPECT_EQ(rig->GetShortestJoinSeconds(), 0.0) << "held";
        rig.Set("sync", 0);
        rig->CommitParameterValues();
        EXPECT_EQ(rig->GetShortestJoinSeconds(), 0.0) << "switched off";
    }
}

TEST(ModulationBase, HearsTheNoteLengthAndTypeWhileSynchronisedAndForOneBlockAfter)
{
    // The song's length and type are heard while synchronisation is on; the block after it goes off still played
    // them, played or passed over in silence; after it, and before anything has played, they change nothing.
    constexpr int kLength = 1 + YAudioPluginHostSync::kLength;
    constexpr int kType = 1 + YAudioPluginHostSync::kType;
    constexpr int kSwitch = 1 + YAudioPluginHostSync::kSwitch;
    const auto heard = [](const Rig& rig) {
        const bool length = rig->HearsStepOf(kLength);
        EXPECT_EQ(rig->HearsStepOf(kType), length);
        EXPECT_TRUE(rig->HearsStepOf(kSwitch));
        EXPECT_TRUE(rig->HearsStepOf(0));
        return length;
    };
    for (const bool silent : {false, true})
    {
        SCOPED_TRACE(silent);
        Rig rig;
        rig.Set("sync", 1);
        rig.Prepare();
        rig.Set("sync", 0);
        EXPECT_FALSE(heard(rig)) << "nothing played yet";
        const auto play = [&] {
            if (silent)
                rig->ProcessSilence(480);
            else
                rig.Process(Silence(480), 480);
        };
        rig.Set("sync", 1);
        EXPECT_TRUE(heard(rig)) << "on";
        play();
        rig.Set("sync", 0);
        EXPECT_TRUE(heard(rig)) << "the block after it goes off";
        play();
        EXPECT_FALSE(heard(rig)) << "off";
    }
}

TEST(ModulationBase, TakesTheSynchronisedSpeedAsItsRateWithinTheRange)
{
    Rig rig;
    rig.Set("sync", 1);
    rig.Prepare();
    for (const auto& [tempo, hertz] : {std::pair{180.0, 3.0}, {2400.0, 20.0}, {0.0, 0.01}})
    {
        rig.time.tempo = tempo;
        rig.Process(Silence(1));
        rig->SetRateFromSync();
        EXPECT_NEAR(rig.Parameter("rate").real.value, std::log10(hertz), 1e-12);
        // Also after a setting has moved, before a block tells the tempo again.
        rig.Type("rate", "5 Hz");
        rig->SetRateFromSync();
        EXPECT_NEAR(rig.Parameter("rate").real.value, std::log10(hertz), 1e-12) << "after a move";
    }
}

TEST(ModulationBase, CrossfadesToANewShapeOverTheStandardJoinUnlessSmoothingIsOff)
{
    // Half a cycle later the sine is its own negative: the LFO passes through 0 midway and never leaves a full swing.
    constexpr int kAfter = 60000;
    for (const bool smoothing : {true, false})
    {
        Rig rig;
        rig->GetRampSet().smoothing = smoothing;
        rig.Prepare(1);
        rig.Process(Silence(12000));
        rig->GetShape().operations.phase = 0.5;
        rig->GetShape().changedFlag = true;
        const Signal after = rig.Process(Silence(kAfter))[0];

        const Signal expected = Crossfade(Sine(1.0, kRate, kAfter, 1.0, 0.25), Sine(1.0, kRate, kAfter, 1.0, 0.75),
                                          smoothing ? static_cast<int>(YShapeJoin::GetSweepLength(kRate)) : 1);
        EXPECT_TRUE(SignalsMatch(after, expected, 1e-5)) << smoothing;
        EXPECT_LE(Peak(after), 1.0);
    }
}

TEST(ModulationBase, HoldsAShapeThatPassesAFullSwingWithinIt)
{
    // A smooth amplitude transform bends the sine beyond 1 near its peaks, and a join from it still passes it.
    Rig rig;
    rig.Prepare(1);
    YSignalGenerator& shape = rig->GetShape();
    BendBeyondFullSwing(shape);
    const Signal transformed = rig.Process(Silence(48000))[0];
    shape.operations.amplitudeTransformEnable = false;
    shape.changedFlag = true;
    const Signal joined = rig.Process(Silence(24000))[0];
    EXPECT_EQ(Peak(transformed), 1.0);
    EXPECT_EQ(Peak(joined), 1.0);
    // Flat at the rail for a while around each peak, as the transformed shape alone would be.
    EXPECT_GT(std::ranges::count(transformed, 1.0f), 100);
}

TEST(ModulationBase, GivesChannelsAtOnePhaseOneLfoAndReadsANewShapeAfresh)
{
    Rig rig;
    rig->channelOffset = 0.0;
    rig->GetRampSet().smoothing = false;
    rig->GetResetSettings() = {.enabled = true, .phase = 0.25};
    rig.Prepare(3);

    // Each block starts at the same phase, once with the old shape and once with the new.
    std::vector<Rig::Channels> blocks;
    for (const double shapePhase : {0.0, 0.5})
    {
        rig->GetShape().operations.phase = shapePhase;
        rig->GetShape().changedFlag = true;
        rig->GetDescription().midiProcessor->ProcessNote({.key = 60, .velocity = 0.5, .on = true});
        blocks.push_back(rig.Process(Silence(4800), 4800));
    }
    EXPECT_TRUE(SignalsMatch(blocks[0][0], Sine(1.0, kRate, 4800, 1.0, 0.25), 1e-5));
    EXPECT_TRUE(SignalsMatch(blocks[1][0], Sine(1.0, kRate, 4800, 1.0, 0.75), 1e-5));
    for (const Rig::Channels& block : blocks)
    {
        EXPECT_EQ(block[1], block[0]);
        EXPECT_EQ(block[2], block[0]);
    }
}

TEST(ModulationBase, GivesExactlyTheShapesValuesAtTheRunningPhaseInEitherPrecision)
{
    Rig rig;
    rig->channelOffset = -1.3;
    rig->GetRampSet().smoothing = false;
    rig.Type("rate", "7 Hz");
    rig->GetShape().operations.skew = 0.4;
    rig->GetShape().changedFlag = true;
    rig.Prepare(3);
    rig.Process(Silence(100), 100);

    constexpr int kFrames = 1237;
    const double start = rig->GetPhase();
    const double increment = rig->GetIncrement();
    rig->keepsWide = true;
    const Rig::Channels output = rig.Process(Silence(kFrames), kFrames);
    for (int channel = 0; channel < 3; ++channel)
    {
        double phase = start + channel * rig->channelOffset;
        for (int i = 0; i < kFrames; ++i)
        {
            const auto value = static_cast<float>(rig->GetShape().GetValue(phase));
            ASSERT_EQ(std::bit_cast<std::uint32_t>(output[channel][i]), std::bit_cast<std::uint32_t>(value))
                << channel << " " << i;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(rig->wide[channel][i]), std::bit_cast<std::uint64_t>(double{value}))
                << channel << " " << i;
            phase += increment;
        }
    }
}

TEST(ModulationBase, StoresItsShapeAndMidiReset)
{
    Rig original;
    original->GetShape().shape = 2.5;
    original->GetResetSettings() = {.enabled = true, .phase = 0.125};
    YXMLItem state;
    original->Store(state);
    EXPECT_TRUE(state.HasSubItem("shape") && state.HasSubItem("MIDIReset"));

    Rig copy;
    copy->Load(state);
    EXPECT_EQ(copy->GetShape().shape, 2.5);
    EXPECT_EQ(copy->GetResetSettings().phase, 0.125);
}

TEST(ModulationBase, LoadsAShapeThatIsOnlyAPosition)
{
    Rig rig;
    rig->GetShape().envelopeDepth = 1.0;
    YXMLItem state;
    state.SetAttribute("shape", "0.5");
    rig->Load(state);

    const auto expected = std::make_unique<YSignalGenerator>();
    expected->shape = 0.5;
    expected->RecalculateTable();
    EXPECT_TRUE(SignalsMatch(rig->GetShape().GetTable(), expected->GetTable(), 0.0));
}

TEST(ModulationBase, ConvertsOlderNoteLengths)
{
    const struct
    {
        const char* oldest;
        const char* older;
        int index;
    } cases[] = {{nullptr, nullptr, 11}, {"5", nullptr, 9},  {"-2", nullptr, 2},          {"1", "5", 8},
                 {"x", nullptr, 4},      {"-9", nullptr, 0}, {nullptr, "99999999999", 14}};
    for (const auto& [oldest, older, index] : cases)
    {
        YXMLItem state;
        state.SetAttribute("parametersynclength__Enum", "1 / 16");
        if (oldest != nullptr)
            state.SetAttribute("parametersynclength", oldest);
        if (older != nullptr)
            state.SetAttribute("parametersynclength_", older);
        Rig rig;
        rig->Load(state);
        EXPECT_EQ(rig.Parameter("synclength__").list.index, index);
    }
}
} // namespace
