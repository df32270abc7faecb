#include "core/threads/YLockGuard.h"
#include "data/files/YFile.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/controls/scrolling/YScroller.h"
#include "gui/controls/scrolling/YWorkAreaScroller.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/editors/signal/YSignalGeneratorEditor.h"
#include "gui/editors/styles/YTexturedStyleConfiguration.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/style/YStyle.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/editor/YSettingHandles.h"
#include "plugin/core/settings/YPluginConfiguration.h"
#include "plugin/effect/midi/YMIDIControllers.h"
#include "plugin/shell/midi/ControllerEditor.h"
#include "plugin/shell/morph/ABCDEditor.h"
#include "plugin/shell/settings/SettingsWindow.h"
#include "products/analyzer/DrovikTraits.h"
#include "products/compressor/HaldeenTraits.h"
#include "products/equalizer/TolvanetTraits.h"
#include "products/flanger/SperrowTraits.h"
#include "products/limiter/SebboltTraits.h"
#include "products/loudness/KrellumTraits.h"
#include "products/oscillator/BrindossTraits.h"
#include "products/ringmodulator/TassebryTraits.h"
#include "products/scope/VaddickTraits.h"
#include "products/stereoexpander/GulvaneTraits.h"
#include "products/waveshaper/OndrevelTraits.h"
#include "support/data/TestFiles.h"
#include "support/gui/styles/GalleryTest.h"
#include "support/plugin/shell/ProductEditorRig.h"

namespace
{
class ShellGallery : public GalleryTest
{
protected:
    ShellGallery() { InstallDialogs(windows.popups); }

    /// Opens the rig's editor, shown, in a host's window that keeps `kept` whatever the editor asks for, until the
    /// rig's host forgets it.
    YAudioPlugin::YEditor& OpenInKeptWindow(ProductRig& rig, YSize kept)
    {
        auto& editor = dynamic_cast<YAudioPlugin::YEditor&>(rig.OpenEditor());
        Show(editor);
        rig.host.onEditorSize = [&editor, kept](YEditorSize) { editor.KeepWithinHost(kept); };
        editor.KeepWithinHost(kept);
        return editor;
    }
};
} // namespace

INSTANTIATE_GALLERY(ShellGallery);

TEST_P(ShellGallery, SettingsWindows)
{
    YPluginConfiguration::SetSurround(true);
    for (const YProductTraits* traits :
         {&kTolvanetTraits, &kDrovikTraits, &kSebboltTraits, &kSperrowTraits, &kGulvaneTraits})
    {
        ProductRig rig(*traits);
        rig->SetChannelMode(YChannelMode::MidSide);
        YQuillfernAudioEffectPlugin::SettingsWindow settings(*rig);
        SavePage(std::string("settings-") + traits->name, settings);
    }

    ProductRig rig(kSebboltTraits);
    YQuillfernAudioEffectPlugin::SettingsWindow::SurroundSettingsWindow surround(*rig);
    SavePage("surround-settings", surround);
}

TEST_P(ShellGallery, SettingsWindowScrolledOnALowScreen)
{
    // A laptop's 768 lines, or 1,080 at the larger scale, above a task bar.
    screen.workArea = GetParam() == 100 ? YRect{0, 0, 1365, 727} : YRect{0, 0, 1919, 1039};
    YPluginConfiguration::SetSurround(true);
    ProductRig rig(kSperrowTraits);
    YQuillfernAudioEffectPlugin::SettingsWindow settings(*rig);
    Show(settings);
    Wheel(Find(settings, "Panels"), -100);
    SavePage("settings-scrolled", settings);
}

TEST_P(ShellGallery, EditorsThatGrowOnALowScreen)
{
    // A laptop's 768 lines, or 1,080 at the larger scale, above a task bar.
    screen.workArea = GetParam() == 100 ? YRect{0, 0, 1365, 727} : YRect{0, 0, 1919, 1039};
    // A panel that opened collapsed, expanded; and the full view of the active presets, which open in the other.
    WriteWetActivePresets("Tassebry");
    const std::pair<const YProductTraits*, const char*> growing[] = {
        {&kTolvanetTraits, "editors"}, {&kHaldeenTraits, "sidechain"}, {&kTassebryTraits, "Edit"}};
    for (const auto& [traits, opener] : growing)
    {
        ProductRig rig(*traits);
        YControl& editor = rig.OpenEditor();
        Show(editor);
        YControl& control = Find(editor, opener);
        Click(control.collapsable ? Find(control, "Collapse") : control);
        Wait(100);
        rig.Render(0.05);
        rig->ProcessUpdate();
        SavePage(std::string("editor-grown-") + traits->name, editor);

        // Opened, and grown to the height that the screen has room for, beneath the host's frame, where the
        // parameters scroll.
        const std::string product = traits->name;
        EXPECT_TRUE(control.collapsable ? !control.collapsed : Find(editor, "ActivePresetsEditor").IsShowing())
            << product;
        const YSize size = editor.GetCurrentSize();
        EXPECT_EQ(size.height + YAudioPlugin::YEditor::kHostFrameHeight, screen.workArea.GetHeight()) << product;
        EXPECT_LE(size.width, screen.workArea.GetWidth()) << product;
        EXPECT_TRUE(Find<YScroller>(editor, "PluginParametersView").GetVerticalBar().visible) << product;
        rig->DestroyEditor();
    }
}

TEST_P(ShellGallery, AnEditorInAHostsWindowThatKeepsItsSize)
{
    // The compressor's editor in a host's window that keeps the size that the editor has at 100 %: there with the
    // side-chain panel expanded, which needs more height, scrolled down to the row along the bottom; at the larger
    // scale as it opens, which needs more of both.
    static constexpr YSize kKept{599, 646};
    ProductRig rig(kHaldeenTraits);
    YAudioPlugin::YEditor& editor = OpenInKeptWindow(rig, kKept);
    const auto& view = Find<YWorkAreaScroller>(editor, "EditorView");
    if (GetParam() == 100)
    {
        Click(Find(Find(editor, "sidechain"), "Collapse"));
        Wait(100);
        ASSERT_FALSE(Find(editor, "sidechain").collapsed);
        const auto& rows = view.GetContainer().GetChildren();
        const auto bar = std::ranges::find(rows, YString("container"), &YControl::name);
        ASSERT_NE(bar, rows.end());
        ASSERT_TRUE(ScrollIntoView(**bar, view));
    }
    rig.Render(0.05);
    rig->ProcessUpdate();
    SavePage("editor-kept-by-host", editor);

    EXPECT_EQ(editor.GetCurrentSize(), kKept);
    EXPECT_TRUE(view.GetVerticalBar().visible);
    rig.host.onEditorSize = nullptr;
    rig->DestroyEditor();
}

TEST_P(ShellGallery, AnEditorInAHostsWindowNarrowerThanItsCaption)
{
    // The flanger's editor, whose caption has the most buttons, in a small host's window that keeps its size: at
    // 150 % the window is narrower than those buttons, which scroll across with the rows below; as it opens, and
    // scrolled to the far right and the foot.
    static constexpr YSize kKept{480, 320};
    ProductRig rig(kSperrowTraits);
    YAudioPlugin::YEditor& editor = OpenInKeptWindow(rig, kKept);
    rig.Render(0.05);
    rig->ProcessUpdate();
    SavePage("editor-in-a-narrow-host-window", editor);

    auto& view = Find<YWorkAreaScroller>(editor, "EditorView");
    view.GetHorizontalBar().ToMaximum(true);
    view.GetVerticalBar().ToMaximum(true);
    Wait(100);
    SavePage("editor-in-a-narrow-host-window-scrolled", editor);

    EXPECT_EQ(editor.GetCurrentSize(), kKept);
    EXPECT_TRUE(view.GetHorizontalBar().visible);
    rig.host.onEditorSize = nullptr;
    rig->DestroyEditor();
}

TEST_P(ShellGallery, MIDISettingsWindow)
{
    ProductRig rig(kBrindossTraits);
    YMIDIControllers& bank = *rig->GetMIDIControllers();
    bank.AssignMIDIController("Dry");
    const int second = bank.AssignMIDIController("Wet");
    bank.controllers[second].channel = 2;
    bank.controllers[second].controller = 7;
    bank.controllers[second].rangeMode = YRangeMode::UpAndDown;
    bank.noteControllersEnabled = true;
    bank.noteControllers[0].enabled.toggle.value = true;
    bank.noteControllers[0].parameterName = "Dry";
    bank.noteControllers[0].Resolve(*rig);
    YSettingHandles settings;
    YAudioEffectPluginToAudioPluginAdapter::ControllerEditor window(*rig, settings, second, true);
    SavePage("midi-settings", window);
}

TEST_P(ShellGallery, MorphingWindow)
{
    ProductRig rig(kSebboltTraits);
    rig->GetSlots()->Select(2);
    YQuillfernAudioEffectPlugin::ABCDEditor morphing(nullptr, *rig);
    morphing.MoveTo(0.3, 0.6);
    SavePage("abcd-morphing", morphing);
}

TEST_P(ShellGallery, CaptionsAndControlBars)
{
    for (const YProductTraits* traits :
         {&kTolvanetTraits, &kDrovikTraits, &kSebboltTraits, &kSperrowTraits, &kOndrevelTraits, &kVaddickTraits})
    {
        ProductRig rig(*traits);
        ASSERT_TRUE(rig->CreateEditor());
        rig->SetEditorOpen(true);
        rig->SetUpsamplingFactor(2);
        // Long enough for the loudness meters' momentary window, so that every reading shows what plays.
        PlayWithEditor(rig, sound::PinkNoise(sound::Frames(0.5, ProductRig::kSampleRate), 0.25f),
                       [this](int milliseconds) { Wait(milliseconds); });
        SavePage(std::string("editor-frame-") + traits->name, static_cast<YControl&>(*rig->GetEditor()));
        rig->DestroyEditor();
    }
}

TEST_P(ShellGallery, AShapeNameCutAtItsEndAndWholeInItsTip)
{
    ProductRig rig(kSperrowTraits);
    ASSERT_TRUE(rig->CreateEditor());
    auto& editor = static_cast<YControl&>(*rig->GetEditor());
    Show(editor);
    const std::vector<const YControl*> found = FindShown<YSignalGeneratorEditor>(editor);
    ASSERT_EQ(found.size(), 1u);
    auto& shapes = const_cast<YSignalGeneratorEditor&>(dynamic_cast<const YSignalGeneratorEditor&>(*found.front()));
    {
        const YLockGuard lock(shapes.GetGenerator().GetLock());
        shapes.GetGenerator().shape = 3.08;
    }
    shapes.Actualise();
    MoveTo(Find(shapes, "Shape"));
    Wait(YTextTip::kRestMilliseconds);
    ASSERT_NE(screen.GetTextTip().GetShownWindow(), nullptr);
    SavePage("shape-name-tip-Sperrow", editor);
    rig->DestroyEditor();
}

TEST_P(ShellGallery, StyleConfigurationWindows)
{
    // The library's own style, and a user's style file beside it: an empty stand-in in the test's own folder, where
    // every other program finds its styles.
    style.folderName = TestPath("styles");
    YFile::CreatePath(style.GetFolderName());
    WriteTestFile(YFile::CombinePath(style.GetFolderName(), "Graphite.yrf"), "");
    // Chosen by name, as the product's configuration chooses it.
    YXMLItem configuration;
    style.SaveConfiguration(configuration);
    configuration.SetAttribute("Style", YTexturedStyle::kStandardStyleName);
    style.LoadConfiguration(configuration);
    style.ApplyDefinition();
    YTexturedStyleConfiguration textured(nullptr, style);
    SavePage("style-configuration", textured);
    YBaseStyleConfiguration base(nullptr, style);
    SavePage("style-configuration-files", base);
    style.folderName = {};
}

TEST_P(ShellGallery, MainAndChannelModeMenus)
{
    YPluginConfiguration::SetSurround(true);
    for (const YProductTraits* traits : {&kSperrowTraits, &kKrellumTraits, &kVaddickTraits, &kGulvaneTraits})
    {
        ProductRig rig(*traits);
        ASSERT_TRUE(rig->CreateEditor());
        rig->SetEditorOpen(true);
        YControl& editor = *rig->GetEditor();
        Show(editor);
        for (const YCaptionButton& button : editor.GetCaptionButtons())
        {
            if (button.name != "settings" && button.name != "ChannelMode")
                continue;
            YControl* const shown = editor.GetStyle().GetCaptionButtonControl(button);
            ASSERT_NE(shown, nullptr);
            Click(*shown);
            Wait(100);
            SavePage(std::string("menu-") + (button.name == "settings" ? "main-" : "channel-mode-") + traits->name,
                     ActiveWindow());
            PressKey(YKey::Escape);
            Wait(100);
        }
        rig->DestroyEditor();
    }
}
