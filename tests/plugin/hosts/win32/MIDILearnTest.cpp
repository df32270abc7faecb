// A MIDI controller learned in the oscillator's "MIDI settings" window from what the host sends, which then moves
// its parameter.

#include "host/hosting/EditorWindow.h"
#include "host/hosting/PluginLibrary.h"
#include "plugin/hosts/win32/BuiltLibraries.h"
#include "plugin/hosts/win32/ScriptedInput.h"

#include <gmock/gmock.h>

#include <vector>
#include <windows.h>

using namespace std::chrono_literals;
using namespace scripted;
using host::EditorWindow;
using host::Format;

namespace
{
// Where the editor shows at the standard scale: the caption's "Settings" button and the second row of its menu,
// "MIDI settings".
constexpr POINT kSettingsButton{496, 12};
constexpr POINT kMIDISettingsEntry{40, 55};

// In "MIDI settings": the controllers' switch, the check mark of the first controller's row, and the selected
// controller's "Parameter" button and "Learn" box.
constexpr POINT kControllersEnable{20, 158};
constexpr POINT kFirstRowCheck{26, 185};
constexpr POINT kParameterButton{428, 183};
constexpr POINT kLearnBox{380, 233};

// "Ok" of the parameter selector, which opens with the first parameter chosen.
constexpr POINT kSelectorOk{120, 256};

constexpr std::uint8_t kControlChange = 0xB0;
constexpr std::uint8_t kMainVolume = 7;

class MIDILearn : public testing::TestWithParam<Format>
{
protected:
    /// One block with a controller message at its start, as the host's MIDI input delivers it.
    void SendController(int channel, std::uint8_t value)
    {
        const host::MidiMessage message{
            .frame = 0, .bytes = {static_cast<std::uint8_t>(kControlChange + channel), kMainVolume, value}};
        Render(*plugin, {}, 64, std::span(&message, 1));
    }

    host::PluginLibrary library{GetLibraryPath("Brindoss")};
    std::unique_ptr<host::HostedPlugin> plugin = library.Create(GetParam());
};

INSTANTIATE_TEST_SUITE_P(, MIDILearn, testing::Values(Format::Vst2, Format::Vst3));

TEST_P(MIDILearn, AControllerLearnedFromTheHostsMIDIMovesItsParameter)
{
    plugin->Start(44100);
    const int dry = plugin->FindParameter("Dry");
    EditorWindow window(*plugin);
    ASSERT_TRUE(Settle(window)) << "the editor opened";
    const auto editor = static_cast<HWND>(window.GetEditorHandle());

    const HWND menu = ClickToOpen(window, editor, kSettingsButton);
    ASSERT_NE(menu, nullptr);
    const HWND settings = ClickToOpen(window, menu, kMIDISettingsEntry);
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(Settle(window)) << "the menu that opened the settings went";
    ClickAt(settings, kControllersEnable);
    ClickAt(settings, kFirstRowCheck);
    ASSERT_TRUE(Settle(window)) << "the first controller was switched on and selected";

    // The first controller, switched on, drives the first parameter, "Dry", which the selector offers first.
    {
        const OnNewWindow choose([](HWND selector) {
            ClickAt(selector, kSelectorOk);
            if (IsWindowVisible(selector))
                SendMessageW(selector, WM_KEYDOWN, VK_ESCAPE, 0);
            return true;
        });
        ClickAt(window, settings, kParameterButton);
        ASSERT_TRUE(RunUntil(window, [&] { return choose.HasActed(); })) << "the parameter selector came";
        ASSERT_TRUE(Settle(window)) << "the parameter selector went";
    }

    // Main volume on channel 3 is learned while the box is ticked.
    ClickAt(settings, kLearnBox);
    ASSERT_TRUE(Settle(window)) << "the box was ticked";
    // The plug-in posts what it hears to the settings window, which tells nobody once it has learned it: the editor's
    // idle round that settling runs handles what was posted.
    SendController(2, 64);
    ASSERT_TRUE(Settle(window)) << "the window took the controller";
    ClickAt(settings, kLearnBox);
    ASSERT_TRUE(Settle(window)) << "the box was cleared";

    SendController(2, 127);
    EXPECT_DOUBLE_EQ(plugin->GetParameter(dry), 1.0);
    SendController(2, 0);
    EXPECT_DOUBLE_EQ(plugin->GetParameter(dry), 0.0);
    // VST 3 maps a controller of every channel to one parameter, so only VST 2.4 tells the channels apart.
    if (GetParam() == Format::Vst2)
    {
        SendController(3, 127);
        EXPECT_DOUBLE_EQ(plugin->GetParameter(dry), 0.0) << "another channel leaves it";
    }
}
} // namespace
