// The signal generator editor in the oscillator's real editor: what the user chooses there is heard and reaches
// the host.

#include "host/hosting/EditorWindow.h"
#include "host/hosting/PluginLibrary.h"
#include "plugin/hosts/win32/BuiltLibraries.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <windows.h>

using namespace std::chrono_literals;
using host::EditorWindow;
using host::Format;

namespace
{
// Where the editor shows at the standard scale: the shape's viewer, and the row "Rectangle" of its menu.
constexpr POINT kViewer{270, 600};
constexpr POINT kRectangleRow{350, 202};

template <typename Condition>
bool RunUntil(EditorWindow& window, Condition isMet, std::chrono::milliseconds bound = 10s)
{
    for (auto waited = 0ms; waited < bound && !isMet(); waited += 10ms)
        window.Run(10ms);
    return isMet();
}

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

HWND FindNewWindow(const std::set<HWND>& before)
{
    std::set<HWND> added;
    std::ranges::set_difference(GetShownWindows(), before, std::inserter(added, added.end()));
    return added.size() == 1 ? *added.begin() : nullptr;
}

void ClickAt(HWND window, POINT point, UINT down, UINT up, WPARAM held)
{
    const LPARAM at = MAKELPARAM(point.x, point.y);
    SendMessageW(window, WM_MOUSEMOVE, 0, at);
    SendMessageW(window, down, held, at);
    SendMessageW(window, up, 0, at);
}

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
    window.Run(100ms);
    const auto editor = static_cast<HWND>(window.GetEditorHandle());
    const std::set<HWND> before = GetShownWindows();
    ClickAt(editor, kViewer, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON);
    HWND menu = nullptr;
    ASSERT_TRUE(RunUntil(window, [&] { return (menu = FindNewWindow(before)) != nullptr; }));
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
    const std::vector<float> expected = RenderTone(*reference);
    const std::vector<float> heard = RenderTone();
    EXPECT_GT(ShareNearPeak(heard), 0.45);
    double largestDifference = 0.0;
    for (std::size_t i = 0; i < heard.size(); ++i)
        largestDifference = std::max(largestDifference, std::abs(static_cast<double>(heard[i]) - expected[i]));
    EXPECT_LT(largestDifference, 1e-5);
}
} // namespace
