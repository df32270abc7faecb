// The preset window of the library that ships, in real windows: a preset chosen there changes the host's sound.

#include "gui/dialogs/InstallDialogs.h"
#include "gui/presets/YPresetWindow.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/style/YStyle.h"
#include "host/hosting/EditorWindow.h"
#include "host/hosting/PluginLibrary.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/hosts/win32/BuiltLibraries.h"
#include "presets/store/PresetItems.h"
#include "products/oscillator/BrindossTraits.h"
#include "support/SoundMeasurement.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/ProductRig.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <set>
#include <string_view>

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

/// The visible top-level windows of this thread.
std::set<HWND> GetShownWindows()
{
    std::set<HWND> shown;
    const auto add = [](HWND window, LPARAM windows) -> BOOL {
        if (IsWindowVisible(window))
            reinterpret_cast<std::set<HWND>*>(windows)->insert(window);
        return TRUE;
    };
    EnumThreadWindows(GetCurrentThreadId(), add, reinterpret_cast<LPARAM>(&shown));
    return shown;
}

/// The shown window of that title; a closed one may still exist.
HWND FindShownWindow(const wchar_t* title)
{
    for (const HWND window : GetShownWindows())
    {
        std::array<wchar_t, 64> text{};
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
        if (std::wstring_view(text.data()) == title)
            return window;
    }
    return nullptr;
}

/// Posted, so that a modal dialog that the click opens runs in the host's loop.
void ClickAt(host::EditorWindow& editor, HWND window, POINT point, bool twice = false)
{
    // A click on a window that a closed dialog has left inactive would only activate it.
    SetActiveWindow(GetAncestor(window, GA_ROOT));
    editor.Run(50ms);
    const LPARAM where = MAKELPARAM(point.x, point.y);
    PostMessageW(window, WM_MOUSEMOVE, 0, where);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageW(window, WM_LBUTTONUP, 0, where);
    if (!twice)
        return;
    PostMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
    PostMessageW(window, WM_LBUTTONUP, 0, where);
}

/// Types into the modal dialog that the action opens, or only confirms it, from a timer, which fires inside the
/// dialog's own message loop.
void Answer(host::EditorWindow& editor, const std::function<void()>& action, const std::wstring& typed = {})
{
    struct Pending
    {
        std::set<HWND> before;
        std::wstring typed;
        bool answered = false;
    };
    static Pending pending;
    pending = {GetShownWindows(), typed, false};
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR timer, DWORD) {
        std::set<HWND> added;
        std::ranges::set_difference(GetShownWindows(), pending.before, std::inserter(added, added.end()));
        if (added.size() != 1)
            return;
        KillTimer(nullptr, timer);
        const HWND dialog = *added.begin();
        for (const wchar_t character : pending.typed)
            PostMessageW(dialog, WM_CHAR, character, 0);
        PostMessageW(dialog, WM_KEYDOWN, VK_RETURN, 0);
        PostMessageW(dialog, WM_KEYUP, VK_RETURN, 0);
        pending.answered = true;
    });
    action();
    EXPECT_TRUE(RunUntil(editor, [] { return pending.answered; }));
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

TEST_P(PresetsLibrary, APresetLoadedInThePresetWindowChangesTheSoundAndAnAddedOneIsStored)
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
    ClickAt(editor, static_cast<HWND>(editor.GetEditorHandle()), buttonPoint);
    HWND presetWindow = nullptr;
    ASSERT_TRUE(RunUntil(editor, [&] {
        presetWindow = FindShownWindow(L"Presets");
        return presetWindow != nullptr;
    }));

    editor.Run(100ms);
    ClickAt(editor, presetWindow, rowPoint, true);
    ASSERT_TRUE(RunUntil(editor, [&] { return plugin->GetParameter(plugin->FindParameter("Wet")) < 0.5; }));
    EXPECT_NEAR(plugin->GetParameter(plugin->FindParameter("Wet")), 0.25, 1e-6);
    EXPECT_LT(PlayedLevel(), loud - 12.0);

    // "Add" asks the name in a modal dialog of its own; the store on disk then holds the new preset.
    const POINT addPreset = MiddleInWindow(Find(offscreenWindow.GetList(), "add"));
    YPresetManager& presets = *rig->GetPresets();

    Answer(
        editor, [&] { ClickAt(editor, presetWindow, addPreset); }, L"Loud");
    EXPECT_TRUE(RunUntil(editor, [&] { return presets.CountPresets() == 2; }));
    EXPECT_TRUE(RunUntil(editor, [&] { return !IsWindowVisible(presetWindow); })) << "adding closes the window";

    const std::optional<YXMLItem> store = presets.GetStore().TryRead();
    ASSERT_TRUE(store);
    EXPECT_EQ(CollectPresetItems(*store).at(1)->GetAttribute("name"), "Loud");
}
} // namespace
