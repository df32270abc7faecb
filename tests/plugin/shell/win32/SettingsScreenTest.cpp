#include "core/events/YEventProcessor.h"
#include "core/threads/YLock.h"
#include "core/threads/YLockGuard.h"
#include "data/module/YModule.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/controls/scrolling/YScroller.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/editors/signal/YSignalGeneratorEditor.h"
#include "gui/editors/signal/YSignalGeneratorEditorAdvanced.h"
#include "gui/window/system/YWindowSystem.h"
#include "gui/window/system/YWindows.h"
#include "plugin/analyzer/editor/YAdvancedSettings.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/modulators/YModulatorSet.h"
#include "plugin/shell/settings/SettingsWindow.h"
#include "products/compressor/HaldeenTraits.h"
#include "products/equalizer/TolvanetTraits.h"
#include "products/flanger/SperrowTraits.h"
#include "products/limiter/SebboltTraits.h"
#include "products/oscillator/BrindossTraits.h"
#include "products/ringmodulator/TassebryTraits.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/ProductEditorRig.h"

#include <windows.h>

namespace
{
using SettingsWindow = YQuillfernAudioEffectPlugin::SettingsWindow;

constexpr int kAnalyzerPoints = 4096;

const YControl* Search(const YControl& root, const YString& name)
{
    if (root.name == name)
        return &root;
    for (const YControl* child : root.GetChildren())
    {
        if (const YControl* found = Search(*child, name))
            return found;
    }
    return nullptr;
}

const YControl& Find(const YControl& root, const YString& name)
{
    const YControl* const found = Search(root, name);
    if (found == nullptr)
        throw std::runtime_error("no control " + name.ToUtf8());
    return *found;
}

/// Windows as the system shows them, in the real look at a scale, on the screen there is. Each test has a window
/// system of its own: one that has just hidden a window lets no click through for a moment.
class OnTheScreen
{
protected:
    explicit OnTheScreen(int percent) : windows(module, MakeStandardStyle(percent / 100.0))
    {
        RegisterResourceBlob(GetLibraryResources());
        module.LoadGlobalResources();
    }

    ~OnTheScreen() { RegisterResourceBlob({}); }

    HWND HandleOf(const YControl& window) const
    {
        return static_cast<HWND>(windows.GetSystem().GetNativeHandle(window));
    }

    /// Checks that the window lies inside the work area, and as high as the area where it scrolls its body.
    void ExpectInsideTheWorkArea(const YControl& window, const YScroller& body)
    {
        const YRect area = windows.GetSystem().GetWorkArea();
        RECT rect{};
        ASSERT_TRUE(GetWindowRect(HandleOf(window), &rect));
        EXPECT_GE(rect.top, area.top);
        EXPECT_LE(rect.bottom - 1, area.bottom);
        EXPECT_GE(rect.left, area.left);
        EXPECT_LE(rect.right - 1, area.right);
        EXPECT_EQ(body.GetVerticalBar().visible, rect.bottom - rect.top == area.GetHeight())
            << "a window that scrolls is as high as the area";
    }

    /// Turns the wheel over the body's bar, as the system hands it on, until the control lies wholly in view. Over
    /// the bar, since the controls in the body may take the wheel for themselves.
    bool ScrollIntoView(const YControl& control, const YScroller& body)
    {
        const auto inView = [&] { return ScreenRectOf(body).Contains(ScreenRectOf(control)); };
        for (int notch = 0; notch < 100 && !inView(); ++notch)
        {
            const YRect bar = ScreenRectOf(body.GetVerticalBar());
            const int delta = ScreenRectOf(control).top < ScreenRectOf(body).top ? WHEEL_DELTA : -WHEEL_DELTA;
            // The system hands the wheel to the window under the pointer.
            const YPoint middle{(bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2};
            SetCursorPos(middle.x, middle.y);
            SendMessageW(HandleOf(control.GetWindow()), WM_MOUSEWHEEL, MAKEWPARAM(0, delta),
                         MAKELPARAM(middle.x, middle.y));
            windows.GetSystem().ProcessMessages();
        }
        return inView();
    }

    /// Brings each control into view in turn, and checks that it then lies inside the work area.
    void ExpectEachInReach(const std::vector<const YControl*>& controls, const YScroller& body)
    {
        const YRect area = windows.GetSystem().GetWorkArea();
        for (const YControl* control : controls)
        {
            EXPECT_TRUE(ScrollIntoView(*control, body)) << control->GetQualifiedName().ToUtf8();
            EXPECT_TRUE(area.Contains(ScreenRectOf(*control))) << control->GetQualifiedName().ToUtf8();
        }
    }

    void Click(const YControl& control)
    {
        const YRect rect = ScreenRectOf(control);
        POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        const HWND handle = HandleOf(control.GetWindow());
        ScreenToClient(handle, &point);
        SendMessageW(handle, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
        SendMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        SendMessageW(handle, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        windows.GetSystem().ProcessMessages();
    }

    YModule module;
    YWindows windows;
};

/// A product's settings window. At 200 % each is taller than a screen of 1,200 lines.
class SettingsOnTheScreen : public OnTheScreen, public testing::TestWithParam<std::tuple<int, const YProductTraits*>>
{
protected:
    SettingsOnTheScreen() : OnTheScreen(std::get<0>(GetParam())) {}
};

std::string NameOf(const testing::TestParamInfo<SettingsOnTheScreen::ParamType>& info)
{
    return std::string(std::get<1>(info.param)->name) + std::to_string(std::get<0>(info.param));
}

INSTANTIATE_TEST_SUITE_P(ScalesAndProducts, SettingsOnTheScreen,
                         testing::Combine(testing::Values(150, 200),
                                          testing::Values(&kSperrowTraits, &kTolvanetTraits, &kSebboltTraits)),
                         NameOf);

TEST_P(SettingsOnTheScreen, KeepsEveryBoxInsideTheWorkArea)
{
    ProductRig rig(*std::get<1>(GetParam()));
    SettingsWindow settings(*rig);
    settings.ShowModeless(nullptr);
    windows.GetSystem().ProcessMessages();

    const YControl& panels = Find(settings, "Panels");
    ExpectInsideTheWorkArea(settings, static_cast<const YScroller&>(panels));
    std::vector<const YControl*> controls;
    for (const char* panel : {"general", "Channel", "Modulator"})
    {
        for (const YControl* child : Find(settings, panel).GetChildren())
        {
            if (dynamic_cast<const YCheckBox*>(child) != nullptr || dynamic_cast<const YButton*>(child) != nullptr)
                controls.push_back(child);
        }
    }
    ExpectEachInReach(controls, static_cast<const YScroller&>(panels));
    Click(*controls.back());
    EXPECT_EQ(rig->GetMaxLFOBlockSize(), 1) << "the last box takes the click";
}

/// The windows beside the settings that are taller than the screen at the larger scales.
class TallWindowOnTheScreen : public OnTheScreen, public testing::TestWithParam<int>
{
protected:
    TallWindowOnTheScreen() : OnTheScreen(GetParam()) {}

    /// Checks that the Ok row lies inside the work area and stays where it is while the body scrolls through all its
    /// controls.
    void ExpectAllInReach(const YControl& window, const YScroller& body, const YControl* ok)
    {
        ExpectInsideTheWorkArea(window, body);
        const YRect okRect = ok != nullptr ? ScreenRectOf(*ok) : YRect{};
        if (ok != nullptr)
        {
            EXPECT_TRUE(windows.GetSystem().GetWorkArea().Contains(okRect));
        }
        ExpectEachInReach(FindShown<YButton, YCheckBox, YControlValue>(body), body);
        if (ok != nullptr)
        {
            EXPECT_EQ(ScreenRectOf(*ok), okRect) << "the Ok row stays where it is";
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Scales, TallWindowOnTheScreen, testing::Values(150, 200));

/// At 150 %: at 200 % the modulator editor is wider than a screen of 1,920 columns as well.
class ModulatorEditorOnTheScreen : public TallWindowOnTheScreen
{
};

INSTANTIATE_TEST_SUITE_P(Scales, ModulatorEditorOnTheScreen, testing::Values(150));

TEST_P(TallWindowOnTheScreen, AnalyzerSettingsKeepTheirOkRowInViewAndScrollTheRest)
{
    YLock lock;
    YSpectralAnalyzerAdvanced analyzer(kAnalyzerPoints);
    analyzer.SetLock(&lock);
    analyzer.Prepare(ProductRig::kSampleRate);
    YSpectralAnalyzerAdvanced::YAdvancedSettings settings("AnalyzerSettings", analyzer, false);
    settings.ShowModeless(nullptr);
    windows.GetSystem().ProcessMessages();

    const auto& body = dynamic_cast<const YScroller&>(Find(settings, "Body"));
    ExpectAllInReach(settings, body, &Find(settings, "okbutton"));
    const YControl& opacity = Find(Find(settings, "Sonogram"), "Opacity");
    ASSERT_TRUE(ScrollIntoView(opacity, body));
    Click(opacity);
    const YLockGuard guard(lock);
    EXPECT_LT(analyzer.settings.sonogramAlpha, 0.9) << "the lowest control takes the click";
}

TEST_P(ModulatorEditorOnTheScreen, ScrollsBothSidesTogether)
{
    ProductRig rig(kBrindossTraits);
    YLFO& modulator = rig->GetModulators()[0];
    modulator.resetSettings.enabled = true; // so that the lowest controls of the first page take clicks
    // Opened from the product's editor, as a user opens it.
    YControl& product = rig.OpenEditor();
    product.ShowModeless(nullptr);
    windows.GetSystem().ProcessMessages();
    Click(Find(product, "lfo0"));
    windows.GetSystem().ProcessMessages();
    const YControl* editor = nullptr;
    for (const YControl* window : windows.GetWindowList())
    {
        if (window->name == "ModulatorEditor1" && window->IsShowing())
            editor = window;
    }
    ASSERT_NE(editor, nullptr);

    const auto& body = dynamic_cast<const YScroller&>(Find(*editor, "Body"));
    ExpectAllInReach(*editor, body, nullptr);
    const YControl& up = Find(Find(Find(*editor, "MIDIResetEditor"), "Channel"), "Up");
    ASSERT_TRUE(ScrollIntoView(up, body));
    Click(up);
    EXPECT_EQ(modulator.resetSettings.channel, 1) << "the lowest control takes the click";
    rig->DestroyEditor();
}

/// A product's editor, shown as the host shows it, whose content changes after it has opened.
class ChangingEditorOnTheScreen : public OnTheScreen, public testing::TestWithParam<int>
{
protected:
    ChangingEditorOnTheScreen() : OnTheScreen(GetParam()) {}

    YControl& Show(ProductRig& rig)
    {
        YControl& editor = rig.OpenEditor();
        editor.ShowModeless(nullptr);
        windows.GetSystem().ProcessMessages();
        return editor;
    }

    /// Checks that the editor, with the host's frame around it, fits the work area, and returns its height.
    int ExpectInsideTheWorkArea(const YControl& editor)
    {
        const YRect area = windows.GetSystem().GetWorkArea();
        RECT rect{};
        EXPECT_TRUE(GetWindowRect(HandleOf(editor), &rect));
        EXPECT_LE(rect.bottom - rect.top + YAudioPlugin::YEditor::kHostFrameHeight, area.GetHeight());
        EXPECT_LE(rect.right - rect.left, area.GetWidth());
        return rect.bottom - rect.top;
    }

    /// Clicks, then runs what the click's handlers post, and what that posts in turn, until nothing waits.
    void ClickAndSettle(const YControl& control)
    {
        Click(control);
        for (int round = 0; IsAnythingPosted(); ++round)
        {
            if (round == kMostRounds)
            {
                ADD_FAILURE() << "what the click posts comes to no end";
                return;
            }
            windows.GetSystem().ProcessMessages();
        }
    }

    /// Whether a message or a deferred event waits. Timers and paint requests, which the system makes up when the
    /// queue is asked, are none.
    static bool IsAnythingPosted()
    {
        return HIWORD(GetQueueStatus(QS_POSTMESSAGE | QS_SENDMESSAGE)) != 0 ||
               YEventProcessor::Global().HasPendingEvents();
    }

    static constexpr int kMostRounds = 100;
};

/// 150 %, where the ring modulator is taller than a screen of 1,200 lines, and 200 %.
class ActivePresetsOnTheScreen : public ChangingEditorOnTheScreen
{
};

INSTANTIATE_TEST_SUITE_P(Scales, ActivePresetsOnTheScreen, testing::Values(150, 200));

TEST_P(ActivePresetsOnTheScreen, TheEditorFitsInEitherViewAndTheFullOneScrollsItsParameters)
{
    WriteWetActivePresets("Tassebry");
    ProductRig rig(kTassebryTraits);
    YControl& editor = Show(rig);
    ExpectInsideTheWorkArea(editor);

    ClickAndSettle(Find(editor, "Edit"));
    ASSERT_TRUE(Find(editor, "ActivePresetsEditor").IsShowing());
    ExpectInsideTheWorkArea(editor);
    const auto& view = dynamic_cast<const YScroller&>(Find(editor, "PluginParametersView"));
    EXPECT_TRUE(view.GetVerticalBar().visible);
    ExpectEachInReach(FindShown<YButton, YCheckBox, YControlValue>(view), view);
    const std::vector<const YControl*> boxes = FindShown<YCheckBox>(view);
    ASSERT_FALSE(boxes.empty());
    const auto& lowest = dynamic_cast<const YCheckBox&>(
        **std::ranges::max_element(boxes, {}, [](const YControl* box) { return ScreenRectOf(*box).bottom; }));
    const bool checked = lowest.IsChecked();
    ASSERT_TRUE(ScrollIntoView(lowest, view));
    ClickAndSettle(lowest);
    EXPECT_NE(lowest.IsChecked(), checked) << "the lowest box takes the click";
    rig->DestroyEditor();
}

/// 150 %, where the compressor's editor has room to grow on a screen of 1,200 lines, and 175 %, where it has not.
class ExpandingPanelOnTheScreen : public ChangingEditorOnTheScreen
{
};

INSTANTIATE_TEST_SUITE_P(Scales, ExpandingPanelOnTheScreen, testing::Values(150, 175));

TEST_P(ExpandingPanelOnTheScreen, TheEditorGrowsAsFarAsTheScreenHasRoomAndThenScrollsItsParameters)
{
    ProductRig rig(kHaldeenTraits);
    YControl& editor = Show(rig);
    const int opened = ExpectInsideTheWorkArea(editor);
    const YControl& panel = Find(editor, "sidechain");
    ASSERT_TRUE(panel.collapsed);

    ClickAndSettle(Find(panel, "Collapse"));
    ASSERT_FALSE(panel.collapsed);
    const int expanded = ExpectInsideTheWorkArea(editor);
    const auto& view = dynamic_cast<const YScroller&>(Find(editor, "PluginParametersView"));
    const YControl& graph = Find(editor, "shapeeditor");
    if (!view.GetVerticalBar().visible)
    {
        EXPECT_GT(expanded, opened);
    }
    else
    {
        EXPECT_EQ(expanded + YAudioPlugin::YEditor::kHostFrameHeight, windows.GetSystem().GetWorkArea().GetHeight());
        ExpectEachInReach(FindShown<YButton, YCheckBox, YControlValue>(view), view);
        EXPECT_TRUE(ScrollIntoView(graph, view));
    }
    EXPECT_GE(graph.size.height, graph.minimalSize.height) << "the graph keeps the height that it needs";
    rig->DestroyEditor();
}

TEST_P(TallWindowOnTheScreen, AdvancedShapeSettingsKeepTheirOkRowInViewAndScrollTheRest)
{
    auto generator = std::make_unique<YSignalGenerator>();
    YWindow host("Host", nullptr, "Host");
    auto& editor = host.AddChild<YSignalGeneratorEditor>("shape", generator.get());
    host.SetClientControl(&editor);
    host.ShowModeless(nullptr);
    editor.OpenAdvanced();
    windows.GetSystem().ProcessMessages();
    YControl& advanced = *editor.GetAdvanced();

    const auto& body = dynamic_cast<const YScroller&>(Find(advanced, "Body"));
    ExpectAllInReach(advanced, body, &Find(advanced, "okbutton"));
    const YControl& phase = Find(advanced, "8phase");
    ASSERT_TRUE(ScrollIntoView(phase, body));
    Click(phase);
    EXPECT_GT(generator->operations.harmonicPhase.back(), 0.2) << "the lowest tracker takes the click";
    // The editor's windows read the generator as they go.
    delete &editor;
}
} // namespace
