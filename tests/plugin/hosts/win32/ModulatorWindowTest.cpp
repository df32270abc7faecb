// The first modulator's window in the oscillator's real editor, at the standard scale and in the editor mode the
// product starts in (knobs): the follower's advanced settings show their side-chain equalizer's bands as off until
// its switch is on.

#include "gui/graphics/bitmaps/YBitmap.h"
#include "host/hosting/EditorWindow.h"
#include "host/hosting/PluginLibrary.h"
#include "plugin/hosts/win32/BuiltLibraries.h"
#include "plugin/hosts/win32/ScriptedInput.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <windows.h>

using namespace std::chrono_literals;
using namespace scripted;
using host::EditorWindow;
using host::Format;

namespace
{
// In the editor: the first modulator's button. In its window: the tab "Follower", and on its page the button
// "Advanced detector settings".
constexpr POINT kModulatorButton{150, 42};
constexpr POINT kFollowerTab{150, 41};
constexpr POINT kAdvancedButton{271, 240};

// In the window "Advanced settings": the side-chain equalizer's switch, and the middles of its fourth band's point,
// the one band that is on, and of the third's.
constexpr POINT kSideChainSwitch{1024, 42};
constexpr POINT kFourthBand{924, 264};
constexpr POINT kThirdBand{893, 264};

/// How much brighter than the graph's background the brightest pixel near a band's middle is, 0..255.
int Prominence(const YBitmap& picture, POINT middle)
{
    const auto brightness = [&](int x, int y) {
        const YColor pixel = picture.GetColorAt(x, y);
        return std::max({int{pixel.red}, int{pixel.green}, int{pixel.blue}});
    };
    constexpr int kReach = 6;  ///< pixels around the middle, within the point's circle
    constexpr int kAbove = 20; ///< where the background shows, clear of the point and the curve
    int brightest = 0;
    for (int y = middle.y - kReach; y <= middle.y + kReach; ++y)
    {
        for (int x = middle.x - kReach; x <= middle.x + kReach; ++x)
        {
            if (y != middle.y) // the line of the response runs through the middle
                brightest = std::max(brightest, brightness(x, y));
        }
    }
    return brightest - brightness(middle.x, middle.y - kAbove);
}

class ModulatorWindow : public testing::TestWithParam<Format>
{
protected:
    host::PluginLibrary library{GetLibraryPath("Brindoss")};
    std::unique_ptr<host::HostedPlugin> plugin = library.Create(GetParam());
};

INSTANTIATE_TEST_SUITE_P(, ModulatorWindow, testing::Values(Format::Vst2, Format::Vst3));

TEST_P(ModulatorWindow, TheSideChainEqualizerShowsItsBandsOffUntilItsSwitchIsOn)
{
    plugin->Start(44100);
    EditorWindow window(*plugin);
    ASSERT_TRUE(Settle(window)) << "the editor opened";
    const HWND modulator = ClickToOpen(window, static_cast<HWND>(window.GetEditorHandle()), kModulatorButton);
    ASSERT_NE(modulator, nullptr);
    ClickAt(modulator, kFollowerTab);
    ASSERT_TRUE(Settle(window)) << "the follower's page showed";
    const HWND settings = ClickToOpen(window, modulator, kAdvancedButton);
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(Settle(window)) << "the advanced settings were painted";

    // Switched off, the band that is on shows as faintly as those that are off.
    const YBitmap off = host::CaptureWindow(settings);
    EXPECT_LE(Prominence(off, kFourthBand), Prominence(off, kThirdBand) + 10);

    // The graph may repaint from the thread that gathers repaints, a moment after the switch: the picture is waited
    // for.
    ClickAt(settings, kSideChainSwitch);
    EXPECT_TRUE(RunUntil(window, [&] {
        const YBitmap on = host::CaptureWindow(settings);
        return Prominence(on, kFourthBand) > Prominence(on, kThirdBand) + 60;
    })) << "the band that is on came to show brightly";
}
} // namespace
