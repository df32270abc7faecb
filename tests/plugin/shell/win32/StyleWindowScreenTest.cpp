// The style window of Settings -> Style in real windows, left by the user or by a host that takes the activation.

#include "EditorOnTheScreen.h"
#include "EveryProduct.h"
#include "data/files/YFile.h"
#include "data/xml/YXMLItem.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/dialogs/text/YEditTextDialog.h"
#include "gui/lists/menus/YMenu.h"
#include "plugin/shell/editor/YEditorFrame.h"
#include "products/oscillator/BrindossTraits.h"

#include <functional>
#include <vector>

#include <windows.h>

namespace
{
/// A product's editor, shown on the screen as a host shows it, whose style window opens from its main menu.
class StyleWindowOnTheScreen : public EditorOnTheScreen
{
protected:
    explicit StyleWindowOnTheScreen(const YProductTraits& traits = kBrindossTraits) : EditorOnTheScreen(traits) {}

    double Scale() const { return dynamic_cast<YBaseStyle&>(windows.GetDefaultStyle()).GetTables().resizeX; }

    YControl* StyleWindow() const { return ShownWindow("YBaseStyleConfiguration"); }

    /// Chooses Settings -> Style in the editor's caption, with the script working in the window meanwhile.
    void EditStyle(const ModalScript& script)
    {
        // The caption's button, which the style makes among the parts of the caption bar: a product may have a
        // button of that text of its own.
        std::vector<const YControl*> buttons;
        for (const YControl* part : editor.GetChildren())
        {
            for (const YControl* child : part->GetChildren())
            {
                const auto* const button = dynamic_cast<const YButton*>(child);
                if (button != nullptr && button->IsShowing() && button->GetContent().GetText() == "Settings")
                    buttons.push_back(button);
            }
        }
        ASSERT_FALSE(buttons.empty());
        ASSERT_TRUE(AwaitClicks());
        Click(*buttons.front());
        windows.GetSystem().ProcessMessages();
        auto* const menu = dynamic_cast<YMenu*>(ShownWindow("MixerModeMenu"));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(AwaitClicks());
        int styleItem = 0;
        constexpr auto kStyle = static_cast<std::int64_t>(YEditorFrame::MenuCommand::Style);
        while (styleItem < menu->GetCount() && menu->GetItem(styleItem).command != kStyle)
            ++styleItem;
        ASSERT_LT(styleItem, menu->GetCount());
        Click(*menu, menu->GetItemRect(styleItem).GetTopLeft() + YPoint{3, 1});
        windows.GetSystem().ProcessMessages();
        EXPECT_TRUE(script.IsDone());
        EXPECT_EQ(StyleWindow(), nullptr);
    }

    /// A click into the editor, as the system hands it on: the editor takes the activation from the style window,
    /// then gets the button. Posted rather than sent through the input queue, whose delivery would come at no known
    /// time, perhaps into a later window.
    void ClickIntoTheEditor()
    {
        const HWND handle = HandleOf(editor);
        const LPARAM corner = MAKELPARAM(2, 2);
        SetActiveWindow(handle);
        PostMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, corner);
        PostMessageW(handle, WM_LBUTTONUP, 0, corner);
    }

    /// Drags the X scale of the style window a third of its width to the right.
    bool DragScale()
    {
        YControl* const window = StyleWindow();
        if (window == nullptr || !TakesClicks())
            return false;
        const YControl& tracker = FindShown(*window, "resizex");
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

    /// Types the scale in percent into both trackers of the style window, one step of a script at a time: a click on
    /// the text of a tracker opens its entry, into which the text and Enter go. Done once the style has the scale.
    std::function<bool()> TypeScale(int percent)
    {
        constexpr int kMostTicks = 1000; // 10 s of the script's timer
        return [this, percent, tracker = 0, typing = false, ticks = 0]() mutable {
            if (++ticks > kMostTicks)
            {
                ADD_FAILURE() << "the scale " << percent << " % was not taken: tracker " << tracker << ", typing "
                              << typing << ", scale " << Scale();
                return true;
            }
            YControl* const window = StyleWindow();
            if (window == nullptr || !TakesClicks())
                return false;
            if (tracker == 2)
                return Scale() == percent / 100.0;
            if (auto* const entry = ShownWindowOf<YEditTextDialog>(); entry != nullptr && typing)
            {
                TypeInto(*entry, std::to_string(percent));
                typing = false;
                ++tracker;
                return false;
            }
            if (typing || ShownWindowOf<YEditTextDialog>() != nullptr)
                return false;
            const YControl& control = FindShown(*window, tracker == 0 ? "resizex" : "resizey");
            const YRect text = control.GetStyle().GetTrackerValueButtonRect(control);
            Click(control, YPoint{(text.left + text.right) / 2, (text.top + text.bottom) / 2});
            typing = true;
            return false;
        };
    }

    const YString styleFile = GetStyleConfigurationPath(module);
};

TEST_F(StyleWindowOnTheScreen, AClickIntoTheEditorCancelsTheScaleThatWasDragged)
{
    double dragged = 0.0;
    const ModalScript script({
        [&] { return DragScale(); },
        [&] {
            dragged = Scale();
            ClickIntoTheEditor();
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
            Click(FindShown(*StyleWindow(), "ok"));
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

/// Every product's editor, opened at 100 %, taken to 150 % in its style window and back.
class ScaleRoundTrip : public StyleWindowOnTheScreen, public testing::WithParamInterface<const YProductTraits*>
{
protected:
    ScaleRoundTrip() : StyleWindowOnTheScreen(*GetParam()) {}
};

TEST_P(ScaleRoundTrip, PutsEveryControlBackByOkAndByTheLossOfTheActivation)
{
    const ControlPlacement opened = PlacementOf(editor);
    const YSize editorSize = editor.GetCurrentSize();
    YSize styleWindow;
    YSize styleWindowBack;
    const auto measure = [this](YSize& size) {
        return [this, &size] {
            size = StyleWindow() != nullptr ? StyleWindow()->GetCurrentSize() : YSize{};
            return StyleWindow() != nullptr;
        };
    };
    {
        const ModalScript script({
            measure(styleWindow),
            TypeScale(150),
            TypeScale(100),
            measure(styleWindowBack),
            [&] {
                Click(FindShown(*StyleWindow(), "ok"));
                return true;
            },
        });
        EditStyle(script);
    }
    EXPECT_EQ(styleWindowBack, styleWindow) << "the style window at 100 % again";
    EXPECT_EQ(editor.GetCurrentSize(), editorSize);
    EXPECT_THAT(MovedControls(opened, PlacementOf(editor)), testing::IsEmpty()) << "after Ok";

    {
        const ModalScript script({
            TypeScale(150),
            [&] {
                ClickIntoTheEditor();
                return true;
            },
        });
        EditStyle(script);
    }
    EXPECT_DOUBLE_EQ(Scale(), 1.0);
    EXPECT_EQ(editor.GetCurrentSize(), editorSize);
    EXPECT_THAT(MovedControls(opened, PlacementOf(editor)), testing::IsEmpty()) << "after the loss of the activation";
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, ScaleRoundTrip, testing::ValuesIn(kEveryProduct),
                         [](const auto& product) { return std::string(product.param->name); });
} // namespace
