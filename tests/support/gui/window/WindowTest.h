#pragma once

#include "data/module/YModule.h"
#include "gui/window/control/YWindow.h"
#include "gui/window/system/YWindows.h"
#include "support/gui/graphics/Pictures.h"
#include "support/gui/window/FixedStyle.h"
#include "support/gui/window/OffscreenWindowSystem.h"

#include <gmock/gmock.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

/// Where a control lies on the screen.
YRect ScreenRectOf(const YControl& control);

/// Adds the shown controls of a tree below `root` that `isWanted` picks, in the order of the tree.
void CollectShown(const YControl& root, std::vector<const YControl*>& found,
                  const std::function<bool(const YControl&)>& isWanted);

/// Calls `visit` for `root` and each control below it that shows and is enabled, in the order of the tree, with the
/// indices of the children that lead from `root` to it. Below a control that does not show or is disabled it looks no
/// further, for a user can reach nothing there.
void VisitShownEnabled(YControl& root, const std::function<void(YControl& control, std::span<const int> path)>& visit);

/// The windows of `windows` that show now.
std::set<const YControl*> WindowsShowing(const YWindows& windows);

/// Where each shown control of a window lies within it, keyed by its place in the tree and its name.
using ControlPlacement = std::map<std::string, YRect>;
ControlPlacement PlacementOf(const YControl& window);

/// The controls that lie elsewhere in `now`, or are new or gone, each with where it lay and where it lies.
std::vector<std::string> MovedControls(const ControlPlacement& before, const ControlPlacement& now);

/// The shown controls of a tree below `root` that are one of the kinds, in the order of the tree.
template <typename... Kinds>
std::vector<const YControl*> FindShown(const YControl& root)
{
    std::vector<const YControl*> found;
    CollectShown(root, found,
                 [](const YControl& control) { return (... || (dynamic_cast<const Kinds*>(&control) != nullptr)); });
    return found;
}

/// The fixture for anything with controls: a module, an off-screen user interface, one window, and a user.
///
///     TEST_F(ButtonTest, Clicks)
///     {
///         auto& button = Place<YButton>({10, 10, 69, 29}, "ok");
///         Show();
///         Click(button);
///     }
///
/// After each action everything has settled: posted events have run and the screen is painted. What the user does
/// in a modal dialog is queued beforehand, with WhenWaiting(). Points are local to the control given.
class WindowTest : public testing::Test
{
protected:
    /// Pass a style to test with that instead of FixedStyle.
    explicit WindowTest(std::unique_ptr<YStyle> style = std::make_unique<FixedStyle>());
    ~WindowTest() override;

    /// Adds a free control to the window, at a rectangle of its client area: `T(&window, arguments...)`.
    template <typename T = YControl, typename... Arguments>
    T& Place(const YRect& rect, Arguments&&... arguments)
    {
        T& control = window.AddChild<T>(std::forward<Arguments>(arguments)...);
        control.position = rect.GetTopLeft();
        control.size = rect.GetSize();
        return control;
    }

    /// Shows the window, or another, and activates it.
    void Show() { Show(window); }
    void Show(YControl& other);

    // The mouse. Without a point it goes to the middle of the control.

    void MoveTo(const YControl& control, std::optional<YPoint> point = {});
    void MoveBy(YPoint distance);
    void Press(const YControl& control, std::optional<YPoint> point = {}, MouseButton button = MouseButton::Left);
    void Release(MouseButton button = MouseButton::Left);
    void Click(const YControl& control, std::optional<YPoint> point = {}, MouseButton button = MouseButton::Left);
    void RightClick(const YControl& control, std::optional<YPoint> point = {})
    {
        Click(control, point, MouseButton::Right);
    }
    void DoubleClick(const YControl& control, std::optional<YPoint> point = {});
    void Drag(const YControl& control, YPoint from, YPoint distance);
    void Wheel(const YControl& control, int notches);

    // The keyboard

    /// Keeps modifier keys down for the actions that follow.
    void Hold(YModifiers keys) { screen.SetModifierKeys(keys); }

    /// Presses and releases a key. Returns whether a control took the press.
    bool PressKey(YKey key, YModifiers keys = YModifiers::None);
    void Type(const YString& text);

    // Time

    void Wait(int milliseconds) { screen.Advance(milliseconds); }
    void WhenWaiting(std::function<void()> action) { screen.WhenWaiting(std::move(action)); }

    // Looking

    /// The window that has the keyboard, such as the dialog that a step of WhenWaiting() is to work.
    YControl& ActiveWindow() const;

    /// The first control of that name in a tree. Throws if there is none.
    template <typename T = YControl>
    static T& Find(YControl& root, const YString& name)
    {
        return dynamic_cast<T&>(FindNamed(root, name));
    }

    YColor PixelAt(const YControl& control, YPoint point);

    /// Needs FixedStyle.
    std::optional<YStdCursor> ShownCursor() const { return Style().Identify(screen.GetShownCursor()); }
    FixedStyle& Style() const { return dynamic_cast<FixedStyle&>(windows.GetDefaultStyle()); }

    /// Writes the control's window to build/pictures/<name>.png.
    void SaveWindow(YControl& control, const std::string& name);

    YModule module; ///< set up as a product's is
    YWindows windows;
    OffscreenWindowSystem& screen;

    /// 400 x 300 at (100, 50), with a large caption. It keeps that size and saves no state.
    YWindow window;

    /// What the error box would have shown, unless the test installs the real one.
    std::vector<YString> errors;

private:
    static YControl& FindNamed(YControl& root, const YString& name);
};
