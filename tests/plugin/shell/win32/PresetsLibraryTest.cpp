// The preset window of the library that ships, in real windows: a preset chosen there changes the host's sound.

#include "gui/dialogs/InstallDialogs.h"
#include "gui/presets/YPresetWindow.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/style/YStyle.h"
#include "host/hosting/EditorWindow.h"
#include "host/hosting/PluginLibrary.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/hosts/win32/BuiltLibraries.h"
#include "presets/PresetTesting.h"
#include "presets/store/PresetItems.h"
#include "products/oscillator/BrindossTraits.h"
#include "support/SoundMeasurement.h"
#include "support/gui/styles/StyledTest.h"
#include "support/gui/window/RealWindowInput.h"
#include "support/plugin/shell/ProductRig.h"

#include <algorithm>
#include <set>

#include <windows.h>

using host::Format;

namespace
{
constexpr double kToneFrequency = 523.25; ///< of the oscillator's default settings

/// The middle of a control, in the client coordinates of its window.
POINT MiddleInWindow(const YControl& control)
{
    const YPoint offset = control.GetScreenOrigin() - control.GetWindow().GetScreenOrigin();
    return {offset.x + control.size.width / 2, offset.y + control.size.height / 2};
}

/// A point of a control of the off-screen window, in the client coordinates of the real one.
POINT InWindow(const YControl& control, YPoint local)
{
    const YPoint offset = control.GetScreenOrigin() - control.GetWindow().GetScreenOrigin();
    return {offset.x + local.x, offset.y + local.y};
}

/// Answers the modal window that the action opens, as Answer() does, and returns once that window has gone and the
/// library takes clicks again. Answer() returns as soon as the keys are posted, before the window has handled them, so
/// the next click could otherwise race the window's closing and fall within the moment after it in which no window
/// takes clicks.
void AnswerAndAwaitClosing(host::EditorWindow& editor, const std::function<void()>& action,
                           const std::wstring& typed = {}, const std::vector<WPARAM>& keys = {VK_RETURN})
{
    const std::set<HWND> before = GetShownWindows();
    Answer(editor, action, typed, keys);
    EXPECT_TRUE(RunUntil(editor, [&] { return std::ranges::includes(before, GetShownWindows()); }))
        << "the answered window stays open";
    EXPECT_TRUE(RunUntil(editor, WindowsTakeClicks)) << "no window takes clicks after the answered one";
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

    /// Opens the off-screen editor's preset window, which tells where the real one has its controls, and notes where
    /// the editor has its Presets button.
    YPresetWindow& OpenOffscreenPresetWindow()
    {
        EXPECT_TRUE(rig->CreateEditor());
        rig->SetEditorOpen(true);
        YControl& offscreenEditor = *rig->GetEditor();
        Show(offscreenEditor);
        const YCaptionButton& presetsButton =
            *std::ranges::find(offscreenEditor.GetCaptionButtons(), YString("presetbutton"), &YCaptionButton::name);
        presetsButtonPoint = MiddleInWindow(*style.GetCaptionButtonControl(presetsButton));
        Click(*style.GetCaptionButtonControl(presetsButton));
        return dynamic_cast<YPresetWindow&>(ActiveWindow());
    }

    /// Clicks the real editor's Presets button; null if no preset window opens.
    HWND OpenPresetWindow(host::EditorWindow& editor)
    {
        ClickAt(editor, static_cast<HWND>(editor.GetEditorHandle()), presetsButtonPoint);
        HWND shown = nullptr;
        RunUntil(editor, [&] {
            shown = FindShownWindow(L"Presets");
            return shown != nullptr;
        });
        EXPECT_TRUE(Settle(editor)) << "the preset window never finished showing";
        return shown;
    }

    ProductRig rig{kBrindossTraits};
    POINT presetsButtonPoint{};
    host::PluginLibrary library{GetLibraryPath("Brindoss")};
    const std::unique_ptr<host::HostedPlugin> plugin = library.Create(GetParam());
};

INSTANTIATE_TEST_SUITE_P(, PresetsLibrary, testing::Values(Format::Vst2, Format::Vst3),
                         [](const auto& test) { return test.param == Format::Vst2 ? "Vst2" : "Vst3"; });

TEST_P(PresetsLibrary, APresetLoadedInThePresetWindowChangesTheSoundAndAnAddedOneIsStored)
{
    // The store that every instance shares, with one quiet preset.
    rig.Set("Wet", 0.25);
    ASSERT_TRUE(rig->GetPresets()->AddPreset([](const YString&) { return YString("Quiet"); }));
    rig.Set("Wet", 1.0);

    // Where the off-screen preset window has the preset's row.
    auto& offscreenWindow = OpenOffscreenPresetWindow();
    const YRect row = offscreenWindow.GetList().GetItemRect(0);
    const POINT rowPoint{MiddleInWindow(offscreenWindow.GetList()).x - offscreenWindow.GetList().size.width / 2 +
                             (row.left + row.right) / 2,
                         MiddleInWindow(offscreenWindow.GetList()).y - offscreenWindow.GetList().size.height / 2 +
                             (row.top + row.bottom) / 2};

    plugin->Start(ProductRig::kSampleRate);
    plugin->SetParameter(plugin->FindParameter("Wet"), 1.0);
    const double loud = PlayedLevel();

    host::EditorWindow editor(*plugin);
    ASSERT_TRUE(Settle(editor)) << "the editor never showed";
    const HWND presetWindow = OpenPresetWindow(editor);
    ASSERT_NE(presetWindow, nullptr);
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

TEST_P(PresetsLibrary, EachCommandChangesTheStoreAsItSaysAndEveryCancelledPromptChangesNothing)
{
    YPresetManager& presets = *rig->GetPresets();
    const YString path = presets.GetStore().GetStorePath();
    WriteTestFile(path, R"(<Brindosspresets><preset name="Warm"/>)"
                        R"(<Directory Name="Drums"><preset name="Kick"/></Directory></Brindosspresets>)");
    const auto outline = [&] { return Outline(ParseXml(ReadTestFile(path))); };

    // Where the off-screen preset window has the folder, the row and the buttons.
    auto& offscreenWindow = OpenOffscreenPresetWindow();
    auto& tree = offscreenWindow.GetTree();
    auto& list = offscreenWindow.GetList();
    const auto middle = [](const YRect& rect) {
        return YPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    };
    const POINT drums = InWindow(tree, middle(tree.GetItemRect(tree.GetItemAt(1))));
    const POINT firstRow = InWindow(list, middle(list.GetItemRect(0)));
    const auto treeButton = [&](const char* buttonName) { return MiddleInWindow(Find(tree, buttonName)); };
    const auto listButton = [&](const char* buttonName) { return MiddleInWindow(Find(list, buttonName)); };

    plugin->Start(ProductRig::kSampleRate);
    host::EditorWindow editor(*plugin);
    ASSERT_TRUE(Settle(editor)) << "the editor never showed";
    HWND presetWindow = OpenPresetWindow(editor);
    ASSERT_NE(presetWindow, nullptr);
    ClickAt(editor, presetWindow, drums);
    ClickAt(editor, presetWindow, firstRow);
    ASSERT_TRUE(Settle(editor)) << "the clicks were never handled";

    // Escape in the name prompts, the questions and the file dialogs: the store stays byte for byte, the window open.
    const std::string before = ReadTestFile(path);
    const std::vector<std::pair<const char*, POINT>> prompts{
        {"new folder", treeButton("add")},         {"rename folder", treeButton("rename")},
        {"delete folder", treeButton("delete")},   {"export folder", treeButton("export")},
        {"import folder", treeButton("import")},   {"add preset", listButton("add")},
        {"replace preset", listButton("replace")}, {"delete preset", listButton("delete")},
    };
    for (const auto& [command, point] : prompts)
    {
        AnswerAndAwaitClosing(editor, [&] { ClickAt(editor, presetWindow, point); }, {}, {VK_ESCAPE});
        EXPECT_EQ(ReadTestFile(path), before) << command;
        EXPECT_TRUE(IsWindowVisible(presetWindow)) << command;
    }

    // The folder commands, each answered as a user would.
    const auto run = [&](POINT point, const std::wstring& typed, const std::string& expected) {
        AnswerAndAwaitClosing(
            editor, [&] { ClickAt(editor, presetWindow, point); }, typed);
        EXPECT_TRUE(RunUntil(editor, [&] { return outline() == expected; })) << outline();
    };
    run(treeButton("add"), L"Cymbals", "Warm Drums(Kick Cymbals())");
    run(treeButton("rename"), L"Bells", "Warm Drums(Kick Bells())");
    run(treeButton("delete"), {}, "Warm Drums(Kick)");
    EXPECT_TRUE(IsWindowVisible(presetWindow));

    // Replace stores what plays now, and closes the window; Delete, in a window opened again, removes the row's preset.
    plugin->SetParameter(plugin->FindParameter("Wet"), 0.3);
    ClickAt(editor, presetWindow, firstRow);
    Answer(editor, [&] { ClickAt(editor, presetWindow, listButton("replace")); });
    EXPECT_TRUE(RunUntil(editor, [&] { return !IsWindowVisible(presetWindow); })) << "replacing closes the window";
    EXPECT_EQ(outline(), "Warm Drums(Kick)");
    presets.LoadPresetByIndex(1);
    EXPECT_NEAR(rig.Get("Wet"), 0.3, 1e-6);

    // The closed window's last messages go first.
    ASSERT_TRUE(Settle(editor)) << "the closed window's messages never ended";
    presetWindow = OpenPresetWindow(editor);
    ASSERT_NE(presetWindow, nullptr);
    ClickAt(editor, presetWindow, drums);
    ClickAt(editor, presetWindow, firstRow);
    run(listButton("delete"), {}, "Warm Drums()");
}

/// Whether `window` lies above `other` in the order in which the screen stacks top-level windows.
bool IsAbove(HWND window, HWND other)
{
    for (HWND below = GetWindow(window, GW_HWNDNEXT); below != nullptr; below = GetWindow(below, GW_HWNDNEXT))
    {
        if (below == other)
            return true;
    }
    return false;
}

TEST_P(PresetsLibrary, AnErrorOfThePresetWindowIsOwnedByItAndStaysAboveIt)
{
    const POINT add = MiddleInWindow(Find(OpenOffscreenPresetWindow().GetList(), "add"));
    // A store cut short cannot be changed: the window says so as it opens, and again when Add is clicked.
    WriteTestFile(rig->GetPresets()->GetStore().GetStorePath(), R"(<Brindosspresets><preset name="Warm"/>)");

    plugin->Start(ProductRig::kSampleRate);
    host::EditorWindow editor(*plugin);
    ASSERT_TRUE(Settle(editor)) << "the editor never showed";
    HWND presetWindow = nullptr;
    struct Box
    {
        HWND owner = nullptr;
        bool isAbove = false;
    };
    std::vector<Box> boxes;
    const auto note = [&](HWND box) {
        presetWindow = FindShownWindow(L"Presets");
        // As an activation of the preset window that the system delivers only after the box has shown.
        SetWindowPos(presetWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        boxes.push_back({GetWindow(box, GW_OWNER), IsAbove(box, presetWindow)});
    };
    AnswerInTurn(editor, [&] { ClickAt(editor, static_cast<HWND>(editor.GetEditorHandle()), presetsButtonPoint); },
                 {{.keys = {VK_RETURN}, .instead = note}});
    ASSERT_NE(presetWindow, nullptr);
    ASSERT_TRUE(RunUntil(editor, WindowsTakeClicks)) << "no window takes clicks after the error box";
    AnswerInTurn(editor, [&] { ClickAt(editor, presetWindow, add); }, {{.keys = {VK_RETURN}, .instead = note}});

    ASSERT_EQ(boxes.size(), 2u);
    for (const Box& box : boxes)
    {
        EXPECT_EQ(box.owner, presetWindow);
        EXPECT_TRUE(box.isAbove);
    }
}
} // namespace
