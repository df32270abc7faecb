// The controls that the editor of an effect driven by one LFO adds, worked in the tremolo's real editor: the
// synchronisation's "Set Rate" and "MIDI reset" and the shape's viewer. What they change is heard and reaches the host.

#include "host/hosting/EditorWindow.h"
#include "host/hosting/PluginLibrary.h"
#include "plugin/hosts/win32/BuiltLibraries.h"
#include "plugin/hosts/win32/HostedParameters.h"
#include "plugin/hosts/win32/ScriptedInput.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>
#include <windows.h>

using namespace std::chrono_literals;
using namespace scripted;
using host::EditorWindow;
using host::Format;

namespace
{
// Where the editor shows at the standard scale: the caption buttons of "Synchronization", its switch, "MIDI reset"
// and "Set Rate"; and the shape's viewer.
constexpr POINT kSyncSwitch{391, 156};
constexpr POINT kMIDIReset{440, 156};
constexpr POINT kSetRate{506, 156};
constexpr POINT kViewer{300, 420};

// The row "Rectangle" of the viewer's menu of basic shapes.
constexpr POINT kRectangleRow{350, 163};

// The switch in the caption of the window "MIDI reset settings", from its right edge.
constexpr POINT kResetSwitchFromRight{95, 12};

constexpr int kRate = 44100;
constexpr std::uint8_t kNoteOn = 0x90;

/// The tremolo with its standard settings, which sweep the level at 4 Hz; 1/4 at the transport's 120 beats per minute
/// is 2 Hz.
class ModulationEditorWindow : public testing::TestWithParam<Format>
{
protected:
    ModulationEditorWindow() { plugin->Start(kRate); }

    /// The level that the tremolo gives a constant input over `seconds`, which a note may start: the LFO's curve.
    sound::Signal Sweep(double seconds, bool withNote = false) { return Sweep(*plugin, seconds, withNote); }

    static sound::Signal Sweep(host::HostedPlugin& tremolo, double seconds, bool withNote)
    {
        const int frames = sound::Frames(seconds, kRate);
        const std::vector<float> level(static_cast<std::size_t>(frames), 0.5f);
        std::vector<host::MidiMessage> notes;
        if (withNote)
            notes.push_back({.frame = 0, .bytes = {kNoteOn, 60, 100}});
        return Render(tremolo, {level, level}, frames, notes)[0];
    }

    /// How often the level sweeps up and down, in Hz.
    double SweepRate()
    {
        Sweep(0.2); // past a change of speed
        sound::Signal sweep = Sweep(2.0);
        const double mean = sound::Mean(sweep);
        for (float& sample : sweep)
            sample -= static_cast<float>(mean);
        return sound::DominantFrequency(sweep, kRate);
    }

    void ExpectRate(double hertz)
    {
        const double heard = SweepRate();
        EXPECT_NEAR(heard, hertz, 0.02 * hertz);
    }

    int Parameter(const std::string& name) { return FindParameterByFullName(library, name); }

    host::PluginLibrary library{GetLibraryPath("Corvash")};
    std::unique_ptr<host::HostedPlugin> plugin = library.Create(GetParam());
};

INSTANTIATE_TEST_SUITE_P(, ModulationEditorWindow, testing::Values(Format::Vst2, Format::Vst3));

TEST_P(ModulationEditorWindow, SetRateKeepsTheSynchronisedSpeedOnceTheSynchronisationIsOff)
{
    const int rate = Parameter("Rate");
    const int sync = Parameter("Synchronization - Synchronization");
    ExpectRate(4.0);
    EditorWindow window(*plugin);
    ASSERT_TRUE(Settle(window)) << "the editor opened";
    const auto editor = static_cast<HWND>(window.GetEditorHandle());

    ClickAt(editor, kSyncSwitch);
    ASSERT_TRUE(RunUntil(window, [&] { return plugin->GetParameter(sync) == 1.0; }));
    EXPECT_TRUE(HostHeardOf(*plugin, sync));
    ExpectRate(2.0);

    plugin->notifications.edits.clear();
    ClickAt(editor, kSetRate);
    ASSERT_TRUE(RunUntil(window, [&] { return HostHeardOf(*plugin, rate); }));
    EXPECT_EQ(plugin->GetParameterText(rate), "2.00 Hz");

    ClickAt(editor, kSyncSwitch);
    ASSERT_TRUE(RunUntil(window, [&] { return plugin->GetParameter(sync) == 0.0; }));
    ExpectRate(2.0);
}

TEST_P(ModulationEditorWindow, TheMIDIResetWindowMakesEachNoteStartTheSweepAgain)
{
    // Without the reset a note changes nothing: the second sweep is further on in the cycle.
    const auto startsAlike = [&] {
        const sound::Signal first = Sweep(0.3, true);
        Sweep(0.137);
        const sound::Signal second = Sweep(0.3, true);
        return sound::SignalsMatch(second, first, 1e-4);
    };
    EXPECT_FALSE(startsAlike());

    EditorWindow window(*plugin);
    ASSERT_TRUE(Settle(window)) << "the editor opened";
    const auto editor = static_cast<HWND>(window.GetEditorHandle());
    const HWND settings = ClickToOpen(window, editor, kMIDIReset);
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(Settle(window)) << "the settings window was laid out";
    RECT client{};
    GetClientRect(settings, &client);
    ClickAt(settings, {client.right - kResetSwitchFromRight.x, kResetSwitchFromRight.y});
    // The switch is no host parameter and tells nobody of its change.
    ASSERT_TRUE(Settle(window)) << "the switch was handled";
    EXPECT_TRUE(startsAlike());

    // The host keeps the reset in the state: an instance that takes it over starts again on a note too.
    const std::unique_ptr<host::HostedPlugin> copy = library.Create(GetParam());
    copy->Start(kRate);
    ASSERT_TRUE(copy->SetState(plugin->GetState()));
    const sound::Signal first = Sweep(*copy, 0.3, true);
    Sweep(*copy, 0.137, false);
    EXPECT_TRUE(sound::SignalsMatch(Sweep(*copy, 0.3, true), first, 1e-4));
}

/// The share of the samples within 2 % of the sweep's span from its highest or lowest level: small for a sine, nearly
/// all for a rectangle.
double ShareAtExtremes(const sound::Signal& sweep)
{
    const auto [lowest, highest] = std::ranges::minmax(sweep);
    const float margin = 0.02f * (highest - lowest);
    const auto atExtreme = [&](float sample) { return sample < lowest + margin || sample > highest - margin; };
    return static_cast<double>(std::ranges::count_if(sweep, atExtreme)) / static_cast<double>(sweep.size());
}

TEST_P(ModulationEditorWindow, AShapeChosenInTheViewerSweepsTheLevelAndReachesTheHost)
{
    const int shape = Parameter("Shape - Shape");
    EXPECT_LT(ShareAtExtremes(Sweep(1.0)), 0.3);
    EditorWindow window(*plugin);
    ASSERT_TRUE(Settle(window)) << "the editor opened";
    const auto editor = static_cast<HWND>(window.GetEditorHandle());

    const HWND menu = ClickToOpen(window, editor, kViewer, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON);
    ASSERT_NE(menu, nullptr);
    ClickAt(menu, kRectangleRow);
    ASSERT_TRUE(RunUntil(window, [&] { return HostHeardOf(*plugin, shape); }));
    EXPECT_NEAR(plugin->GetParameter(shape), 11.0 / 15.0, 1e-6);
    Sweep(1.0); // past the glide from the old shape to the new
    EXPECT_GT(ShareAtExtremes(Sweep(1.0)), 0.8);
}
} // namespace
