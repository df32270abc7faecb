// F1 over the graphs of every product's editor in real windows, with the pointer where a user holds it.

#include "EveryProduct.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/dialogs/help/ShowControlHelp.h"
#include "gui/editors/InstallEditors.h"
#include "gui/editors/signal/YSignalGeneratorViewer.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/lists/InstallLists.h"
#include "gui/window/system/YWindowSystem.h"
#include "gui/window/system/YWindows.h"
#include "support/gui/styles/StyledTest.h"
#include "support/gui/window/RealWindowInput.h"
#include "support/plugin/shell/ProductRig.h"

#include <set>
#include <string>

#include <windows.h>

namespace
{
/// A control that draws a graph: a graph editor, or the wave of a signal generator's editor.
bool IsGraph(const YControl& control)
{
    return dynamic_cast<const YGraphEditor*>(&control) != nullptr ||
           dynamic_cast<const YSignalGeneratorViewer*>(&control) != nullptr;
}

class HelpOnTheScreen : public testing::Test
{
protected:
    ~HelpOnTheScreen() override { RegisterResourceBlob({}); }

    HWND HandleOf(const YControl& window) const
    {
        return static_cast<HWND>(windows.GetSystem().GetNativeHandle(window));
    }

    /// The shown help window, or null.
    YControl* HelpWindow() const
    {
        for (YControl* window : windows.GetWindowList())
        {
            if (window->name == "help" && window->IsShowing())
                return window;
        }
        return nullptr;
    }

    /// Moves the window so that the middle of the control lies under the pointer, presses F1 in the window that has
    /// the keyboard, and returns the help that then shows in a window, which is closed again; empty if none shows.
    /// The pointer stays where it is: the system may hand on a move of the pointer late, after a later one.
    std::string PressF1Over(const YControl& control)
    {
        // A move that the system hands on late may yet have taken the pointer away.
        PlacePointer();
        const YControl& window = control.GetWindow();
        const YPoint offset = control.GetScreenOrigin() - window.GetScreenOrigin();
        const YSize size = control.GetCurrentSize();
        SetWindowPos(HandleOf(window), nullptr, pointer_.x - offset.x - size.width / 2,
                     pointer_.y - offset.y - size.height / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        windows.GetSystem().ProcessMessages();
        if (GetAncestor(WindowFromPoint(pointer_), GA_ROOT) != HandleOf(window))
        {
            ADD_FAILURE() << "no window of the library's lies over " << control.GetQualifiedName().ToUtf8();
            return {};
        }

        std::string shown;
        const ModalScript script({[&] {
            YControl* const help = HelpWindow();
            if (help == nullptr)
                return false;
            shown = markup_;
            PostMessageW(HandleOf(*help), WM_CLOSE, 0, 0);
            return true;
        }});
        const HWND focused = GetFocus();
        EXPECT_EQ(GetAncestor(focused, GA_ROOT), HandleOf(window)) << "the window has the keyboard";
        PostMessageW(focused, WM_KEYDOWN, VK_F1, 0);
        PostMessageW(focused, WM_KEYUP, VK_F1, 0);
        windows.GetSystem().ProcessMessages();
        return shown;
    }

    /// Puts the pointer in the middle of the work area, unless it is there, and waits for the input that says it is.
    void PlacePointer()
    {
        const YRect area = windows.GetSystem().GetWorkArea();
        pointer_ = {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
        const auto isThere = [this] {
            POINT now{};
            return GetCursorPos(&now) && now.x == pointer_.x && now.y == pointer_.y;
        };
        for (int round = 0; round < kMostRounds && !isThere(); ++round)
        {
            SetCursorPos(pointer_.x, pointer_.y);
            MsgWaitForMultipleObjects(0, nullptr, FALSE, kInputPatienceMilliseconds, QS_ALLINPUT);
            windows.GetSystem().ProcessMessages();
        }
        ASSERT_TRUE(isThere());
    }

    static constexpr int kMostRounds = 100;                  ///< of the message loop, while the pointer moves
    static constexpr DWORD kInputPatienceMilliseconds = 100; ///< for the input of one round

    YModule module;
    YWindows windows{module, MakeStandardStyle()};
    std::string markup_; ///< of the last help asked for
    POINT pointer_{};    ///< on the screen

private:
    const bool installed_ = [this] {
        RegisterResourceBlob(GetLibraryResources());
        module.LoadGlobalResources();
        InstallLists(windows.popups);
        InstallDialogs(windows.popups);
        InstallEditors(windows.popups);
        // The help window as it is, noting what it shows.
        windows.popups.showHelp = [this](YHelpMode mode, YControl& control) {
            markup_ = BuildControlHelp(control).ToUtf8();
            return ShowControlHelp(mode, control);
        };
        return true;
    }();
};

TEST_F(HelpOnTheScreen, F1OverTheMiddleOfEveryGraphOfAnEditorOpensItsHelp)
{
    std::set<std::string> asked;
    for (const YProductTraits* traits : kEveryProduct)
    {
        ProductRig rig(*traits);
        YControl& editor = rig.OpenEditor();
        editor.ShowModeless(nullptr);
        windows.GetSystem().ProcessMessages();
        std::vector<const YControl*> graphs;
        CollectShown(editor, graphs, IsGraph);
        for (const YControl* graph : graphs)
        {
            // The graph's own text, or that of the editor whose part it is.
            const YControl* subject = graph;
            while (subject->help.IsEmpty() && subject->useParentHelp && subject->GetParent() != nullptr)
                subject = subject->GetParent();
            const std::string help = PressF1Over(*graph);
            EXPECT_FALSE(help.empty()) << traits->name << " " << graph->GetQualifiedName().ToUtf8();
            EXPECT_NE(help.find(subject->help.ToUtf8()), std::string::npos) << graph->GetQualifiedName().ToUtf8();
            asked.insert(traits->name);
        }
        rig->DestroyEditor();
    }
    for (const char* product : {"Corvash", "Sperrow", "Haldeen", "Tolvanet"})
        EXPECT_TRUE(asked.contains(product)) << product;
}
} // namespace
