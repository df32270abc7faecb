/*
 * Drives windows on the simulated screen of OffscreenWindowSystem and reads back what they did.
 * Input goes through one chain: a helper turns a point in a control into a screen point, hands the
 * action to `screen`, and settles, so that messages, deferred events and paints are done before
 * the test looks. The bigger gestures are built from the smaller ones, such as a drag from a
 * press, a move and a release. Free functions walk the control tree to find controls, record where
 * they are and compare two such records.
 */
#include "support/gui/window/WindowTest.h"

namespace
{
// Applied inside the constructor's initializer, so the name and the documentation flag are set
// before `windows` receives the module.
YModule& AsProduct(YModule& module)
{
    module.SetName("Test");
    module.GetDocumentation().enabled = true;
    return module;
}

// Depth first, a control before its children, so of several with the same name the first in that
// order wins. Null if there is none.
YControl* Search(YControl& root, const YString& name)
{
    YControl* found = root.name == name ? &root : nullptr;
    for (YControl* child : root.GetChildren())
        found = found != nullptr ? found : Search(*child, name);
    return found;
}

// Keys join the child indices and the name: the root gives " window", its third child "/2 name".
// Indices count hidden children too, so hiding one does not rename its siblings.
void RecordPlacement(const YControl& control, YPoint origin, const std::string& path, ControlPlacement& placement)
{
    placement[path + " " + control.name.ToUtf8()] =
        YRect::FromSize(control.GetScreenOrigin() - origin, control.GetCurrentSize());
    const auto& children = control.GetChildren();
    for (int index = 0; index < children.GetCount(); ++index)
    {
        if (children[index]->visible)
            RecordPlacement(*children[index], origin, path + "/" + std::to_string(index), placement);
    }
}

// A hidden or disabled control cuts off its whole subtree. `path` is one vector that grows and
// shrinks with the recursion, so a visitor must copy the span to keep it.
void VisitShownEnabled(YControl& control, std::vector<int>& path,
                       const std::function<void(YControl&, std::span<const int>)>& visit)
{
    if (!control.IsShowing() || !control.IsEnabledInTree())
        return;
    visit(control, path);
    int index = 0;
    for (YControl* child : control.GetChildren())
    {
        path.push_back(index++);
        VisitShownEnabled(*child, path, visit);
        path.pop_back();
    }
}
} // namespace

YRect ScreenRectOf(const YControl& control)
{
    return YRect::FromSize(control.GetScreenOrigin(), control.GetCurrentSize());
}

// Relative to the window's own corner, so moving the whole window changes nothing here.
ControlPlacement PlacementOf(const YControl& window)
{
    ControlPlacement placement;
    RecordPlacement(window, window.GetScreenOrigin(), "", placement);
    return placement;
}

// A control missing on one side shows as "none". The first loop reports the moved and the
// vanished, the second only the new ones, so none is listed twice.
std::vector<std::string> MovedControls(const ControlPlacement& before, const ControlPlacement& now)
{
    const auto place = [](const ControlPlacement& placement, const std::string& control) {
        const auto found = placement.find(control);
        return found != placement.end() ? testing::PrintToString(found->second) : std::string("none");
    };
    std::vector<std::string> moved;
    for (const auto& [control, rect] : before)
    {
        if (place(now, control) != place(before, control))
            moved.push_back(control + ": " + place(before, control) + " -> " + place(now, control));
    }
    for (const auto& [control, rect] : now)
    {
        if (!before.contains(control))
            moved.push_back(control + ": none -> " + place(now, control));
    }
    return moved;
}

WindowTest::WindowTest(std::unique_ptr<YStyle> style)
    : windows(AsProduct(module), std::move(style), std::make_unique<OffscreenWindowSystem>(), YWindows::Threads::None),
      screen(static_cast<OffscreenWindowSystem&>(windows.GetSystem())),
      window("window", nullptr, "Test")
{
    window.autoSaveState = false;
    window.moveToScreenCenter = false;
    window.autoDetectMinimalSize = false;
    screen.SetRect(window, YRect::FromSize({100, 50}, {400, 300}));
    // Makes endless messages a failure of this test; unset, they would end the program.
    screen.onUnsettled = [](const std::string& what) { ADD_FAILURE() << what; };
    // Errors are kept for the test and answered with Ok at once, so no modal loop has to be
    // scripted for them.
    windows.popups.showError = [this](const YString& message, YControl*) {
        errors.push_back(message);
        return YModalValue::Ok;
    };
}

WindowTest::~WindowTest()
{
    EXPECT_TRUE(screen.IsScriptFinished()) << "No modal loop waited for a step of WhenWaiting().";
}

void WindowTest::Show(YControl& other)
{
    other.ShowWindow();
    other.ActivateWindow();
    screen.Settle();
}

// The point counts from the control's corner; without one it is the centre, (20, 10) for a control
// of 40 x 20.
void WindowTest::MoveTo(const YControl& control, std::optional<YPoint> point)
{
    const YSize size = control.GetCurrentSize();
    screen.MoveMouse(control.GetScreenOrigin() + point.value_or(YPoint{size.width / 2, size.height / 2}));
    screen.Settle();
}

void WindowTest::MoveBy(YPoint distance)
{
    screen.MoveMouse(screen.GetScreenMousePosition() + distance);
    screen.Settle();
}

void WindowTest::Press(const YControl& control, std::optional<YPoint> point, MouseButton button)
{
    // No user is quick enough to click within the moment after a window has closed.
    MoveTo(control, point);
    // The clock is simulated, so the guard runs out only if time is advanced here.
    while (screen.IsClickGuardActive())
        screen.Advance(1);
    screen.PressButton(button);
    screen.Settle();
}

void WindowTest::Release(MouseButton button)
{
    screen.ReleaseButton(button);
    screen.Settle();
}

void WindowTest::Click(const YControl& control, std::optional<YPoint> point, MouseButton button)
{
    Press(control, point, button);
    Release(button);
}

void WindowTest::DoubleClick(const YControl& control, std::optional<YPoint> point)
{
    Click(control, point);
    // Sent directly instead of through Press(), so neither the pointer nor the clock is moved
    // between the two clicks.
    screen.PressButton(MouseButton::Left, true);
    screen.Settle();
    Release();
}

void WindowTest::Drag(const YControl& control, YPoint from, YPoint distance)
{
    Press(control, from);
    // Relative to the pointer, so a control that moves along with the drag does not alter the
    // distance.
    MoveBy(distance);
    Release();
}

void WindowTest::Wheel(const YControl& control, int notches)
{
    MoveTo(control);
    while (screen.IsClickGuardActive())
        screen.Advance(1);
    screen.TurnWheel(notches * YSystemEvent::kWheelNotch);
    screen.Settle();
}

// Adds `keys` to the modifiers already held and restores those afterwards. The result is that of
// the key going down; settling waits until the key is up again.
bool WindowTest::PressKey(YKey key, YModifiers keys)
{
    const YModifiers held = WithoutButtons(screen.IsKeyDown());
    Hold(held | keys);
    const bool wasTaken = screen.SendKey(YEventKind::KeyDown, static_cast<std::uint32_t>(key));
    screen.SendKey(YEventKind::KeyUp, static_cast<std::uint32_t>(key));
    Hold(held);
    screen.Settle();
    return wasTaken;
}

// Sends only character events, one for each UTF-16 unit, without key down or up.
void WindowTest::Type(const YString& text)
{
    for (const char16_t character : text)
        screen.SendKey(YEventKind::Character, character);
    screen.Settle();
}

YControl& WindowTest::ActiveWindow() const
{
    YControl* const active = screen.GetActiveFrameworkWindow();
    if (active == nullptr)
        throw std::logic_error("No window is active.");
    return *active;
}

YControl& WindowTest::FindNamed(YControl& root, const YString& name)
{
    YControl* const found = Search(root, name);
    if (found == nullptr)
        throw std::logic_error("There is no control named " + name.ToUtf8());
    return *found;
}

// Appends to `found`, parents before children. The root itself is not tested, and an unwanted
// child is still searched.
void CollectShown(const YControl& root, std::vector<const YControl*>& found,
                  const std::function<bool(const YControl&)>& isWanted)
{
    for (const YControl* child : root.GetChildren())
    {
        if (!child->IsShowing())
            continue;
        if (isWanted(*child))
            found.push_back(child);
        CollectShown(*child, found, isWanted);
    }
}

void VisitShownEnabled(YControl& root, const std::function<void(YControl& control, std::span<const int> path)>& visit)
{
    std::vector<int> path;
    VisitShownEnabled(root, path, visit);
}

std::set<const YControl*> WindowsShowing(const YWindows& windows)
{
    std::set<const YControl*> shown;
    for (const YControl* listed : windows.GetWindowList())
    {
        if (listed->IsShowing())
            shown.insert(listed);
    }
    return shown;
}

YColor WindowTest::PixelAt(const YControl& control, YPoint point)
{
    screen.Settle();
    const YBitmap& picture = screen.GetScreenPicture(control);
    const YPoint inWindow = control.positionInWindow + point;
    // A point outside the picture gives a default colour instead of reading past the bitmap.
    return picture.GetRect().Contains(inWindow) ? picture.GetColorAt(inWindow.x, inWindow.y) : YColor{};
}

void WindowTest::SaveWindow(YControl& control, const std::string& name)
{
    screen.Settle();
    SavePicture(screen.CaptureWindow(control), name);
}
