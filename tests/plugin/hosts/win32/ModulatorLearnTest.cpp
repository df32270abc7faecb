// The learn cycle of a modulator in the oscillator's real editor: the controls that the user moves while it learns
// become its targets, the host hears of them, and once it is switched on the modulation is heard.

#include "host/hosting/EditorWindow.h"
#include "host/hosting/PluginLibrary.h"
#include "plugin/hosts/win32/BuiltLibraries.h"
#include "plugin/hosts/win32/HostedParameters.h"
#include "plugin/hosts/win32/ScriptedInput.h"
#include "support/SoundMeasurement.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>
#include <windows.h>

using namespace std::chrono_literals;
using namespace scripted;
using host::EditorWindow;
using host::Format;

namespace
{
// Where the editor shows at the standard scale: the first modulator's button, its switch and its menu button, the
// first entry of that menu, and the knobs of "Wet" and "Width".
constexpr POINT kModulatorButton{150, 42};
constexpr POINT kModulatorSwitch{18, 42};
constexpr POINT kModulatorMenu{249, 42};
constexpr POINT kLearnEntry{40, 20};
constexpr POINT kWetKnob{26, 171};
constexpr POINT kWidthKnob{26, 401};

class ModulatorLearn : public testing::TestWithParam<Format>
{
protected:
    /// The root mean square of each 10 ms of the left output, over `seconds`.
    std::vector<double> Levels(double seconds)
    {
        const int frames = static_cast<int>(seconds * kRate);
        const std::vector<float> silence(static_cast<std::size_t>(frames), 0.0f);
        return sound::WindowedRms(Render(*plugin, {silence, silence}, frames)[0], kRate / 100);
    }

    int FindByName(const std::string& name) { return FindParameterByFullName(library, name); }
    bool Heard(const std::string& name) { return HostHeardOf(*plugin, FindByName(name)); }

    static constexpr int kRate = 44100;
    host::PluginLibrary library{GetLibraryPath("Brindoss")};
    std::unique_ptr<host::HostedPlugin> plugin = library.Create(GetParam());
};

INSTANTIATE_TEST_SUITE_P(, ModulatorLearn, testing::Values(Format::Vst2, Format::Vst3));

TEST_P(ModulatorLearn, TheMovedKnobsBecomeTheTargetsAndTheModulationIsHeard)
{
    plugin->Start(kRate);
    EditorWindow window(*plugin);
    ASSERT_TRUE(Settle(window)) << "the editor opened";
    const auto editor = static_cast<HWND>(window.GetEditorHandle());

    const int thirdValue = FindByName("LFO 1 - Parameter 3 Value");
    const double untouched = plugin->GetParameter(thirdValue);

    // "Learn" from the modulator's menu.
    const HWND menu = ClickToOpen(window, editor, kModulatorMenu);
    ASSERT_NE(menu, nullptr);
    ClickAt(menu, kLearnEntry);
    ASSERT_TRUE(RunUntil(window, [&] { return !IsWindowVisible(menu); })) << "the menu went";
    ASSERT_TRUE(Settle(window)) << "the editor took clicks after the menu";

    // Each knob goes up and down through a stretch of its range, and the modulator ends learning.
    plugin->notifications.edits.clear();
    for (const POINT knob : {kWetKnob, kWidthKnob})
    {
        const POINT path[] = {knob, {knob.x, knob.y - 20}, {knob.x, knob.y - 40}, {knob.x, knob.y + 20}, knob};
        DragThrough(editor, path);
        ASSERT_TRUE(Settle(window)) << "the drag was handled";
    }
    const auto stretchOf = [&](const std::string& name) {
        const int index = plugin->FindParameter(name);
        std::pair stretch{1.0, 0.0};
        for (const auto& edit : plugin->notifications.edits)
        {
            if (edit.parameter == index)
                stretch = {std::min(stretch.first, edit.value), std::max(stretch.second, edit.value)};
        }
        return stretch;
    };
    const auto wet = stretchOf("Wet");
    const auto width = stretchOf("Width");
    ASSERT_LT(wet.first, wet.second) << "the knob moved";
    ASSERT_LT(width.first, width.second);
    plugin->notifications.edits.clear();
    ClickAt(editor, kModulatorButton);
    ASSERT_TRUE(RunUntil(window, [&] { return Heard("LFO 1 - Value") && Heard("LFO 1 - Parameter 2 Value"); }))
        << "the host heard of the learned targets";

    // The two knobs are the targets, with the stretches they went through, and the host hears of them. Nothing else
    // was learned.
    const std::pair<const char*, const char*> first{"LFO 1 - Value", "LFO 1 - MaxValue"};
    const std::pair<const char*, const char*> second{"LFO 1 - Parameter 2 Value", "LFO 1 - Parameter 2 MaxValue"};
    for (const auto& [names, stretch] : {std::pair{first, wet}, std::pair{second, width}})
    {
        EXPECT_TRUE(Heard(names.first)) << names.first;
        EXPECT_NEAR(plugin->GetParameter(FindByName(names.first)), stretch.first, 1e-6) << names.first;
        EXPECT_NEAR(plugin->GetParameter(FindByName(names.second)), stretch.second, 1e-6) << names.second;
    }
    EXPECT_EQ(plugin->GetParameter(thirdValue), untouched);

    // Switched on, it sweeps the level of the tone.
    plugin->SetParameter(plugin->FindParameter("LFO 1 - Frequency"), 1.0);
    Levels(0.2);
    const double still = sound::Swing(Levels(0.5));
    ClickAt(editor, kModulatorSwitch);
    EXPECT_TRUE(RunUntil(window, [&] { return plugin->GetParameter(plugin->FindParameter("LFO 1 - Enabled")) == 1.0; }))
        << "the switch turned the modulator on";
    const double swept = sound::Swing(Levels(1.0));
    EXPECT_GT(swept, 10.0 * still + 0.05) << swept << " " << still;
}
} // namespace
