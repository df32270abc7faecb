#include "core/threads/SystemThread.h"
#include "core/threads/YPublished.h"
#include "data/module/YModule.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/meters/MeterStrip.h"
#include "gui/meters/PeakMeters.h"
#include "gui/window/control/YWindow.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/system/YWindows.h"
#include "support/gui/window/FixedStyle.h"
#include "support/gui/window/RealWindowInput.h"

#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <windows.h>

namespace
{
/// Two stereo meters of an eight-channel plug-in in a real window inside a host's, fed by the system's own input
/// queue: what a user's clicks do to them.
class RealWindowMetersTest : public testing::Test
{
protected:
    RealWindowMetersTest()
    {
        windows.emplace(module, std::make_unique<FixedStyle>());
        window.emplace("editor", nullptr, "Editor", YSize{200, 300});
        window->autoSaveState = window->autoDetectMinimalSize = false;
        auto& row = window->AddLayout<YLayoutHorizontal>();
        for (std::size_t index = 0; index < meters.size(); ++index)
        {
            meters[index] = &window->AddChild<YPeakMeter::PeakMeter>(index == 0 ? "In" : "Out", kStereoMeters);
            row.Add(*meters[index]);
            strip.Add(*meters[index], levels[index]);
        }
        strip.SetChannels(8, 48000.0);

        window->SetParentWindow(host);
        window->ShowWindow();
        SetForegroundWindow(host);
        windows->GetSystem().ProcessMessages();
    }

    ~RealWindowMetersTest() override
    {
        window.reset();
        windows.reset();
        DestroyWindow(host);
    }

    /// Runs a message loop like a host's, which idles the editor now and then.
    static bool PumpUntil(const std::function<bool()>& isDone)
    {
        return PumpHostLoopUntil(isDone, [] { YEventProcessor::Global().ProcessEvents(); });
    }

    void SendMouse(const YControl& control, DWORD buttons) const
    {
        const YPoint middle{control.size.width / 2, control.size.height / 2};
        const YPoint target = windows->GetSystem().GetRect(*window).GetTopLeft() + control.positionInWindow + middle;
        INPUT input = MouseInputAt(target.x, target.y, buttons);
        ASSERT_EQ(SendInput(1, &input, sizeof(INPUT)), 1u);
    }

    void SendClick(const YControl& control, bool right = false) const
    {
        SendMouse(control, 0);
        SendMouse(control, right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
        SendMouse(control, right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
    }

    /// What the audio thread publishes, and the editor's next idle.
    void Play(float level)
    {
        for (YPublishedPeaks<8>& published : levels)
        {
            for (std::size_t channel = 0; channel < published.size(); ++channel)
                published.Raise(channel, level);
        }
        now += 50;
        strip.Update();
    }

    const HWND host = CreateWindowExW(0, L"STATIC", L"Host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 300, 200, 220,
                                      320, nullptr, nullptr, nullptr, nullptr);
    YModule module;
    std::optional<YWindows> windows;
    std::optional<YWindow> window;
    /// Of the input and the output, each taken by its own meter.
    std::array<YPublishedPeaks<8>, 2> levels;
    std::uint32_t now = 0;
    MeterStrip strip{[this] { return now; }};
    std::array<YPeakMeter::PeakMeter*, 2> meters{};
};

TEST_F(RealWindowMetersTest, ClicksResetThePeaksAndTheMenuPicksTheChannels)
{
    Play(0.5f);
    ASSERT_EQ(meters[0]->GetOverallPeak(), 0.5);
    ASSERT_EQ(meters[1]->GetOverallPeak(), 0.5);

    // With Ctrl only the clicked meter forgets its peak, though Ctrl is up again before the loop handles the click,
    // as it may be when a busy host comes to it.
    SendKeyInput(VK_CONTROL, true);
    SendClick(*meters[1]->GetReadOut());
    SendKeyInput(VK_CONTROL, false);
    ASSERT_TRUE(PumpUntil([&] { return meters[1]->GetOverallPeak() == 0.0; }));
    EXPECT_EQ(meters[0]->GetOverallPeak(), 0.5);

    // Without it the whole strip does.
    SendClick(*meters[1]->GetReadOut());
    ASSERT_TRUE(PumpUntil([&] { return meters[0]->GetOverallPeak() == 0.0; }));

    // The channel menu of a bar offers seven windows of two channels; the last is channels 7 and 8.
    SendClick(meters[0]->GetChannelBar(0), true);
    ASSERT_TRUE(PumpUntil([&] {
        const YMenu* const menu = meters[0]->GetContextMenu();
        return menu != nullptr && menu->IsNativeWindowVisible();
    }));
    EXPECT_EQ(meters[0]->GetContextMenu()->GetCount(), 7);
    SendKeyPress(VK_END);
    SendKeyPress(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return strip.GetFirstChannel() == 6; }));
}
} // namespace
