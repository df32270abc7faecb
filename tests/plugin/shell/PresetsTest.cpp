/*
 * Tests how stored and active presets reach an oscillator: by trigger parameters, by a MIDI
 * controller, at the start of an instance and through random settings. StorePresets() marks each
 * preset by its Dry value, and LoadedPreset() turns that value back into an index. Tests about
 * starting first write a file or save default settings and then construct another rig, because
 * what a new instance starts with is decided as it is made. Random draws are seeded, so that their
 * bounds are checked on a repeatable sequence.
 */
#include "ProductTest.h"

#include "core/random/YRandomGenerator.h"
#include "data/files/YFile.h"
#include "data/xml/YXMLArchive.h"
#include "plugin/effect/midi/YMIDIControllers.h"
#include "plugin/effect/presets/YPresetStepper.h"
#include "plugin/modulators/YModulatorSet.h"
#include "presets/YPresetManager.h"
#include "support/data/TestFiles.h"

#include <future>
#include <random>
#include <set>
#include <thread>

namespace
{
using Method = YEffectRandomizer::Method;

class Presets : public ProductTest
{
protected:
    /// Preset i has "Dry" at i / 64.
    void StorePresets(int count)
    {
        for (int index = 0; index < count; ++index)
        {
            // Sixty-fourths are exact in binary: preset 3 stores 0.046875, and LoadedPreset()
            // gives exactly 3 back, so the tests can compare with EXPECT_EQ.
            rig.Set("Dry", index / 64.0);
            EXPECT_TRUE(
                rig->GetPresets()->AddPreset([index](const YString&) { return "Preset " + YString::FromInt(index); }));
        }
        // The loop leaves the last preset's Dry in the rig. Loading the first makes the steps
        // count from index 0.
        rig->GetPresets()->LoadPresetByIndex(0);
    }

    /// After the steps that wait for the user-interface thread.
    double LoadedPreset()
    {
        YEventProcessor::Global().ProcessEvents();
        return rig.Get("Dry") * 64.0;
    }

    /// Cut short, the file still holds the first entry whole.
    static void WriteActivePresets(bool cutShort = false)
    {
        YXMLItem file("presets");
        file.SetAttribute("NamePrefix", "My ");
        for (const char* wet : {"0.25", "0.5"})
        {
            YXMLItem settings("settings");
            settings.SetAttribute("parameterWet", wet);
            // This element is the parameter that the tests find as "MultiParameter 2", so
            // "MultiParameter 1" stays without a name.
            YXMLItem& macro = settings.AddSubItem("MultiParameters").AddSubItem("MultiParameter1");
            macro.SetAttribute("Name", "Tone");
            macro.AddSubItem("Parameter").SetAttribute("ParameterName", "Pitch");

            YXMLItem& preset = file.AddSubItem("preset");
            preset.SetAttribute("Name", wet);
            StoreItemAsHex(preset, settings, YXMLBinary::Compressed);
        }
        // An entry that cannot be decoded still counts: the whole file gives three presets, of
        // which the one at index 2 refuses to load.
        file.AddSubItem("preset").SetText("DAMAGED");
        const YString folder = YFile::GetSystemPath(YFile::SystemPath::UserData);
        std::string text = ToText(file);
        if (cutShort)
            text.resize(text.size() * 2 / 3);
        WriteTestFile(YFile::CombinePath(folder, "Brindosspresets.active"), text);
    }
};

TEST_F(Presets, TriggerParametersStepOncePerRise)
{
    StorePresets(4);
    rig->SetEditorOpen(true);
    // A step comes only as the value rises past a point between 0.6 and 0.7. The first 0.7 loads
    // preset 1, 0.9 stays above the point, 0.6 drops below it without a step, and the second 0.7
    // loads preset 2.
    for (const auto& [value, preset] : {std::pair{0.5, 0}, {0.7, 1}, {0.9, 1}, {0.6, 1}, {0.7, 2}})
    {
        rig.Set("Preset trigger - next", value);
        rig.Render(0.01);
        EXPECT_EQ(LoadedPreset(), preset) << value;
    }
    rig.Set("Preset trigger - previous", 1.0);
    rig.Render(0.01);
    EXPECT_EQ(LoadedPreset(), 1);
}

TEST_F(Presets, AControllerStepsAsItEntersTheOuterThirds)
{
    StorePresets(4);
    rig.Load("<settings><PreviousNextPresetController Enabled='1' Controller='20'/></settings>");
    rig->SetEditorOpen(true);
    // From preset 0, 25 lies in the lowest third and steps back, round the end, to 3. 12 stays in
    // that third and 64 is in the middle, so neither steps. 90 enters the top third and steps on
    // from 3 to 0, 127 stays there, and 0 jumps straight to the lowest third and steps back to 3.
    for (const auto& [value, preset] : {std::pair{25, 3}, {12, 3}, {64, 3}, {90, 0}, {127, 0}, {0, 3}})
    {
        rig.SendMIDI(kControlChange, 20, value);
        EXPECT_EQ(LoadedPreset(), preset) << value;
    }
}

TEST_F(Presets, WithoutAnEditorAThreadOfItsOwnLoadsTheStep)
{
    StorePresets(2);
    std::promise<std::thread::id> loader;
    YEventTarget listener;
    // Connected only after StorePresets(), whose own load would otherwise fulfil the promise
    // first. A promise takes one value, so a second load would throw here.
    rig->GetPresets()->onLoaded.Connect(&listener, [&] { loader.set_value(std::this_thread::get_id()); });

    rig.Set("Preset trigger - next", 1.0);
    rig.Render(0.001);
    // get() blocks until the load has happened, so no polling is needed. If no step were ever
    // loaded, the test would hang here rather than fail.
    EXPECT_TRUE(loader.get_future().get() != std::this_thread::get_id());
    EXPECT_EQ(LoadedPreset(), 1);
    // The callback uses loader and listener, which go at the end of this test, while the rig
    // belongs to the fixture and outlives them. The stepper is therefore stopped first.
    rig->GetPresetStepper()->Stop();
}

TEST_F(Presets, AnUnreadableStoreDoesNotKeepThePluginFromStarting)
{
    WriteTestFile(rig->GetPresets()->GetStore().GetStorePath(), "<<<");
    // A second rig is made once the store is damaged, and its peak shows that it plays as well as
    // starts.
    EXPECT_GT(sound::Peak(ProductRig(kBrindossTraits).Render(0.1)), 0.4);
}

TEST_F(Presets, TheFirstActivePresetAppliesUnlessThereAreDefaultSettings)
{
    WriteActivePresets();
    ProductRig active(kBrindossTraits);
    ASSERT_EQ(active->GetActivePresets().GetCount(), 3);
    EXPECT_EQ(active->GetActivePresets().GetName(1), "My 0.5");
    EXPECT_TRUE(active->GetActivePresets().IsViewShown());
    EXPECT_EQ(active.Get("Wet"), 0.25);

    const YMIDIControllerRecord& prepared = active->GetMIDIControllers()->controllers[1];
    EXPECT_EQ(prepared.parameterIndex, active.Find("MultiParameter 2"));
    EXPECT_EQ(prepared.controller, 21);
    EXPECT_FALSE(prepared.enabled.IsOn());

    // Index 2 is the damaged entry and index 3 lies past the end. The checks after them show that
    // a refused load changes neither the settings nor the current preset, which stays at 1.
    EXPECT_TRUE(active->LoadActivePreset(1));
    EXPECT_FALSE(active->LoadActivePreset(2));
    EXPECT_FALSE(active->LoadActivePreset(3));
    EXPECT_EQ(active.Get("Wet"), 0.5);
    EXPECT_EQ(active->GetActivePresets().current, 1);

    active.Load("<settings parameterWet='1'/>");
    ASSERT_TRUE(active->SetDefaultSettingsToCurrent());
    // The file of active presets is still there, yet Wet is 1 and not the 0.25 of its first
    // preset: the default settings come first.
    ProductRig byDefault(kBrindossTraits);
    EXPECT_EQ(byDefault.Get("Wet"), 1.0);
    EXPECT_FALSE(byDefault->GetActivePresets().IsViewShown());

    // Not even the entries before the cut.
    WriteActivePresets(true);
    EXPECT_EQ(ProductRig(kBrindossTraits)->GetActivePresets().GetCount(), 0);
}

// A host is told the product's defaults whatever settings the user made every instance start with, for the parameters
// of records and for the settings of a composite value alike.
TEST_F(Presets, DefaultSettingsMoveWhereAnInstanceStartsButNotTheDefaultsThatAHostIsTold)
{
    const std::vector<YString> names{"Wet", "Shape - Shape"};
    std::vector<double> told;
    for (const YString& name : names)
    {
        told.push_back(rig->GetParameterDefaultValue(rig.Find(name)));
        rig.Set(name, 0.9);
    }
    ASSERT_TRUE(rig->SetDefaultSettingsToCurrent());

    const ProductRig byDefault(kBrindossTraits);
    for (std::size_t each = 0; each < names.size(); ++each)
    {
        EXPECT_EQ(byDefault.Get(names[each]), rig.Get(names[each])) << names[each];
        // Guards the next check: if 0.9 happened to be the product's default, being told the
        // user's value would go unnoticed.
        EXPECT_NE(byDefault.Get(names[each]), told[each]) << names[each];
        EXPECT_EQ(byDefault->GetParameterDefaultValue(byDefault.Find(names[each])), told[each]) << names[each];
    }
}

TEST_F(Presets, TheActivePresetsViewRandomizesOnlyNamedMultiparameters)
{
    WriteActivePresets();
    ProductRig active(kBrindossTraits);
    const double unnamed = active.Get("MultiParameter 1");
    YRandomGenerator::Seed(1);
    active->GetRandomizer().Randomize(Method::Completely);
    // Pitch moves because the named multiparameter "Tone" controls it. Cents, which no
    // multiparameter of the file controls, stays at its middle.
    EXPECT_NE(active.Get("Pitch"), 0.5);
    EXPECT_EQ(active.Get("MultiParameter 1"), unnamed);
    EXPECT_EQ(active.Get("Cents"), 0.5);
}

TEST_F(Presets, RandomSettingsNeedNoneAndCanBeUndoneOnce)
{
    YRandomGenerator::Seed(1);
    EXPECT_FALSE(rig->GetRandomizer().Undo());
    const std::string before = ToText(rig.Save());
    rig->GetRandomizer().Randomize(Method::Slightly);
    EXPECT_NE(rig.Get("Pitch"), 0.5);
    EXPECT_NEAR(rig.Get("Pitch"), 0.5, 0.1);
    // One step is kept: the first Undo() restores the saved text exactly, and the second has
    // nothing left to take back.
    EXPECT_TRUE(rig->GetRandomizer().Undo());
    EXPECT_FALSE(rig->GetRandomizer().Undo());
    EXPECT_EQ(ToText(rig.Save()), before);

    std::set<double> pitches;
    int modulated = 0;
    for (int round = 0; round < 20; ++round)
    {
        rig->GetRandomizer().Randomize(Method::FromPresets);
        pitches.insert(rig.Get("Pitch"));
        modulated += rig->GetModulators().IsAnyRunning();
        EXPECT_TRUE(sound::IsFinite(rig.Render(0.02)));
        EXPECT_THAT(ToText(rig.Save().GetRequiredSubItem("Controllers")), testing::Not(testing::HasSubstr("Enabled=")))
            << "a controller was switched on";
    }
    EXPECT_GT(pitches.size(), 15u);
    // Counts the rounds, out of 20, in which a modulator ran: some must, but fewer than 15.
    EXPECT_THAT(modulated, testing::AllOf(testing::Gt(0), testing::Lt(15)));
}

// Random settings blended from the stored presets while the product plays are heard as a load is: as a host's change
// of every setting to the values that they give, at the block where they come, beside the modulators' settings that
// they drew, which no host reaches.
TEST_F(Presets, RandomSettingsFromThemWhilePlayingPlayAsAHostsChangeOfEverySetting)
{
    constexpr int kBlocksBefore = 40;
    constexpr int kBlocksHeard = 16;
    constexpr double kRounding = -100.0; ///< dB below the output
    const auto drawAll = [](ProductRig& product, unsigned seed) {
        std::mt19937 random(seed);
        for (int index = 0; index < product->GetParameterCount(); ++index)
        {
            // Drawn even for the triggers that are then skipped, so that each parameter's value
            // depends on the seed and its index alone. Setting a trigger could load a preset in
            // the middle of the comparison.
            const double value = std::uniform_real_distribution(0.0, 1.0)(random);
            if (!product->GetParameterName(index).StartsWith("Preset trigger"))
                product->SetParameter(index, value);
        }
    };
    for (unsigned seed = 0; seed < 9; ++seed)
    {
        drawAll(rig, seed);
        ASSERT_TRUE(
            rig->GetPresets()->AddPreset([seed](const YString&) { return "Preset " + YString::FromInt(seed); }));
    }
    for (const unsigned draw : {1u, 2u, 3u, 4u})
    {
        SCOPED_TRACE(draw);
        std::vector<double> blended;
        YXMLItem modulators;
        // The order of the two calls matters: play(true) fills blended and modulators, and
        // play(false) reads them. Both start from the same drawn settings and play 40 blocks
        // before the change, so only the way in which the change arrives differs.
        const auto play = [&](bool blends) {
            ProductRig product(kBrindossTraits);
            drawAll(product, 100 + draw);
            product.Process(sound::Silence(kBlocksBefore * ProductRig::kBlockLength));
            if (blends)
            {
                YRandomGenerator::Seed(draw);
                EXPECT_EQ(product->GetRandomizer().GenerateRandomSettingsSmart(), 9);
                // The triggers are recorded too, though never set again, so that a parameter's
                // index is also its place in blended.
                for (int index = 0; index < product->GetParameterCount(); ++index)
                    blended.push_back(product->GetParameter(index));
                product->GetModulators().Serialize(YXMLArchive::Storing(modulators));
            }
            else
            {
                product->GetModulators().Serialize(YXMLArchive::Loading(modulators));
                for (int index = 0; index < product->GetParameterCount(); ++index)
                {
                    if (!product->GetParameterName(index).StartsWith("Preset trigger"))
                        product->SetParameter(index, blended[static_cast<std::size_t>(index)]);
                }
            }
            return product.Process(sound::Silence(kBlocksHeard * ProductRig::kBlockLength));
        };
        const sound::Signal actual = play(true);
        const sound::Signal expected = play(false);
        EXPECT_LE(sound::Null(actual, expected), kRounding);
    }
}

TEST_F(Presets, RandomSettingsComeFromThemIfThereAreAny)
{
    YRandomGenerator::Seed(1);
    EXPECT_EQ(rig->GetRandomizer().GenerateRandomSettingsSmart(), 0);

    StorePresets(9);
    std::set<double> drawn;
    for (int round = 0; round < 10; ++round)
    {
        EXPECT_EQ(rig->GetRandomizer().GenerateRandomSettingsSmart(), 9);
        // Dry must be exactly one stored value, not a blend between two, while Pitch, equal in all
        // nine presets, cannot move.
        EXPECT_THAT(LoadedPreset(), testing::AnyOf(0, 1, 2, 3, 4, 5, 6, 7, 8));
        EXPECT_EQ(rig.Get("Pitch"), 0.5);
        drawn.insert(LoadedPreset());
    }
    EXPECT_GT(drawn.size(), 2u);
}
} // namespace
