/*
 * Loads the built Brindoss library as a host does, once per plug-in format, and holds it against
 * the same product run directly in the test. Settings are made on the direct instance and reach
 * the library as a saved state. What the library then reports or plays is measured, and in the
 * last test its own state goes back into a fresh instance.
 */
#include "host/hosting/PluginLibrary.h"
#include "plugin/hosts/win32/BuiltLibraries.h"
#include "plugin/shell/ProductTest.h"

using host::Format;

namespace
{
/// The library that ships, beside the same product in `rig`.
class OscillatorLibrary : public ProductTest, public testing::WithParamInterface<Format>
{
protected:
    OscillatorLibrary() { plugin->Start(kRate); }

    /// The second half of half a second.
    sound::Signal Play(const std::vector<host::MidiMessage>& midi = {})
    {
        // Only the first channel is kept. The plug-in runs on between calls, so a note started in
        // one call can still sound in the next.
        const sound::Signal left = Render(*plugin, {}, sound::Frames(0.5, kRate), midi).front();
        return {left.begin() + std::ssize(left) / 2, left.end()};
    }

    host::PluginLibrary library{GetLibraryPath("Brindoss")};
    // Declared after the library, so it is destroyed first, while the library it came from still
    // exists.
    const std::unique_ptr<host::HostedPlugin> plugin = library.Create(GetParam());
};

INSTANTIATE_TEST_SUITE_P(, OscillatorLibrary, testing::Values(Format::Vst2, Format::Vst3),
                         [](const auto& test) { return test.param == Format::Vst2 ? "Vst2" : "Vst3"; });

TEST_P(OscillatorLibrary, ShowsAllParametersInTheirOrder)
{
    // Stops the test on a mismatch, as the loop uses each id on both sides.
    ASSERT_EQ(plugin->GetParameterCount(), rig->GetNumberOfVisibleParameters());
    for (int id = 0; id < plugin->GetParameterCount(); ++id)
    {
        const std::string name = plugin->GetParameterName(id);
        // An empty name would pass the substring check below.
        EXPECT_FALSE(name.empty());
        // A VST 2.4 host's names are shortened where they are longer than its buffer holds.
        const YString shown =
            GetParam() == Format::Vst2 ? rig->GetParameterShortHostTitle(id) : rig->GetParameterID(id);
        EXPECT_THAT(shown.ToUtf8(), testing::HasSubstr(name));
        EXPECT_NEAR(plugin->GetParameter(id), rig->GetParameter(id), 1e-6) << name;
    }
}

TEST_P(OscillatorLibrary, FollowsNotesPitchBendAndControllers)
{
    rig.Load("<settings ControllersEnabled='1'><Controllers>"
             "<Controller0 Enabled='1' ParameterName='Wet' Controller='20'/></Controllers></settings>");
    ASSERT_TRUE(plugin->SetState(rig->SaveState()));

    EXPECT_NEAR(sound::DominantFrequency(Play({{0, {kNoteOn, 57, 100}}}), kRate), 220.0, 0.1);
    // No new note is sent: the 220 Hz one is still held. Bend 0 is the lowest value, here two
    // semitones down: 220 / 2^(2/12) = 196.0 Hz.
    EXPECT_NEAR(sound::DominantFrequency(Play({{0, {kPitchBend, 0, 0}}}), kRate), 196.0, 0.1);
    EXPECT_NEAR(sound::Peak(Play({{0, {kControlChange, 20, 127}}})), 1.0, 0.001);
}

TEST_P(OscillatorLibrary, KeepsUpsamplingAndTheSlotsInItsState)
{
    for (int slot = 0; slot < YSettingsSlots::kCount; ++slot)
    {
        rig->GetSlots()->Select(slot);
        // Each slot gets its own value, so mixed-up slots would show. Sixteenths are exact in
        // binary, which allows the exact comparison at the end.
        rig.Set("Wet", (slot + 1) / 16.0);
    }
    rig->SetUpsamplingFactor(4);
    ASSERT_TRUE(plugin->SetState(rig->SaveState()));
    EXPECT_EQ(plugin->GetLatency(), 384);
    // The loop left the last slot selected, and its level is expected: 4/16 = 0.25.
    EXPECT_NEAR(sound::ToneLevel(Play(), 523.25, kRate), sound::ToDecibels(0.25), 0.1);

    ProductRig restored(kBrindossTraits);
    ASSERT_TRUE(restored->LoadState(plugin->GetState()));
    for (int slot = 0; slot < YSettingsSlots::kCount; ++slot)
    {
        restored->GetSlots()->Select(slot);
        EXPECT_EQ(restored.Get("Wet"), (slot + 1) / 16.0);
    }
}
} // namespace
