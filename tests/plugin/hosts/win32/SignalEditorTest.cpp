// The signal generator editor in the oscillator's real editor: what the user chooses there is heard and reaches
// the host.

#include "host/hosting/EditorWindow.h"
#include "host/hosting/PluginLibrary.h"
#include "plugin/hosts/win32/BuiltLibraries.h"
#include "plugin/hosts/win32/ScriptedInput.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <vector>
#include <windows.h>

using host::EditorWindow;
using host::Format;
using namespace scripted;

namespace
{
// Where the editor shows at the standard scale: the shape's viewer, and the row "Rectangle" of its menu.
constexpr POINT kViewer{270, 600};
constexpr POINT kRectangleRow{350, 163};

// The "Edit" buttons of the rows "Custom shape" and "Step sequencer".
constexpr POINT kEditWave{465, 506};
constexpr POINT kEditSteps{465, 532};

// In the window "Edit signal shape": the graph's drawing area, and "Ok".
constexpr RECT kWaveArea{60, 38, 299, 211};
constexpr POINT kWaveOk{88, 274};

// In the window "Edit step sequence": the bars' drawing area, and "Ok".
constexpr RECT kStepArea{248, 90, 521, 451};
constexpr POINT kStepsOk{136, 488};

/// A zigzag across `area`, from its left to its right, `teeth` times up and down.
std::vector<POINT> Zigzag(RECT area, int teeth)
{
    std::vector<POINT> points;
    const int steps = teeth * 2;
    for (int step = 0; step <= steps; ++step)
    {
        const LONG x = area.left + 2 + (area.right - area.left - 4) * step / steps;
        const LONG y = step % 2 == 0 ? area.top + 10 : area.bottom - 10;
        // Short moves, as a hand makes them.
        const POINT from = points.empty() ? POINT{x, y} : points.back();
        for (int part = 1; part <= 8; ++part)
            points.push_back({from.x + (x - from.x) * part / 8, from.y + (y - from.y) * part / 8});
    }
    return points;
}

/// Tones to render after a change of shape before the new wave is heard alone: a new wave is crossfaded in over a
/// second.
constexpr int kRendersPastAJoin = 4;

/// The share of the samples that lie above 90 % of the peak: 29 % for a sine, nearly all for a rectangle.
double ShareNearPeak(const std::vector<float>& samples)
{
    const auto magnitude = [](float sample) { return std::abs(sample); };
    const float peak = std::ranges::max(samples, {}, magnitude);
    const auto loud =
        std::ranges::count_if(samples, [&](float sample) { return magnitude(sample) > 0.9f * std::abs(peak); });
    return static_cast<double>(loud) / static_cast<double>(samples.size());
}

class SignalEditor : public testing::TestWithParam<Format>
{
protected:
    std::vector<float> RenderTone() { return RenderTone(*plugin); }

    static std::vector<float> RenderTone(host::HostedPlugin& plugin)
    {
        constexpr int kFrames = 16384;
        const std::vector<float> silence(kFrames, 0.0f);
        std::vector<float> left = Render(plugin, {silence, silence}, kFrames)[0];
        left.erase(left.begin(), left.begin() + kFrames / 2); // past the declicking
        return left;
    }

    /// Starts the oscillator with the shape whose switch is the parameter of that name on; the tone it plays so.
    std::vector<float> StartWithShape(const char* shapeSwitch)
    {
        plugin->Start(44100);
        plugin->SetParameter(plugin->FindParameter(shapeSwitch), 1.0);
        return RenderTone();
    }

    /// The tone of a new instance with the state of `plugin`, whose editor has changed it.
    std::vector<float> RenderWithState()
    {
        const std::unique_ptr<host::HostedPlugin> copy = library.Create(GetParam());
        copy->Start(44100);
        EXPECT_TRUE(copy->SetState(plugin->GetState()));
        return RenderTone(*copy);
    }

    /// The edited wave differs from `before` once it has taken over, and an instance with the state plays it too.
    void ExpectHeardAndStored(const std::vector<float>& before);

    host::PluginLibrary library{GetLibraryPath("Brindoss")};
    std::unique_ptr<host::HostedPlugin> plugin = library.Create(GetParam());
    const int shape = plugin->FindParameter("Shape - Shape");
};

INSTANTIATE_TEST_SUITE_P(, SignalEditor, testing::Values(Format::Vst2, Format::Vst3));

TEST_P(SignalEditor, ABasicShapeChosenInTheViewerIsHeardAndReachesTheHost)
{
    plugin->Start(44100);
    EXPECT_NEAR(ShareNearPeak(RenderTone()), 0.29, 0.02);

    EditorWindow window(*plugin);
    ASSERT_TRUE(Settle(window)) << "the editor never showed";
    const auto editor = static_cast<HWND>(window.GetEditorHandle());
    const HWND menu = ClickToOpen(window, editor, kViewer, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON);
    ASSERT_NE(menu, nullptr);
    ClickAt(menu, kRectangleRow, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);

    const auto& edits = plugin->notifications.edits;
    const auto isShape = [&](const auto& edit) { return edit.parameter == shape; };
    ASSERT_TRUE(RunUntil(window, [&] { return std::ranges::any_of(edits, isShape); }));
    EXPECT_NEAR(std::ranges::find_if(edits, isShape)->value, 11.0 / 15.0, 1e-6);
    EXPECT_NEAR(plugin->GetParameter(shape), 11.0 / 15.0, 1e-6);
    // The same sound as when the host sets the shape.
    const std::unique_ptr<host::HostedPlugin> reference = library.Create(GetParam());
    reference->Start(44100);
    RenderTone(*reference);
    reference->SetParameter(shape, 11.0 / 15.0);
    for (int join = 0; join < kRendersPastAJoin; ++join)
    {
        RenderTone(*reference);
        RenderTone();
    }
    const std::vector<float> expected = RenderTone(*reference);
    const std::vector<float> heard = RenderTone();
    EXPECT_GT(ShareNearPeak(heard), 0.45);
    double largestDifference = 0.0;
    for (std::size_t i = 0; i < heard.size(); ++i)
        largestDifference = std::max(largestDifference, std::abs(static_cast<double>(heard[i]) - expected[i]));
    EXPECT_LT(largestDifference, 1e-5);
}

/// The peak over the root mean square: a measure of the wave's shape that does not depend on where its cycle starts.
double Crest(const std::vector<float>& samples)
{
    double sum = 0.0;
    float peak = 0.0f;
    for (const float sample : samples)
    {
        sum += double{sample} * sample;
        peak = std::max(peak, std::abs(sample));
    }
    return peak / std::sqrt(sum / static_cast<double>(samples.size()));
}

void SignalEditor::ExpectHeardAndStored(const std::vector<float>& before)
{
    for (int join = 0; join < kRendersPastAJoin; ++join)
        RenderTone();
    const std::vector<float> heard = RenderTone();
    const std::vector<float> stored = RenderWithState();
    EXPECT_GT(std::abs(Crest(heard) - Crest(before)), 0.05) << Crest(heard) << " " << Crest(before);
    EXPECT_NEAR(Crest(heard), Crest(stored), 0.01);
}

TEST_P(SignalEditor, AWaveDrawnBehindTheCustomShapesEditButtonIsHeard)
{
    const std::vector<float> before = StartWithShape("Shape - Custom morph");

    EditorWindow window(*plugin);
    ASSERT_TRUE(Settle(window)) << "the editor never showed";
    const auto editor = static_cast<HWND>(window.GetEditorHandle());
    // The window is modal: the timer draws in it and closes it from inside its loop.
    const OnNewWindow draw([](HWND shapeWindow) {
        const std::vector<POINT> zigzag = Zigzag(kWaveArea, 3);
        DragThrough(shapeWindow, zigzag, MK_CONTROL);
        ClickAt(shapeWindow, kWaveOk, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
        return true;
    });
    ClickAt(window, editor, kEditWave);
    ASSERT_TRUE(RunUntil(window, [&] { return draw.HasActed(); }));
    ASSERT_TRUE(RunUntil(window, [] { return FindShownWindow(L"Edit signal shape") == nullptr; }))
        << "the shape's window stays open";

    // Three teeth of a saw in place of the sine.
    ExpectHeardAndStored(before);
}

TEST_P(SignalEditor, StepsDrawnBehindTheStepSequencersEditButtonAreHeardAndReachTheHost)
{
    const std::vector<float> before = StartWithShape("Shape - Step sequencer");

    EditorWindow window(*plugin);
    ASSERT_TRUE(Settle(window)) << "the editor never showed";
    const auto editor = static_cast<HWND>(window.GetEditorHandle());
    const HWND steps = ClickToOpen(window, editor, kEditSteps);
    ASSERT_NE(steps, nullptr);
    plugin->notifications.edits.clear();
    DragThrough(steps, Zigzag(kStepArea, 8), MK_CONTROL);
    ClickAt(steps, kStepsOk, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);

    // Each step's change reaches the host through an event that the editor posts to itself.
    const auto isStep = [&](const auto& edit) {
        return plugin->GetParameterName(edit.parameter).find("Step") != std::string::npos;
    };
    EXPECT_TRUE(RunUntil(window, [&] { return std::ranges::any_of(plugin->notifications.edits, isStep); }))
        << "the host never hears of the steps";
    EXPECT_TRUE(RunUntil(window, [&] { return !IsWindowVisible(steps); })) << "Ok leaves the steps' window open";
    ExpectHeardAndStored(before);
}

TEST_P(SignalEditor, LetsTheHostCloseThePluginWhileTheShapesWindowWaits)
{
    static_cast<void>(StartWithShape("Shape - Custom morph"));
    auto window = std::make_unique<EditorWindow>(*plugin);
    ASSERT_TRUE(Settle(*window)) << "the editor never showed";
    const auto editor = static_cast<HWND>(window->GetEditorHandle());
    EXPECT_TRUE(CloseThePluginWhileItWaits(L"Edit signal shape", window, plugin, [&] { ClickAt(editor, kEditWave); }));
}
} // namespace
