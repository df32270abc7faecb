// The style window of Settings -> Style in real windows, left by the user or by a host that takes the activation.

#include "data/files/YFile.h"
#include "data/xml/YXMLItem.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/styles/StandardStyle.h"
#include "gui/styles/YBaseStyle.h"
#include "gui/window/system/YWindowSystem.h"
#include "gui/window/system/YWindows.h"
#include "plugin/shell/editor/YEditorFrame.h"
#include "products/oscillator/BrindossTraits.h"
#include "support/gui/styles/StyledTest.h"
#include "support/gui/window/RealWindowInput.h"
#include "support/plugin/shell/ProductEditorRig.h"

#include <functional>
#include <optional>
#include <vector>

#include <windows.h>

namespace
{
const YControl& Find(const YControl& root, const YString& name)
{
    std::vector<const YControl*> found;
    CollectShown(root, found, [&name](const YControl& control) { return control.name == name; });
    if (found.empty())
        throw std::runtime_error("no control " + name.ToUtf8());
    return *found.front();
}

/// A product's editor, shown on the screen as a host shows it, whose style window opens from its main menu.
class StyleWindowOnTheScreen : public testing::Test
{
protected:
    ~StyleWindowOnTheScreen() override
    {
        rig->DestroyEditor();
        RegisterResourceBlob({});
    }

    HWND HandleOf(const YControl& window) const
    {
        return static_cast<HWND>(windows.GetSystem().GetNativeHandle(window));
    }

    double Scale() const { return dynamic_cast<YBaseStyle&>(windows.GetDefaultStyle()).GetTables().resizeX; }

    /// Whether a click would reach its window: for a moment after a window has hidden, none does.
    bool TakesClicks() { return !windows.GetSystem().IsClickGuardActive(); }

    /// Handles messages until the windows take clicks again.
    void AwaitClicks()
    {
        while (!TakesClicks())
            windows.GetSystem().ProcessMessages();
    }

    /// A click at a point of a control, local to it, as the system hands it to the control's window.
    void Click(const YControl& control, std::optional<YPoint> local = {})
    {
        const YRect rect = ScreenRectOf(control);
        const YPoint at = rect.GetTopLeft() + local.value_or(YPoint{rect.GetWidth() / 2, rect.GetHeight() / 2});
        POINT point{at.x, at.y};
        const HWND handle = HandleOf(control.GetWindow());
        ScreenToClient(handle, &point);
        SendMessageW(handle, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
        SendMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        SendMessageW(handle, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }

    /// The shown window of that name, or null.
    YControl* ShownWindow(const YString& name) const
    {
        for (YControl* window : windows.GetWindowList())
        {
            if (window->name == name && window->IsShowing())
                return window;
        }
        return nullptr;
    }

    YControl* StyleWindow() const { return ShownWindow("YBaseStyleConfiguration"); }

    /// Chooses Settings -> Style in the editor's caption, with the script working in the window meanwhile.
    void EditStyle(const ModalScript& script)
    {
        std::vector<const YControl*> buttons;
        CollectShown(editor, buttons, [](const YControl& control) {
            const auto* const button = dynamic_cast<const YButton*>(&control);
            return button != nullptr && button->GetContent().GetText() == "Settings";
        });
        ASSERT_FALSE(buttons.empty());
        AwaitClicks();
        Click(*buttons.front());
        windows.GetSystem().ProcessMessages();
        auto* const menu = dynamic_cast<YMenu*>(ShownWindow("MixerModeMenu"));
        ASSERT_NE(menu, nullptr);
        AwaitClicks();
        constexpr int kStyleItem = 2; // after "Settings" and "MIDI settings"
        Click(*menu, menu->GetItemRect(kStyleItem).GetTopLeft() + YPoint{3, 1});
        windows.GetSystem().ProcessMessages();
        EXPECT_TRUE(script.IsDone());
        EXPECT_EQ(StyleWindow(), nullptr);
    }

    /// Drags the X scale of the style window a third of its width to the right.
    bool DragScale()
    {
        YControl* const window = StyleWindow();
        if (window == nullptr || !TakesClicks())
            return false;
        const YControl& tracker = Find(*window, "resizex");
        const YRect rect = ScreenRectOf(tracker);
        POINT from{rect.left + rect.GetWidth() / 3, (rect.top + rect.bottom) / 2};
        const HWND handle = HandleOf(*window);
        ScreenToClient(handle, &from);
        const LPARAM start = MAKELPARAM(from.x, from.y);
        const LPARAM end = MAKELPARAM(from.x + rect.GetWidth() / 3, from.y);
        SendMessageW(handle, WM_MOUSEMOVE, 0, start);
        SendMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, start);
        SendMessageW(handle, WM_MOUSEMOVE, MK_LBUTTON, end);
        SendMessageW(handle, WM_LBUTTONUP, 0, end);
        return true;
    }

    YModule module;
    YWindows windows{module, MakeStandardStyle()};
    const bool resourcesLoaded = [this] {
        // As the libraries have it: a window in modal use ends when it loses the activation.
        module.GetDocumentation().enabled = true;
        RegisterResourceBlob(GetLibraryResources());
        module.LoadGlobalResources();
        InstallLists(windows.popups);
        InstallDialogs(windows.popups);
        InstallEditors(windows.popups);
        // As the library configures its style when it starts.
        auto& style = dynamic_cast<YBaseStyle&>(windows.GetDefaultStyle());
        style.LoadConfiguration(LoadStyleConfiguration(module));
        style.ApplyDefinition();
        return true;
    }();
    ProductRig rig{kBrindossTraits};
    YControl& editor = [this]() -> YControl& {
        YControl& opened = rig.OpenEditor();
        opened.ShowModeless(nullptr);
        windows.GetSystem().ProcessMessages();
        return opened;
    }();
    const YString styleFile = GetStyleConfigurationPath(module);
};

TEST_F(StyleWindowOnTheScreen, AClickIntoTheEditorCancelsTheScaleThatWasDragged)
{
    double dragged = 0.0;
    const ModalScript script({
        [&] { return DragScale(); },
        [&] {
            dragged = Scale();
            // A click into the editor, as the system hands it on: the editor takes the activation from the style
            // window, then gets the button. Posted rather than sent through the input queue, whose delivery would
            // come at no known time, perhaps into a later window.
            const HWND handle = HandleOf(editor);
            const LPARAM corner = MAKELPARAM(2, 2);
            SetActiveWindow(handle);
            PostMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, corner);
            PostMessageW(handle, WM_LBUTTONUP, 0, corner);
            return true;
        },
    });
    EditStyle(script);
    EXPECT_GT(dragged, 1.1) << "the drag moved the scale";
    EXPECT_DOUBLE_EQ(Scale(), 1.0);
    EXPECT_FALSE(YFile::Exists(styleFile)) << "nothing was kept";
}

TEST_F(StyleWindowOnTheScreen, AHostThatActivatesItsFrameOnEachResizeLeavesTheWindowOpenUntilOk)
{
    // The editor is the frame here: a host that activates its frame whenever it resizes it.
    int resizes = 0;
    rig.host.onEditorSize = [&](YEditorSize) {
        ++resizes;
        SetActiveWindow(HandleOf(editor));
    };
    bool openAfterTheStep = false;
    double dragged = 0.0;
    const ModalScript script({
        [&] { return DragScale(); },
        [&] {
            if (!TakesClicks())
                return false;
            openAfterTheStep = StyleWindow() != nullptr;
            dragged = Scale();
            Click(Find(*StyleWindow(), "ok"));
            return true;
        },
    });
    EditStyle(script);
    EXPECT_GT(resizes, 0);
    EXPECT_TRUE(openAfterTheStep);
    EXPECT_GT(dragged, 1.1);
    EXPECT_DOUBLE_EQ(Scale(), dragged);
    YXMLItem saved;
    saved.LoadFromFile(styleFile, YXMLCutShort::Refuse, xml_limits::kConfiguration);
    EXPECT_DOUBLE_EQ(saved.GetAttributeDouble("ResizeX"), dragged);
}
} // namespace
