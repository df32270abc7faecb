// The wave shaper's shape editor in its real editor: the points that the mouse moves there make the transfer curve
// that is heard, and reach the host.

#include "host/hosting/EditorWindow.h"
#include "host/hosting/PluginLibrary.h"
#include "plugin/hosts/win32/BuiltLibraries.h"
#include "plugin/hosts/win32/HostedParameters.h"
#include "plugin/hosts/win32/ScriptedInput.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <windows.h>

using host::EditorWindow;
using host::Format;
using scripted::RunUntil;

namespace
{
// Where the shape editor's drawing area lies in the editor at the standard scale: its corners at silence and 0 dB.
constexpr POINT kOrigin{57, 407};
constexpr POINT kTop{550, 134};

/// The pixel of a point of the curve, both coordinates 0..1.
POINT PixelOf(double x, double y)
{
    return {kOrigin.x + static_cast<LONG>(std::lround(x * (kTop.x - kOrigin.x))),
            kOrigin.y + static_cast<LONG>(std::lround(y * (kTop.y - kOrigin.y)))};
}

void Send(HWND window, UINT message, WPARAM held, POINT point)
{
    SendMessageW(window, message, held, MAKELPARAM(point.x, point.y));
}

void DragFromTo(HWND window, POINT from, POINT to)
{
    Send(window, WM_MOUSEMOVE, 0, from);
    Send(window, WM_LBUTTONDOWN, MK_LBUTTON, from);
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step)
    {
        const POINT between{from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps};
        Send(window, WM_MOUSEMOVE, MK_LBUTTON, between);
    }
    Send(window, WM_LBUTTONUP, 0, to);
}

void DoubleClickAt(HWND window, POINT point)
{
    Send(window, WM_MOUSEMOVE, 0, point);
    Send(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    Send(window, WM_LBUTTONUP, 0, point);
    Send(window, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    Send(window, WM_LBUTTONUP, 0, point);
}

class ShapeEditor : public testing::TestWithParam<Format>
{
protected:
    /// The peak of a 1 kHz tone through the shaper, past the first blocks.
    double PeakOf(double amplitude)
    {
        constexpr int kFrames = 8192;
        std::vector<float> tone(kFrames);
        for (int i = 0; i < kFrames; ++i)
            tone[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * 1000.0 * i / 44100.0));
        const std::vector<float> left = Render(*plugin, {tone, tone}, kFrames)[0];
        return std::abs(*std::ranges::max_element(left.begin() + kFrames / 2, left.end(), {},
                                                  [](float sample) { return std::abs(sample); }));
    }

    host::PluginLibrary library{GetLibraryPath("Ondrevel")};
    std::unique_ptr<host::HostedPlugin> plugin = library.Create(GetParam());
};

INSTANTIATE_TEST_SUITE_P(, ShapeEditor, testing::Values(Format::Vst2, Format::Vst3));

TEST_P(ShapeEditor, ThePointsThatTheMouseMovesMakeTheCurveThatIsHeard)
{
    plugin->Start(44100);
    plugin->SetParameter(plugin->FindParameter("Dry/wet"), 1.0);
    EXPECT_NEAR(PeakOf(0.8), 0.8, 1e-4) << "a straight line at first";

    EditorWindow window(*plugin);
    ASSERT_TRUE(Settle(window)) << "the editor never showed";
    const auto editor = static_cast<HWND>(window.GetEditorHandle());
    const int endY = FindParameterByFullName(library, "Shape - Point 2 Y");
    const auto endIsAt = [&](double y) { return [&, y] { return std::abs(plugin->GetParameter(endY) - y) < 0.004; }; };

    // The end point at 0 dB down to half: every level is halved.
    DragFromTo(editor, PixelOf(1.0, 1.0), PixelOf(1.0, 0.5));
    EXPECT_TRUE(RunUntil(window, endIsAt(0.5))) << "the host hears of the point: " << plugin->GetParameter(endY);
    EXPECT_NEAR(PeakOf(0.8), 0.4, 0.004);

    // A point inserted at 30 % and raised to 80 %: below it every level is made louder by 8 / 3.
    DoubleClickAt(editor, PixelOf(0.3, 0.15));
    DragFromTo(editor, PixelOf(0.3, 0.15), PixelOf(0.3, 0.8));
    EXPECT_TRUE(RunUntil(window, endIsAt(0.8))) << "the new point is the second one: " << plugin->GetParameter(endY);
    EXPECT_NEAR(PeakOf(0.3), 0.8, 0.01);
    EXPECT_NEAR(PeakOf(0.15), 0.4, 0.01);
}
} // namespace
