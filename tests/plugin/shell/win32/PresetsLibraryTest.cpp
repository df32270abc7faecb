// The preset window of the library that ships, in real windows: a preset chosen there changes the host's sound.

#include "gui/dialogs/InstallDialogs.h"
#include "gui/presets/YPresetWindow.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/style/YStyle.h"
#include "host/hosting/EditorWindow.h"
#include "host/hosting/PluginLibrary.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/hosts/win32/BuiltLibraries.h"
#include "products/oscillator/BrindossTraits.h"
#include "support/SoundMeasurement.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/ProductRig.h"

#include <windows.h>

using namespace std::chrono_literals;
using host::Format;

namespace
{
constexpr double kToneFrequency = 523.25; ///< of the oscillator's default settings

template <typename Condition>
bool RunUntil(host::EditorWindow& window, Condition isMet)
{
    for (auto waited = 0ms; waited < 10s && !isMet(); waited += 10ms)
        window.Run(10ms);
    return isMet();
}

/// The middle of a control, in the client coordinates of its window.
POINT MiddleInWindow(const YControl& control)
{
    const YPoint offset = control.GetScreenOrigin() - control.GetWindow().GetScreenOrigin();
    return {offset.x + control.size.width / 2, offset.y + control.size.height / 2};
}

void ClickAt(HWND window, POINT point, bool twice = false)
{
    const LPARAM where = MAKELPARAM(point.x, point.y);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
    SendMessageW(window, WM_LBUTTONUP, 0, where);
    if (!twice)
        return;
    SendMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
    SendMessageW(window, WM_LBUTTONUP, 0, where);
}

/// The library beside the same product in `rig`, whose editor, drawn off-screen in the same style, tells where the
/// real one has its controls.
class PresetsLibrary : public StyledTest, public testing::WithParamInterface<Format>
{
protected:
    PresetsLibrary() { InstallDialogs(windows.popups); }

    double PlayedLevel()
    {
        const sound::Signal left = Render(*plugin, {}, sound::Frames(0.5, ProductRig::kSampleRate)).front();
        return sound::ToneLevel(std::span(left).subspan(left.size() / 2), kToneFrequency, ProductRig::kSampleRate);
    }

    ProductRig rig{kBrindossTraits};
    host::PluginLibrary library{GetLibraryPath("Brindoss")};
    const std::unique_ptr<host::HostedPlugin> plugin = library.Create(GetParam());
};

INSTANTIATE_TEST_SUITE_P(, PresetsLibrary, testing::Values(Format::Vst2, Format::Vst3),
                         [](const auto& test) { return test.param == Format::Vst2 ? "Vst2" : "Vst3"; });

TEST_P(PresetsLibrary, APresetLoadedInThePresetWindowChangesTheSound)
{
    // The store that every instance shares, with one quiet preset.
    rig.Set("Wet", 0.25);
    rig->GetPresets()->AddPreset([](const YString&) { return YString("Quiet"); });
    rig.Set("Wet", 1.0);

    // Where the off-screen editor has its Presets button, and its preset window the preset's row.
    ASSERT_TRUE(rig->CreateEditor());
    rig->SetEditorOpen(true);
    YControl& offscreenEditor = *rig->GetEditor();
    Show(offscreenEditor);
    const YCaptionButton& presetsButton =
        *std::ranges::find(offscreenEditor.GetCaptionButtons(), YString("presetbutton"), &YCaptionButton::name);
    const POINT buttonPoint = MiddleInWindow(*style.GetCaptionButtonControl(presetsButton));
    Click(*style.GetCaptionButtonControl(presetsButton));
    auto& offscreenWindow = dynamic_cast<YPresetWindow&>(ActiveWindow());
    const YRect row = offscreenWindow.GetList().GetItemRect(0);
    const POINT rowPoint{MiddleInWindow(offscreenWindow.GetList()).x - offscreenWindow.GetList().size.width / 2 +
                             (row.left + row.right) / 2,
                         MiddleInWindow(offscreenWindow.GetList()).y - offscreenWindow.GetList().size.height / 2 +
                             (row.top + row.bottom) / 2};

    plugin->Start(ProductRig::kSampleRate);
    plugin->SetParameter(plugin->FindParameter("Wet"), 1.0);
    const double loud = PlayedLevel();

    host::EditorWindow editor(*plugin);
    editor.Run(100ms);
    ClickAt(static_cast<HWND>(editor.GetEditorHandle()), buttonPoint);
    HWND presetWindow = nullptr;
    ASSERT_TRUE(RunUntil(editor, [&] {
        presetWindow = FindWindowW(nullptr, L"Presets");
        return presetWindow != nullptr && IsWindowVisible(presetWindow);
    }));

    editor.Run(100ms);
    ClickAt(presetWindow, rowPoint, true);
    ASSERT_TRUE(RunUntil(editor, [&] { return plugin->GetParameter(plugin->FindParameter("Wet")) < 0.5; }));
    EXPECT_NEAR(plugin->GetParameter(plugin->FindParameter("Wet")), 0.25, 1e-6);
    EXPECT_LT(PlayedLevel(), loud - 12.0);
}
} // namespace
