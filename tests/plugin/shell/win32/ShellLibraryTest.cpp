#include "host/hosting/PluginLibrary.h"
#include "plugin/hosts/win32/BuiltLibraries.h"
#include "plugin/shell/morph/ABCDEditor.h"
#include "products/oscillator/BrindossTraits.h"
#include "support/SoundMeasurement.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/ProductRig.h"

namespace
{
/// The shell's controls worked in a product's window, and the sound they make measured through the library that
/// ships, which takes over the product's state.
class ShellLibrary : public StyledTest
{
protected:
    static constexpr double kRate = ProductRig::kSampleRate;

    ShellLibrary()
    {
        plugin->Start(kRate);
        YSettingsSlots& slots = *rig->GetSlots();
        // A quiet low tone in A and C, a loud high one in B and D.
        for (int slot = 0; slot < 4; ++slot)
        {
            slots.Select(slot);
            rig.Set("Wet", slot % 2 == 0 ? 0.2 : 0.6);
            rig.Set("Frequency", slot % 2 == 0 ? 0.5 : 0.6);
        }
        slots.Select(0);
    }

    struct Heard
    {
        double level; ///< dB
        double frequency;
    };

    /// The second half of half a second of the library's output, with the rig's state. The input is quiet noise,
    /// the loudness that the automatic gain brings the output to.
    Heard Listen()
    {
        EXPECT_TRUE(plugin->SetState(rig->SaveState()));
        const int frames = sound::Frames(0.5, kRate);
        const host::Channels input{sound::Noise(frames, 0.05f, 1), sound::Noise(frames, 0.05f, 2)};
        const sound::Signal left = host::Render(*plugin, input, frames).front();
        const sound::Signal tail(left.begin() + std::ssize(left) / 2, left.end());
        return {sound::ToDecibels(sound::Rms(tail)), sound::DominantFrequency(tail, kRate)};
    }

    ProductRig rig{kBrindossTraits};
    host::PluginLibrary library{GetLibraryPath("Brindoss")};
    const std::unique_ptr<host::HostedPlugin> plugin = library.Create(host::Format::Vst2);
};

TEST_F(ShellLibrary, MorphingMovesLevelAndPitchWithEveryStep)
{
    const Heard quiet = Listen();
    std::vector<Heard> steps;
    WhenWaiting([&] {
        auto& editor = dynamic_cast<YQuillfernAudioEffectPlugin::ABCDEditor&>(ActiveWindow());
        for (int step = 0; step <= 10; ++step)
        {
            editor.MoveTo(step / 10.0, 0.0);
            steps.push_back(Listen());
        }
        PressKey(YKey::Escape);
    });
    EXPECT_EQ(RunPresetMorph(*rig, nullptr), YModalValue::Cancel);

    EXPECT_NEAR(steps.front().level, quiet.level, 0.1);
    for (std::size_t step = 1; step < steps.size(); ++step)
    {
        EXPECT_GT(steps[step].level, steps[step - 1].level) << step;
        EXPECT_GT(steps[step].frequency, steps[step - 1].frequency) << step;
    }
    EXPECT_NEAR(Listen().level, quiet.level, 0.1) << "Escape puts the settings back";
}

TEST_F(ShellLibrary, SlotsAndAutomaticGainAreHeard)
{
    const Heard a = Listen();
    rig->GetSlots()->SelectPrevious();
    const Heard b = Listen();
    EXPECT_GT(b.level, a.level + 6.0);
    EXPECT_GT(b.frequency, a.frequency);
    rig->GetSlots()->SelectPrevious();
    EXPECT_NEAR(Listen().level, a.level, 0.01) << "A/B goes back";

    rig->SetAutomaticGain(true);
    const double quietCompensated = Listen().level;
    rig->GetSlots()->Select(1);
    const double loudCompensated = Listen().level;
    EXPECT_LT(std::abs(loudCompensated - quietCompensated), std::abs(b.level - a.level) / 2)
        << "the compensation brings both towards one loudness";

    rig->SetAutomaticGain(false);
    rig->SetUpsamplingFactor(4);
    EXPECT_TRUE(plugin->SetState(rig->SaveState()));
    EXPECT_GT(plugin->GetLatency(), 0) << "upsampling's filters delay the sound";
}
} // namespace
