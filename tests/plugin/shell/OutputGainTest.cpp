/*
 * Checks the command that measures a product's loudness and sets its output gain to match the
 * input. The measurement normally waits for audio to play; the tests replace that wait through
 * SetOutputGainMeasurementWait, either to process noise on the spot or to close the plug-in in the
 * middle of it. The replacement is global and captures test objects, so both fixtures take it out
 * again in their destructors.
 */
#include "EveryProduct.h"
#include "gui/dialogs/InstallDialogs.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/shell/OutputGainSetting.h"
#include "presets/YPresetManager.h"
#include "products/waveshaper/OndrevelTraits.h"
#include "support/SoundMeasurement.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/HostedProduct.h"
#include "support/plugin/shell/ProductRig.h"

namespace
{
class OutputGain : public StyledTest
{
protected:
    OutputGain()
    {
        InstallDialogs(windows.popups);
        // Each step of the measurement plays noise through the product instead of waiting.
        SetOutputGainMeasurementWait([this](std::uint32_t milliseconds) {
            ++steps;
            cursorWhileMeasuring = windows.GetCursorOverride();
            // Feeds as much noise as the wait would have lasted: a step of 100 ms processes a
            // tenth of a second, so 40 steps play 4 seconds.
            rig.Process(sound::Noise(sound::Frames(milliseconds / 1000.0, ProductRig::kSampleRate), 0.3f));
        });
    }
    ~OutputGain() override { SetOutputGainMeasurementWait({}); }

    /// Output level minus input level, in dB, for a second of noise.
    double Gain()
    {
        const sound::Signal input = sound::Noise(sound::Frames(1.0, ProductRig::kSampleRate), 0.3f, 7);
        const sound::Signal output = rig.Process(input);
        const auto tail = [](const sound::Signal& signal) {
            // Compares just the second half of the signals, which leaves the product half a second
            // to settle after a change.
            return sound::Rms(std::span(signal).subspan(signal.size() / 2));
        };
        return sound::ToDecibels(tail(output) / tail(input));
    }

    ProductRig rig{kOndrevelTraits};
    int steps = 0;
    std::optional<YStdCursor> cursorWhileMeasuring;
};

TEST_F(OutputGain, SetMakesTheOutputAsLoudAsTheInput)
{
    rig.Set("Input gain", 0.9);
    const double before = Gain();
    // Without a clear difference beforehand, the closing check for 1.5 dB could pass although the
    // gain had never been set.
    ASSERT_GT(std::abs(before), 3.0) << "the drive changes the level";

    EXPECT_TRUE(ComputeOptimalOutputGain(*rig, &window));
    EXPECT_EQ(steps, 40) << "40 steps of 100 ms";
    EXPECT_EQ(cursorWhileMeasuring, YStdCursor::Wait);
    EXPECT_FALSE(windows.GetCursorOverride().has_value());
    EXPECT_FALSE(rig->GetProcessingOptions().automaticGainCompensation) << "switched on for the measurement only";
    EXPECT_NEAR(Gain(), 0.0, 1.5);
}

TEST_F(OutputGain, TakesThePresentMeasurementWhileTheCompensationRuns)
{
    rig.Set("Input gain", 0.9);
    rig->SetAutomaticGain(true);
    // Plays the 4 seconds that a measurement would take, so that the running compensation already
    // has a result to hand over and no step is needed.
    rig.Process(sound::Noise(sound::Frames(4.0, ProductRig::kSampleRate), 0.3f));
    EXPECT_TRUE(ComputeOptimalOutputGain(*rig, &window));
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(rig->GetProcessingOptions().automaticGainCompensation);
    // The compensation would level the output by itself. With it off, Gain shows what the stored
    // output gain does alone.
    rig->SetAutomaticGain(false);
    EXPECT_NEAR(Gain(), 0.0, 1.5);
}

TEST_F(OutputGain, DoesNothingForAnEffectWithoutAnOutputGain)
{
    for (const YProductTraits* traits : kEveryProduct)
    {
        ProductRig product(*traits);
        // ApplyGainFactor reports whether the effect has an output gain, and a factor of 1 asks
        // for no change in level. Products that have one are skipped.
        if (product->ApplyGainFactor(1.0))
            continue;
        EXPECT_FALSE(ComputeOptimalOutputGain(*product, &window)) << traits->name;
        EXPECT_FALSE(product->GetProcessingOptions().automaticGainCompensation);
    }
    EXPECT_EQ(steps, 0);
}

/// The product through the VST 2.4 or the VST 3 adapter, as a host has it.
class OutputGainThroughInterface : public StyledTest, public testing::WithParamInterface<host::Format>
{
protected:
    ~OutputGainThroughInterface() override { SetOutputGainMeasurementWait({}); }

    HostedProduct product{kOndrevelTraits};
};

TEST_P(OutputGainThroughInterface, AMeasurementWhosePlugInTheHostClosesMeanwhileTouchesItNoMore)
{
    // The host closes the plug-in, and with it the editor that owns the progress window, in the first step of "Set"
    // and of "Set" with Ctrl, Alt and Shift held, which goes through the stored presets.
    for (const bool eachPreset : {false, true})
    {
        SCOPED_TRACE(eachPreset ? "each preset" : "output gain");
        std::unique_ptr<host::HostedPlugin> hosted = product.Create(GetParam());
        // Refers to the instance inside hosted, so neither this reference nor editor may be used
        // once the wait below has reset hosted.
        YQuillfernAudioEffectPlugin& plugin = *product.GetNewest();
        // Gives ProcessPresetGains a stored preset to work on.
        ASSERT_TRUE(plugin.GetPresets()->AddPreset([](const YString&) { return YString("Loud"); }));
        ASSERT_TRUE(plugin.CreateEditor());
        plugin.SetEditorOpen(true);
        YControl& editor = *plugin.GetEditor();
        Show(editor);
        int steps = 0;
        SetOutputGainMeasurementWait([&](std::uint32_t) {
            ++steps;
            // Destroys the plug-in while the measurement is still on the call stack, so the code
            // that called the wait has to notice this before it touches the plug-in again.
            hosted.reset();
        });
        // Nobody is left to tell of the cancel.
        WhenWaiting([] { ADD_FAILURE() << "a window waited after the plug-in went"; });
        if (eachPreset)
            EXPECT_EQ(ProcessPresetGains(plugin, &editor), YModalValue::Gone);
        else
            EXPECT_FALSE(ComputeOptimalOutputGain(plugin, &editor));
        EXPECT_EQ(hosted, nullptr);
        // A second step would mean that the measurement went on after the plug-in had gone.
        EXPECT_EQ(steps, 1);
        // The handler given to WhenWaiting is expected not to run, so it is removed before the
        // next pass registers its own.
        screen.ClearScript();
    }
}

INSTANTIATE_TEST_SUITE_P(Interfaces, OutputGainThroughInterface,
                         testing::Values(host::Format::Vst2, host::Format::Vst3), HostedProduct::NameOf);
} // namespace
