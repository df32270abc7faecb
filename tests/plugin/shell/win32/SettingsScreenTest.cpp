#include "data/module/YModule.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/controls/scrolling/YScroller.h"
#include "gui/window/system/YWindowSystem.h"
#include "gui/window/system/YWindows.h"
#include "plugin/shell/settings/SettingsWindow.h"
#include "products/equalizer/TolvanetTraits.h"
#include "products/flanger/SperrowTraits.h"
#include "products/limiter/SebboltTraits.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/ProductRig.h"

#include <windows.h>

namespace
{
using SettingsWindow = YQuillfernAudioEffectPlugin::SettingsWindow;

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

YRect ScreenRectOf(const YControl& control)
{
    return YRect::FromSize(control.GetScreenOrigin(), control.GetCurrentSize());
}

/// A product's settings window as the system shows it, in the real look at a scale, on the screen there is. At 200 %
/// each is taller than a screen of 1,200 lines. Each test has a window system of its own: one that has just hidden a
/// window lets no click through for a moment.
class SettingsOnTheScreen : public testing::TestWithParam<std::tuple<int, const YProductTraits*>>
{
protected:
    SettingsOnTheScreen() : windows(module, MakeStandardStyle(std::get<0>(GetParam()) / 100.0))
    {
        RegisterResourceBlob(GetLibraryResources());
        module.LoadGlobalResources();
    }

    ~SettingsOnTheScreen() override { RegisterResourceBlob({}); }

    HWND HandleOf(const YControl& window) const
    {
        return static_cast<HWND>(windows.GetSystem().GetNativeHandle(window));
    }

    /// Turns the wheel over the panels, as the system hands it on, until the control lies wholly in view.
    bool ScrollIntoView(const YControl& control, const YControl& panels)
    {
        const auto inView = [&] { return ScreenRectOf(panels).Contains(ScreenRectOf(control)); };
        for (int notch = 0; notch < 100 && !inView(); ++notch)
        {
            const YRect view = ScreenRectOf(panels);
            const int delta = ScreenRectOf(control).top < view.top ? WHEEL_DELTA : -WHEEL_DELTA;
            // The system hands the wheel to the window under the pointer.
            const YPoint middle{(view.left + view.right) / 2, (view.top + view.bottom) / 2};
            SetCursorPos(middle.x, middle.y);
            SendMessageW(HandleOf(control.GetWindow()), WM_MOUSEWHEEL, MAKEWPARAM(0, delta),
                         MAKELPARAM(middle.x, middle.y));
            windows.GetSystem().ProcessMessages();
        }
        return inView();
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
    const YRect area = windows.GetSystem().GetWorkArea();
    ProductRig rig(*std::get<1>(GetParam()));
    SettingsWindow settings(*rig);
    settings.ShowModeless(nullptr);
    windows.GetSystem().ProcessMessages();

    RECT rect{};
    ASSERT_TRUE(GetWindowRect(HandleOf(settings), &rect));
    EXPECT_GE(rect.top, area.top);
    EXPECT_LE(rect.bottom - 1, area.bottom);
    EXPECT_GE(rect.left, area.left);
    EXPECT_LE(rect.right - 1, area.right);

    const YControl& panels = Find(settings, "Panels");
    const bool scrolls = static_cast<const YScroller&>(panels).GetVerticalBar().visible;
    EXPECT_EQ(scrolls, rect.bottom - rect.top == area.GetHeight()) << "a window that scrolls is as high as the area";
    std::vector<const YControl*> controls;
    for (const char* panel : {"general", "Channel", "Modulator"})
    {
        for (const YControl* child : Find(settings, panel).GetChildren())
        {
            if (dynamic_cast<const YCheckBox*>(child) != nullptr || dynamic_cast<const YButton*>(child) != nullptr)
                controls.push_back(child);
        }
    }
    for (const YControl* control : controls)
    {
        EXPECT_TRUE(ScrollIntoView(*control, panels)) << control->GetQualifiedName().ToUtf8();
        EXPECT_TRUE(area.Contains(ScreenRectOf(*control))) << control->GetQualifiedName().ToUtf8();
    }
    Click(*controls.back());
    EXPECT_EQ(rig->GetMaxLFOBlockSize(), 1) << "the last box takes the click";
}
} // namespace
