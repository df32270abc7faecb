/*
 * Works the composite editors as a user would: input goes into the system's queue, a host's
 * message loop is pumped until the edited data shows the effect, and a time limit is left to the
 * pump. The fixture keeps a host window with one framework window inside, which a test fills with
 * a single editor. Modal windows and menus block the click that opens them, so their answers are
 * prepared beforehand and posted from within. Tests that give an editor a local object to edit
 * destroy the editor at their end, because the window outlives the object.
 */
#include "core/threads/SystemThread.h"
#include "core/threads/YLock.h"
#include "core/threads/YLockGuard.h"
#include "data/module/YModule.h"
#include "dsp/signal/envelope/YADSR.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "dsp/signal/generator/YSignalGeneratorPresets.h"
#include "gui/controls/buttons/YColorButton.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/editors/adsr/YADSREditor.h"
#include "gui/editors/color/YColorEditor.h"
#include "gui/editors/color/YColorEditorField.h"
#include "gui/editors/envelope/YEnvelopeEditor.h"
#include "gui/editors/envelope/YEnvelopeGraph.h"
#include "gui/editors/signal/YSignalGeneratorEditor.h"
#include "gui/editors/signal/YSignalGeneratorViewer.h"
#include "gui/editors/steps/YStepSequencerEditor.h"
#include "gui/editors/vector/YVector2DEditor.h"
#include "gui/graphs/axes/YAxisRenderer.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/window/clipboard/YClipboard.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YWindow.h"
#include "gui/window/system/YWindows.h"
#include "support/gui/styles/StyledTest.h"
#include "support/gui/window/RealWindowInput.h"

#include <gtest/gtest.h>
#include <optional>
#include <windows.h>

namespace
{
YPoint Center(const YRect& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

/// The composite editors in a real window in the standard look, fed by the system's own input queue.
class RealWindowEditorsTest : public testing::Test
{
protected:
    // The order matters: the resources are registered and loaded before the standard style is
    // made, and the windows need that style. This is also why the windows are optionals, filled
    // here and not in the member list.
    RealWindowEditorsTest()
    {
        RegisterResourceBlob(GetLibraryResources());
        module.LoadGlobalResources();
        windows.emplace(module, MakeStandardStyle());
        window.emplace("editor", nullptr, "Editor", YSize{760, 560});
        window->autoSaveState = false;
    }

    // Takes things down in the reverse order of the constructor, with the host after the window
    // that sits in it. The registered resources outlive a fixture unless they are replaced, so an
    // empty blob ends the test.
    ~RealWindowEditorsTest() override
    {
        window.reset();
        windows.reset();
        DestroyWindow(host);
        RegisterResourceBlob({});
    }

    /// Puts the control into the window, which it fills, and shows it.
    void Show(YControl& control)
    {
        window->SetClientControl(&control);
        window->SetParentWindow(host);
        window->ShowWindow();
        // Keyboard input that is injected into the system goes to the foreground window, so the
        // host is brought to the front before its child is activated.
        SetForegroundWindow(host);
        windows->GetSystem().ProcessMessages();
        window->ActivateWindow();
        // Waiting for an idle queue as well keeps leftovers of the activation from mixing with the
        // first input of the test.
        EXPECT_TRUE(PumpUntil([this] { return window->active && IsQueueIdle(); })) << "the window never became active";
    }

    // The result tells whether the condition came true, so callers assert on it.
    static bool PumpUntil(const std::function<bool()>& isDone) { return PumpHostLoopUntil(isDone); }
    static void Pump() { PumpHostLoop(); }

    // Turns a position inside a control into a screen position: window corner plus the control's
    // place in the window plus the local point. The system delivers the input to whatever window
    // lies there, so the control has to be visible and uncovered. Zero for the buttons makes it a
    // plain move.
    void SendMouse(const YControl& control, YPoint local, DWORD buttons, int wheel = 0) const
    {
        const YPoint target =
            windows->GetSystem().GetRect(control.GetWindow()).GetTopLeft() + control.positionInWindow + local;
        INPUT input = MouseInputAt(target.x, target.y, buttons, wheel);
        ASSERT_EQ(SendInput(1, &input, sizeof(INPUT)), 1u);
        Pump();
    }

    void SendClick(const YControl& control, YPoint local, bool right = false) const
    {
        // The move comes first, so that the control already has the mouse over it when the button
        // goes down.
        SendMouse(control, local, 0);
        SendMouse(control, local, right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
        SendMouse(control, local, right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
    }

    // Each step is pumped by itself, since the system would otherwise merge waiting moves into
    // one. Multiplying before dividing makes the last step land exactly on the target: from y = 20
    // to 200 the stops are 50, 80, 110, 140, 170 and 200. With the press this makes seven
    // positions.
    void SendDrag(const YControl& control, YPoint from, YPoint to) const
    {
        constexpr int kSteps = 6;
        SendMouse(control, from, 0);
        SendMouse(control, from, MOUSEEVENTF_LEFTDOWN);
        for (int step = 1; step <= kSteps; ++step)
            SendMouse(control, {from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps}, 0);
        SendMouse(control, to, MOUSEEVENTF_LEFTUP);
    }

    // Types characters and not keys: with the Unicode flag the scan code field carries the
    // character and the virtual key stays zero, so the result does not depend on the keyboard
    // layout. Each character needs its press and its release.
    static void SendText(const wchar_t* text)
    {
        for (; *text != 0; ++text)
        {
            INPUT inputs[2]{};
            inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
            inputs[0].ki.wScan = inputs[1].ki.wScan = *text;
            inputs[0].ki.dwFlags = KEYEVENTF_UNICODE;
            inputs[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
            ASSERT_EQ(SendInput(2, inputs, sizeof(INPUT)), 2u);
        }
        Pump();
    }

    static void SendKey(WORD key)
    {
        SendKeyPress(key);
        Pump();
    }

    // Finds the control that the default style keeps for a caption button. An unknown name throws,
    // which ends the test with the name in its message.
    YControl& CaptionButton(YControl& owner, const char* name) const
    {
        for (const YCaptionButton& button : owner.GetCaptionButtons())
        {
            if (button.name == name)
                return *windows->GetDefaultStyle().GetCaptionButtonControl(button);
        }
        throw std::invalid_argument(name);
    }

    // For names that have to exist; a missing one throws where the plain search returns null.
    static YControl& Child(YControl& root, const YString& name)
    {
        if (YControl* found = FindChild(root, name))
            return *found;
        throw std::invalid_argument(name.ToUtf8());
    }

    // Searches depth first and returns the first match, without looking at the root itself. A
    // child's whole subtree comes before its next sibling, so where a name could occur more than
    // once, callers narrow the root first, as with "Magnitudes" inside "ModeHarmonics".
    static YControl* FindChild(YControl& root, const YString& name)
    {
        for (YControl* child : root.GetChildren())
        {
            if (child->name == name)
                return child;
            if (YControl* found = FindChild(*child, name))
                return found;
        }
        return nullptr;
    }

    /// The framework's window that the system shows as active, such as a modal dialog that a reply is to work.
    YControl& ActiveWindow() const
    {
        YControl* const active = windows->GetSystem().GetActiveFrameworkWindow();
        if (active == nullptr)
            throw std::logic_error("no active window");
        return *active;
    }

    /// Posts a press and a release at a point of a control into its window's queue, as a reply to a modal window
    /// does; a move with the button held to `to` comes between them when it differs from `at`.
    static void PostPress(HWND window, const YControl& control, YPoint at, YPoint to)
    {
        // Posted messages carry client coordinates, so the window's place on the screen is not
        // added here, unlike for injected input.
        const auto where = [&control](YPoint point) {
            return MAKELPARAM(control.positionInWindow.x + point.x, control.positionInWindow.y + point.y);
        };
        // Posting returns at once, which lets a reply queue a whole click while the modal loop
        // that will handle it is still waiting.
        PostMessageW(window, WM_MOUSEMOVE, 0, where(at));
        PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, where(at));
        if (to != at)
            PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, where(to));
        PostMessageW(window, WM_LBUTTONUP, 0, where(to));
    }

    /// A host's message loop, for the replies to modal windows.
    struct Loop
    {
        // Pumps for the whole duration, since the condition looks at nothing but the clock. A
        // steady clock is not moved by changes of the system time.
        void Run(std::chrono::milliseconds duration) const
        {
            const auto end = std::chrono::steady_clock::now() + duration;
            PumpUntil([end] { return std::chrono::steady_clock::now() >= end; });
        }
    };

    // Leaves a margin around the 760 by 560 window that is placed inside.
    const HWND host = CreateWindowExW(0, L"STATIC", L"Host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 780,
                                      580, nullptr, nullptr, nullptr, nullptr);
    YModule module;
    std::optional<YWindows> windows;
    std::optional<YWindow> window;
};

TEST_F(RealWindowEditorsTest, TheColourEditorTakesSwatchesTheFieldTypedTextAndTheClipboard)
{
    auto& editor = window->AddChild<YColorEditor>("color");
    int changes = 0;
    YEventTarget owner;
    editor.onChange.Connect(&owner, [&] { ++changes; });
    Show(editor);

    // The swatch is picked by its place among the children; a reference cast throws if another
    // kind of control ends up there.
    auto& swatch = dynamic_cast<YColorButton&>(*editor.GetChildren()[5]);
    SendClick(swatch, {10, 8});
    ASSERT_TRUE(PumpUntil([&] { return editor.GetColor() == YColor::FromRGB(0, 0, 255); }));

    YColorEditorField& field = editor.GetField();
    SendDrag(field, {300, 20}, {300, 200});
    // Hue runs downwards from 255 at the top of the field, one per pixel, so releasing at y = 200
    // gives 55.
    ASSERT_TRUE(PumpUntil([&] { return field.GetHSV().hue == 255 - 200; }));

    auto& hex = Child(editor, "hex");
    SendClick(hex, {20, 8});
    // From the end of the text, eight backspaces clear a colour of eight hexadecimal digits, so
    // the typed text replaces the old one.
    SendKey(VK_END);
    for (int letters = 0; letters < 8; ++letters)
        SendKey(VK_BACK);
    // Two digits per channel with alpha last: 80 is 128, FF is 255, 00 is 0 and 40 is 64.
    SendText(L"80FF0040");
    SendKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return editor.GetColor() == YColor::FromRGB(128, 255, 0, 64); }));

    SendClick(CaptionButton(editor, "copy"), {6, 6});
    // Another colour in between, so that only a paste that works can bring the copied one back.
    editor.SetColor(kOpaqueWhite);
    SendClick(CaptionButton(editor, "paste"), {6, 6});
    ASSERT_TRUE(PumpUntil([&] { return editor.GetColor() == YColor::FromRGB(128, 255, 0, 64); }));
    // The swatch, the drag, the typed text and the paste make at least four changes; a drag may
    // report more than one.
    EXPECT_GE(changes, 4);
}

TEST_F(RealWindowEditorsTest, TheSignalGeneratorEditorTakesTheMenuTheViewerAndTheBars)
{
    auto generator = std::make_unique<YSignalGenerator>();
    auto& editor = window->AddChild<YSignalGeneratorEditor>("shape", generator.get());
    Show(editor);

    YSignalGeneratorViewer& viewer = editor.GetViewer();
    const YRect area = viewer.GetContentRect();
    SendClick(viewer, Center(area), true);
    // The editor may have no menu before the right click, so the pointer is tested before it is
    // used.
    ASSERT_TRUE(PumpUntil([&] { return editor.GetSignalTypeMenu() != nullptr && editor.GetSignalTypeMenu()->shown; }));
    YMenu& menu = *editor.GetSignalTypeMenu();
    // The entry's index is the shape's number, so entry 12 has to give shape 12.
    SendClick(menu, menu.GetItemRect(12).GetTopLeft() + YPoint{4, 4});
    ASSERT_TRUE(PumpUntil([&] { return generator->shape == 12.0; }));

    SendDrag(viewer, Center(area), Center(area) + YPoint{area.GetWidth() / 4, 0});
    ASSERT_TRUE(PumpUntil([&] {
        // The lock is held for the reading alone and released before the next events are pumped,
        // whose handlers may need it.
        const YLockGuard lock(generator->GetLock());
        return generator->operations.phase > 0.2;
    }));

    editor.SetMode(1);
    // The page that the mode brings up needs its layout before its drawing area is read.
    Pump();
    auto& bars = dynamic_cast<YGraphEditor&>(Child(Child(editor, "ModeHarmonics"), "Magnitudes"));
    const YRect drawing = bars.GetDrawingArea();
    // The middle of bar 4 out of 32 lies at 4.5/32 of the width; two pixels from the top ask for
    // nearly the full magnitude.
    SendClick(bars, {drawing.left + static_cast<int>(4.5 * drawing.GetWidth() / 32), drawing.top + 2});
    ASSERT_TRUE(PumpUntil([&] {
        const YLockGuard lock(generator->GetLock());
        return generator->harmonics.magnitudes[4] > 0.9f;
    }));
    // The editor holds a pointer to the generator, which ends with this scope, while the window
    // lives on in the fixture. So the editor has to go first.
    delete &editor;
}

TEST_F(RealWindowEditorsTest, TheVectorEditorPointsWhereTheUserClicks)
{
    auto& editor = window->AddChild<YVector2DEditor>("direction");
    Show(editor);
    const YRect area = editor.GetContentRect();
    SendClick(editor, Center(area) + YPoint{0, -20});
    // Screen coordinates grow downwards, so a click above the centre points to negative y. The 20
    // pixels give the direction only; the vector's length stays near one.
    ASSERT_TRUE(PumpUntil([&] { return editor.GetVector().y < -0.99; }));
}
TEST_F(RealWindowEditorsTest, TheEnvelopeEditorThinsADrawnLineSparesALockedPointAndDistributesPoints)
{
    using Point = YEnvelope::Point;
    YLock lock;
    YEnvelope envelope;
    envelope.points.Append({.x = 0.0, .y = 0.0, .flags = Point::Fixed | Point::Undeletable});
    envelope.points.Append({.x = 0.1, .y = 0.5});
    envelope.points.Append({.x = 0.45, .y = 0.3, .flags = Point::Locked});
    envelope.points.Append({.x = 0.8, .y = 0.5});
    envelope.points.Append({.x = 1.0, .y = 0.0, .flags = Point::Fixed | Point::Undeletable});
    auto& control = window->AddChild<YEnvelopeEditorControl>("envelope", &envelope, &lock);
    Show(control);
    YGraphEditor& editor = control.GetGraphEditor();
    YEnvelopeGraph& graph = control.GetGraph();
    // Gives positions within the graph editor, since the sending helpers add the control's place
    // themselves. The mapping is asked on every call, so it follows changes to the graph.
    const auto at = [&graph](double x, double y) {
        return YPoint{static_cast<int>(graph.GetMappingX().ToPixel(x)),
                      static_cast<int>(graph.GetMappingY().ToPixel(y))};
    };

    // A straight stroke in drawing mode across the locked point: the points that it leaves on the straight line are
    // thinned out, but the locked one stays where it was along x and only takes the stroke's height.
    envelope.drawingMode = 1;
    SendDrag(editor, at(0.3, 0.9), at(0.6, 0.9));
    // Drawing is switched off again, so that the later right click is not taken for a stroke.
    envelope.drawingMode = 0;
    // The points are looked at only after the drag has ended, since the curve may still change
    // until then.
    ASSERT_TRUE(PumpUntil([&] { return !graph.GetEditing().IsDragging(); }));
    {
        // The block ends the lock before the menu part pumps events again.
        const YLockGuard guard(lock);
        int inStroke = 0;
        int locked = -1;
        for (int index = 0; index < envelope.points.GetCount(); ++index)
        {
            const Point& point = envelope.points[index];
            // The stroke runs from 0.3 to 0.6; 0.01 more on each side allows for rounding to
            // pixels.
            if (point.x < 0.29 || point.x > 0.61)
                continue;
            ++inStroke;
            EXPECT_NEAR(point.y, 0.9, 0.02) << point.x;
            if (point.HasAny(Point::Locked))
                locked = index;
        }
        EXPECT_LE(inStroke, 4) << "the stroke's seven presses less the points it thinned";
        // Stays at -1 if the locked point was lost, and the next line uses it as an index.
        ASSERT_GE(locked, 0);
        EXPECT_DOUBLE_EQ(envelope.points[locked].x, 0.45);
    }

    // The menu of a right click away from the points is about all of them; "Distribute points" spaces them evenly.
    const Loop loop;
    YModalReply distribute{{}, {VK_ESCAPE}};
    // Runs while the menu is open and the click that opened it has not yet returned. The press
    // goes to the menu's own window, at the middle of its entry.
    distribute.instead = [this](HWND menu) {
        YControl& shown = ActiveWindow();
        const YControl& button = Child(shown, "Distribute");
        const YPoint middle{button.size.width / 2, button.size.height / 2};
        PostPress(menu, button, middle, middle);
    };
    // Neither the point at x = 0.1 nor the stroke that begins at 0.3 is near this place, so the
    // click meets no point.
    AnswerInTurn(loop, [&] { SendClick(editor, at(0.2, 0.1), true); }, {distribute});
    ASSERT_TRUE(PumpUntil([&] {
        const YLockGuard guard(lock);
        // Point number i has to sit at i / last: with six points at 0, 0.2, 0.4 and so on up to 1.
        // The check leaves out none of them, so it holds for the locked point as well. The fixed
        // ends keep the divisor above zero.
        const int last = envelope.points.GetCount() - 1;
        for (int index = 0; index <= last; ++index)
        {
            if (std::abs(envelope.points[index].x - static_cast<double>(index) / last) > 1e-9)
                return false;
        }
        return true;
    }));
    delete &control;
}

// The drawn wave's window, opened by the signal generator editor's "Edit" button: the wave follows each edit, Cancel
// puts the curve and the wave back, and OK keeps them.
TEST_F(RealWindowEditorsTest, TheDrawnWaveWindowPutsTheCurveBackOnCancelAndKeepsItOnOk)
{
    auto generator = std::make_unique<YSignalGenerator>();
    // The depth lets the curve act on the wave. Fields that are written directly do not rebuild
    // the table, so the call below has to follow, or the comparison would start from an outdated
    // wave.
    generator->envelopeDepth = 1.0;
    generator->RecalculateTable();
    auto& editor = window->AddChild<YSignalGeneratorEditor>("shape", generator.get());
    Show(editor);
    int envelopeChanges = 0;
    YEventTarget owner;
    editor.onEnvelopeChange.Connect(&owner, [&] { ++envelopeChanges; });
    // Copies the table while the lock is held. A view would show later changes too and could not
    // serve as the state before the edit.
    const auto table = [&generator] {
        const YLockGuard lock(generator->GetLock());
        const YWaveView wave = generator->GetTable();
        return std::vector<float>(wave.begin(), wave.end());
    };
    const std::vector<float> before = table();
    const int pointsBefore = generator->envelope.points.GetCount();

    const Loop loop;
    // Cancel has to come first: both rounds compare with the same starting state, which the first
    // round restores and the second one changes. The text names both the button to press and the
    // case.
    for (const char* end : {"cancelbutton", "okbutton"})
    {
        SCOPED_TRACE(end);
        YModalReply edit{{}, {}};
        edit.instead = [this, end](HWND dialog) {
            auto& shown = dynamic_cast<YEnvelopeEditor&>(ActiveWindow());
            const YGraphEditor& graph = shown.GetGraphEditor();
            const YRect area = graph.GetDrawingArea();
            // A place high up in the graph, at 3/8 of its width, where the double click is to add
            // a point.
            const YPoint place{area.left + area.GetWidth() * 3 / 8, area.top + area.GetHeight() / 10};
            PostPress(dialog, graph, place, place);
            PostPress(dialog, graph, place, place);
            // The system builds double clicks from real input, not from posted presses, so this
            // message is posted explicitly, with its release after it.
            PostMessageW(dialog, WM_LBUTTONDBLCLK, MK_LBUTTON,
                         MAKELPARAM(graph.positionInWindow.x + place.x, graph.positionInWindow.y + place.y));
            PostMessageW(dialog, WM_LBUTTONUP, 0,
                         MAKELPARAM(graph.positionInWindow.x + place.x, graph.positionInWindow.y + place.y));
            const YControl& button = Child(shown, end);
            const YPoint middle{button.size.width / 2, button.size.height / 2};
            PostPress(dialog, button, middle, middle);
        };
        // Counted anew for each round, so the changes of the cancelled one cannot satisfy the wait
        // of the next.
        envelopeChanges = 0;
        AnswerInTurn(loop, [&] { SendClick(Child(editor, "editEnvelopeDepth"), {6, 6}); }, {edit});
        // This holds for Cancel too, since the curve's changes are reported while the window is
        // open and not just on OK.
        ASSERT_TRUE(PumpUntil([&] { return envelopeChanges > 0; })) << "the double click added a point";
        const bool kept = YString(end) == "okbutton";
        EXPECT_EQ(generator->envelope.points.GetCount(), pointsBefore + (kept ? 1 : 0));
        // Exact equality is meant: after Cancel each sample has to be the one from before, and
        // after OK at least one has to differ.
        EXPECT_EQ(table() == before, !kept);
    }
    delete &editor;
}

// A click on "presetnext" loads the next stored shape into the generator, and the next stored steps into the step
// window and through it into the generator.
TEST_F(RealWindowEditorsTest, ThePresetButtonsStepThroughStoredShapesAndSteps)
{
    auto generator = std::make_unique<YSignalGenerator>();
    auto& editor = window->AddChild<YSignalGeneratorEditor>("shape", generator.get());
    Show(editor);
    // Makes the function that the preset manager asks for a name, so a fixed answer takes the
    // place of the user's. The suggested text is ignored.
    const auto named = [](const char* name) { return [name](const YString&) { return std::optional<YString>(name); }; };
    for (const int shape : {12, 5})
    {
        editor.SelectBasicShape(shape);
        ASSERT_TRUE(editor.GetPresets().GetManager().AddPreset(named(shape == 12 ? "Saw" : "Sine")));
    }
    // Shape 0 is neither of the two stored ones, so any other shape afterwards comes from a
    // preset.
    editor.SelectBasicShape(0);
    Pump();
    SendClick(CaptionButton(editor, "presetnext"), {6, 6});
    ASSERT_TRUE(PumpUntil([&] {
        const YLockGuard lock(generator->GetLock());
        return generator->shape != 0.0;
    }));
    const double loaded = generator->shape;
    // Which of the two counts as the next is left open, so both are accepted.
    EXPECT_TRUE(loaded == 12.0 || loaded == 5.0) << loaded;
    // The control has to follow the loaded shape on its scale up to 15: shape 12 stands at 0.8,
    // shape 5 at one third.
    EXPECT_DOUBLE_EQ(dynamic_cast<YControlValue&>(Child(editor, "Shape")).GetNormalized(), loaded / 15.0);

    generator->steps.depth = 1.0;
    SendClick(Child(editor, "editStepDepth"), {6, 6});
    ASSERT_TRUE(PumpUntil([&] { return editor.GetStepSequencer() != nullptr && editor.GetStepSequencer()->shown; }));
    YStepSequencerEditor& steps = *editor.GetStepSequencer();
    YPresetManager& stepPresets = steps.GetPresets();
    for (const int count : {4, 8})
    {
        generator->steps.count = count;
        // The count was written straight into the generator. This call brings it into the step
        // window, whose steps the preset is made of, and so has to come before the preset is
        // added.
        editor.Actualise();
        ASSERT_TRUE(stepPresets.AddPreset(named(count == 4 ? "Four" : "Eight")));
    }
    // Sixteen is in neither preset, so a change of the count shows that one was loaded.
    generator->steps.count = 16;
    editor.Actualise();
    Pump();
    // Both windows have a button of this name; the owner passed here picks the one of the step
    // window.
    SendClick(CaptionButton(steps, "presetnext"), {6, 6});
    ASSERT_TRUE(PumpUntil([&] {
        const YLockGuard lock(generator->GetLock());
        return generator->steps.count != 16;
    }));
    EXPECT_TRUE(generator->steps.count == 4 || generator->steps.count == 8) << generator->steps.count;
    delete &editor;
}

// A click on a line of the step window's level axis sets the level that the line reads, and the step is drawn from
// the base to that line: on "Base on 0%" from the bottom, off it from the middle.
TEST_F(RealWindowEditorsTest, TheStepWindowDrawsAClickedStepWhereTheClickSetIt)
{
    auto generator = std::make_unique<YSignalGenerator>();
    generator->steps.depth = 1.0;
    auto& editor = window->AddChild<YSignalGeneratorEditor>("shape", generator.get());
    Show(editor);
    SendClick(Child(editor, "editStepDepth"), {6, 6});
    ASSERT_TRUE(PumpUntil([&] { return editor.GetStepSequencer() != nullptr && editor.GetStepSequencer()->shown; }));
    YStepSequencerEditor& steps = *editor.GetStepSequencer();
    YGraphEditor& bars = steps.GetGraphEditor();
    const YRect area = bars.GetDrawingArea();
    // Finds the pixel row of an axis line by its label. The mark's position is a share of the
    // height counted from the bottom: 0.2 in an area 200 pixels high lies 40 above its lower edge.
    // An unknown label throws.
    const auto rowOf = [&](const char* label) {
        for (const YAxisMark& mark : steps.GetLevelAxis().GetMarks())
        {
            if (mark.label.GetText() == label)
                return area.bottom - static_cast<int>(std::lround(mark.position * (area.bottom - area.top)));
        }
        throw std::invalid_argument(label);
    };
    // The middle of the fourth step, which has index 3.
    const int x = area.left + static_cast<int>(3.5 * area.GetWidth() / generator->steps.count);
    // Reads the colour from the screen itself, so it sees what was really painted, along with
    // anything that covers the spot. The position is converted to screen coordinates as for the
    // mouse.
    const auto pixel = [&](int y) {
        const YPoint point =
            windows->GetSystem().GetRect(bars.GetWindow()).GetTopLeft() + bars.positionInWindow + YPoint{x, y};
        const HDC screen = GetDC(nullptr);
        const COLORREF color = GetPixel(screen, point.x, point.y);
        ReleaseDC(nullptr, screen);
        return color;
    };

    // The number of marks tells when the axis has changed over to the wanted base: 6 lines from 0%
    // to 100%, or 11 from -100% to 100%.
    struct Case
    {
        bool baseLowest;
        const char* line;
        std::size_t marks;
    };
    // Both lines lie at one fifth of the height and stand for the same stored level: 0.2 * 2 - 1 =
    // -0.6. What differs is the label and the side from which the bar is drawn.
    for (const Case& test : {Case{true, "20%", 6}, Case{false, "-60%", 11}})
    {
        SCOPED_TRACE(test.line);
        // The button toggles, so it is clicked only if the base is not yet the wanted one.
        if (generator->steps.baseLowest != test.baseLowest)
            SendClick(CaptionButton(steps, "StepBaseLowest"), {6, 6});
        ASSERT_TRUE(PumpUntil([&] { return steps.GetLevelAxis().GetMarks().size() == test.marks; }));
        // The window edits steps of its own, which it hands to the generator as they change.
        std::fill_n(steps.GetGraph().values, YStepSequencerGraphBase::kMaxSteps,
                    static_cast<float>(steps.GetGraph().base));
        // The values were written past the editor, so it has to be told to draw the emptied bars
        // before their colours are read.
        bars.RedrawGraphs();
        Pump();
        const int row = rowOf(test.line);
        const int baseRow = rowOf("0%");
        // Halfway between base and line, a spot that the bar has to cover. The other spot lies six
        // pixels beyond the line on the side away from the base: above it for "20%", below it for
        // "-60%".
        const int inside = (row + baseRow) / 2;
        const int outside = row + (row < baseRow ? -6 : 6);
        // The colours of the empty graph are the reference, so the test depends on no particular
        // colour of the style.
        const COLORREF emptyInside = pixel(inside);
        const COLORREF emptyOutside = pixel(outside);

        SendClick(bars, {x, row});
        ASSERT_TRUE(PumpUntil([&] {
            const YLockGuard lock(generator->GetLock());
            return std::abs(generator->steps.items[3] + 0.6f) < 0.02f;
        })) << generator->steps.items[3];
        SendMouse(Child(steps, "Count"), {4, 4}, 0); // away from the value hint beside the mouse
        // The screen may lag behind the data, so the repaint is waited for. Only then does the
        // unchanged colour beyond the line mean that the bar ends there.
        ASSERT_TRUE(PumpUntil([&] { return pixel(inside) != emptyInside; }));
        EXPECT_EQ(pixel(outside), emptyOutside);
    }
    delete &editor;
}

// A right click on a tracker of the ADSR editor puts its setting back to its default, and the curve follows.
TEST_F(RealWindowEditorsTest, TheADSREditorResetsASettingOnARightClick)
{
    YADSR adsr;
    adsr.attack = 2.0;
    // Carries the long attack into the curve, so that the time read below belongs to the setting
    // of 2.0 and the later drop can be seen.
    adsr.UpdateEnvelope();
    auto& editor = window->AddChild<YADSREditor>("adsr", &adsr);
    Show(editor);
    const double attackTime = adsr.GetSegmentTimes().attack;
    YControl& attack = Child(Child(editor, "EditorNormal"), "Attack");
    SendClick(attack, {attack.size.width / 2, attack.size.height / 2}, true);
    // Any value under 1.0 ends the wait; the exact default is checked after it, so a wrong one is
    // reported with its number and not as a timeout.
    ASSERT_TRUE(PumpUntil([&] { return adsr.attack < 1.0; }));
    EXPECT_DOUBLE_EQ(adsr.attack, 0.01);
    EXPECT_LT(adsr.GetSegmentTimes().attack, attackTime) << "the curve follows the setting";
    // The edited object is local to the test, so the editor is destroyed before it.
    delete &editor;
}

} // namespace
