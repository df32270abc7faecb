#include "ProductTest.h"

#include "plugin/effect/meters/YActivePresetMeters.h"
#include "support/Allocations.h"

#include <thread>

namespace
{
/// Sweeps "Wet", and so the level of the tone, from silence to full scale.
const std::string kTarget = "<Parameter ParameterName='Wet' Value='0' MaxValue='1' FullRange='4'/>";

std::string Modulator(int index, const std::string& attributes, const std::string& content = {})
{
    const std::string name = "LFO" + std::to_string(index);
    return "<" + name + " Enabled='1' " + attributes + ">" + kTarget + content + "</" + name + ">";
}

class Modulation : public ProductTest
{
protected:
    void LoadModulator(const std::string& attributes, const std::string& content = {})
    {
        rig.Load("<settings MaxLFOBlockSize='32'><LFOs>" + Modulator(0, attributes, content) + "</LFOs></settings>");
    }

    void LoadMultiParameter(const std::string& attributes, const std::string& target = kTarget)
    {
        rig.Load("<settings MaxLFOBlockSize='32' parameterWet='0'><MultiParameters><MultiParameter0 Value='0' " +
                 attributes + ">" + target + "</MultiParameter0></MultiParameters></settings>");
    }

    /// The level of the tone in the last 5 ms of an input.
    double LevelAfter(sound::Signal input)
    {
        const sound::Signal output = rig.Process(std::move(input));
        return sound::Peak(std::span(output).last(240));
    }

    double LevelAfterSilence(double seconds) { return LevelAfter(sound::Silence(sound::Frames(seconds, kRate))); }

    double LevelAfterSine(double frequency, double amplitude)
    {
        return LevelAfter(sound::Sine(frequency, kRate, sound::Frames(0.7, kRate), amplitude));
    }

    /// The level every 10 ms for two seconds.
    sound::Signal LevelsOverTime()
    {
        sound::Signal levels(200);
        for (float& level : levels)
            level = static_cast<float>(LevelAfterSilence(0.01));
        return levels;
    }
};

TEST_F(Modulation, TheOscillatorSwellsAtItsFrequency)
{
    LoadModulator("Frequency='0.3' HiSpeed='1'");
    sound::Signal levels = LevelsOverTime();
    EXPECT_GT(std::ranges::max(levels), 0.95);
    EXPECT_LT(std::ranges::min(levels), 0.05);
    levels = sound::Mix(levels, sound::Constant(200, static_cast<float>(-sound::Mean(levels))));
    EXPECT_NEAR(sound::DominantFrequency(levels, 100.0), 3.0, 0.1);
}

TEST_F(Modulation, TheFollowerFollowsTheLevelThatItsFiltersLeave)
{
    // A linear place between -50 dB and 0 dB of the level over 10 ms, which for a sine is its RMS
    const auto place = [](double rms) {
        const double lowest = std::pow(10.0, -50.0 / 20.0);
        return (rms - lowest) / (1.0 - lowest);
    };
    const std::string follower = "<Envelope Project='0' Release='0.01' ";
    LoadModulator("Mode='Envelope'", follower + "/>");
    const double loud = LevelAfterSine(100.0, 1.0);
    EXPECT_NEAR(loud, std::pow(place(std::sqrt(0.5)), 2.0), 0.005);
    EXPECT_NEAR(LevelAfterSine(100.0, 0.01), std::pow(place(0.01 * std::sqrt(0.5)), 2.0), 1e-4);

    const char* const byBand = "BandPassMin='3.5'/>";
    const char* const byEqualizer = "><Advanced SideChainEqEnabled='1'><SideChainEq><Graph>"
                                    "<point x='3.5' q='0.7' type='HighPass'/>"
                                    "</Graph></SideChainEq></Advanced></Envelope>";
    for (const char* highPass : {byBand, byEqualizer})
    {
        LoadModulator("Mode='Envelope'", follower + highPass);
        EXPECT_LT(LevelAfterSine(100.0, 1.0), 0.3 * loud) << highPass;
        EXPECT_GT(LevelAfterSine(8000.0, 1.0), 0.7 * loud) << highPass;
    }
}

TEST_F(Modulation, TheEnvelopeOpensForNotesOrSound)
{
    LoadModulator("Mode='MIDI Envelope'", "<AudioEnvelope Project='0' Threshold='MIDI'/>");
    EXPECT_LT(LevelAfterSilence(0.1), 0.01);
    // The sustain of the envelope is 0.5, and its release lasts 50 ms.
    rig.SendMIDI(kNoteOn, 72, 127);
    EXPECT_NEAR(LevelAfterSilence(0.3), 0.25, 0.001);
    rig.SendMIDI(kNoteOff, 72);
    EXPECT_LT(LevelAfterSilence(0.1), 1e-6);

    LoadModulator("Mode='MIDI Envelope'", "<AudioEnvelope Project='0'/>");
    EXPECT_NEAR(LevelAfterSine(1000.0, 1.0), 0.25, 0.001);
    EXPECT_LT(LevelAfterSilence(0.2), 1e-6);
}

TEST_F(Modulation, TheRandomizerFollowsItsCurve)
{
    // Without a song position the curve advances by four points a second. The levels are the squares of its
    // heights, worked out in double precision apart from the plug-in.
    LoadModulator("Mode='Random'", "<Random Project='0' Speed='1'/>");
    const sound::Signal levels = LevelsOverTime();
    const std::pair<int, double> expected[] = {{30, 0.8347}, {90, 0.4315}, {140, 0.0661}, {180, 0.5776}};
    for (const auto& [index, level] : expected)
        EXPECT_NEAR(levels[index], level, 0.01) << index;
}

TEST_F(Modulation, ThePitchDetectorPlacesTheInputOnItsScale)
{
    LoadModulator("Mode='Pitch'");
    for (const double frequency : {200.0, 880.0})
    {
        const double position = std::log10(frequency / 20.0) / 3.0;
        EXPECT_NEAR(LevelAfterSine(frequency, 0.5), position * position, 0.01);
    }
}

TEST_F(Modulation, AMultiparameterSweepsItsTargetOrItsBanks)
{
    LoadMultiParameter("");
    rig.Set("MultiParameter 1", 0.5);
    EXPECT_NEAR(LevelAfterSilence(0.1), 0.25, 0.001);

    // The banks hold 0.5, 1 and 0.
    LoadMultiParameter("Mode='Banks' BankCount='3'",
                       "<Parameter ParameterName='Wet'>0000003F0000803F00000000</Parameter>");
    for (const auto& [value, level] : {std::pair{0.5, 1.0}, {0.0, 0.25}, {1.0, 0.0}})
    {
        rig.Set("MultiParameter 1", value);
        EXPECT_NEAR(LevelAfterSilence(0.1), level, 0.001);
    }
}

TEST_F(Modulation, ASwitchGlidesOverAndATriggerComesBack)
{
    for (const auto& [mode, end] : {std::pair{"Switch", 1.0}, {"Trigger", 0.0}})
    {
        SCOPED_TRACE(mode);
        LoadMultiParameter(std::string("SwitchTime='0.5' Mode='") + mode + "'");
        rig.Set("MultiParameter 1", 1.0);
        EXPECT_NEAR(LevelAfterSilence(0.25), 0.25, 0.02);
        EXPECT_NEAR(LevelAfterSilence(0.25), 1.0, 0.02);
        EXPECT_NEAR(LevelAfterSilence(0.6), end, 0.001);
        EXPECT_EQ(rig.Get("MultiParameter 1"), end);
    }
}

/// Both modulators, a glide, a MIDI controller, upsampling and gain compensation at once.
std::string BusyState(const char* firstMode, const char* secondMode)
{
    const auto mode = [](const char* name) { return std::string("Mode='") + name + "'"; };
    return "<settings upsampling='2' AGC='1' MaxLFOBlockSize='32' ControllersEnabled='1'><LFOs>" +
           Modulator(0, mode(firstMode), "<Envelope BandPassMin='2'/>") + Modulator(1, mode(secondMode)) +
           "</LFOs><MultiParameters><MultiParameter0 Mode='Switch' Value='1' SwitchTime='30'>"
           "<Parameter ParameterName='Pitch'/></MultiParameter0></MultiParameters>"
           "<Controllers><Controller0 Enabled='1' ParameterName='Cents'/></Controllers></settings>";
}

TEST_F(Modulation, SteadyProcessingDoesNotAllocate)
{
    const sound::Signal input = sound::Sine(440.0, kRate, ProductRig::kBlockLength);
    sound::Signal output(input.size());
    const int dry = rig.Find("Dry");
    const auto play = [&] {
        for (int block = 0; block < 30; ++block)
        {
            rig->SetParameter(dry, block / 30.0);
            rig.SendMIDI(kControlChange, 1, block);
            rig.SendMIDI(block % 2 == 0 ? kNoteOn : kNoteOff, 60, 100);
            rig.ProcessBlock(input, output);
        }
    };

    for (const auto& [first, second] :
         {std::pair{"Envelope", "Normal"}, {"MIDI Envelope", "Random"}, {"Pitch", "Pitch"}})
    {
        rig.Load(BusyState(first, second));
        rig.ProcessBlock(input, output);
        EXPECT_TRUE(DoesNotAllocate(play)) << first << " and " << second;
        EXPECT_GT(sound::Peak(output), 0.0);
    }
}

// Finds most under ThreadSanitizer: make tsan
TEST_F(Modulation, AudioAutomationAndStateCallsMayComeFromThreeThreads)
{
    rig->SetHostInterface(nullptr);
    rig.Load(BusyState("Envelope", "Pitch"));
    const std::vector<std::uint8_t> state = rig->SaveState();

    std::atomic<bool> done = false;
    std::thread audio([&] {
        const sound::Signal input = sound::Noise(ProductRig::kBlockLength);
        sound::Signal output(input.size());
        for (int block = 0; !done; ++block)
        {
            rig.SendMIDI(kControlChange, 1, block % 128);
            rig.SendMIDI(block % 2 == 0 ? kNoteOn : kNoteOff, 60, 100);
            rig.ProcessBlock(input, output);
            EXPECT_TRUE(sound::IsFinite(output));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    std::thread automation([&] {
        for (int round = 0; round < 3; ++round)
        {
            for (int id = 0; id < rig->GetNumberOfVisibleParameters(); ++id)
            {
                rig->SetParameter(id, (id + round) % 3 / 2.0);
                rig->GetParameterValueName(id);
            }
        }
    });

    for (int round = 0; round < 6; ++round)
    {
        EXPECT_FALSE(rig->SaveState().empty());
        EXPECT_TRUE(rig->LoadState(state));
        rig->GetSlots()->Select(round);
        rig->GetRandomizer().Randomize(YEffectRandomizer::Method::FromPresets);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    automation.join();
    done = true;
    audio.join();
}

TEST_F(Modulation, MetersSeeTheBlocksWhileTheEditorIsShown)
{
    YActivePresetMeters& meters = rig->GetMeters();
    const auto take = [&meters](YActivePresetMeters::Meter meter) {
        std::vector<double> levels;
        for (int bar = 0; bar < meters.GetBarCount(); ++bar)
            levels.push_back(meters.GetLevels(meter).Take(bar));
        return levels;
    };

    rig->SetEditorOpen(true);
    rig.Process(sound::Constant(2 * ProductRig::kBlockLength, -0.25f));
    rig->SetEditorOpen(false);
    const std::uint32_t blocks = meters.GetBlockCount();
    using testing::DoubleNear;
    EXPECT_THAT(take(YActivePresetMeters::kInput),
                testing::ElementsAre(DoubleNear(0.25, 1e-6), DoubleNear(0.25, 1e-6)));
    EXPECT_THAT(take(YActivePresetMeters::kOutput), testing::ElementsAre(DoubleNear(0.5, 1e-3), DoubleNear(0.5, 1e-3)));
    EXPECT_EQ(blocks, 2u);

    rig.Render(0.1);
    EXPECT_THAT(take(YActivePresetMeters::kInput), testing::Each(0.0)) << "a hidden editor is not fed";
    EXPECT_EQ(meters.GetBlockCount(), blocks);
}
} // namespace
