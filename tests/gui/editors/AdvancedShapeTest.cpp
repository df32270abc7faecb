/*
 * Tests the advanced window of the signal generator's editor together with the viewer and the
 * generator they share. The fixture opens that window in its constructor, so each test starts with
 * it on screen. Trackers are moved by normalized values from 0 to 1, and after screen.Settle the
 * tests read the generator's operations, its wave table and the counted notifications. The window
 * and the viewer write to the same operations, so a change by one has to be taken up by the other.
 */
#include "core/threads/YLockGuard.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/scrolling/YWorkAreaScroller.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/dialogs/files/YFileDialog.h"
#include "gui/editors/envelope/YEnvelopeEditor.h"
#include "gui/editors/signal/YSignalGeneratorEditor.h"
#include "gui/editors/signal/YSignalGeneratorEditorAdvanced.h"
#include "gui/editors/signal/YSignalGeneratorViewer.h"
#include "gui/window/control/YCaptionButton.h"
#include "support/data/TestFiles.h"
#include "support/gui/styles/StyledTest.h"

#include <array>
#include <cmath>
#include <numbers>

namespace
{
class AdvancedShapeTest : public StyledTest
{
protected:
    explicit AdvancedShapeTest(double scale = 1.0) : StyledTest(scale)
    {
        window.autoDetectMinimalSize = true;
        window.SetClientControl(&editor);
        editor.onChange.Connect(&window, [this] { ++changes; });
        editor.onTransformationsChange.Connect(&window, [this] { ++transformations; });
        editor.onShapeHarmonicPhaseChange.Connect(&window,
                                                  [this](const YOnItemParams<int>& p) { phases.push_back(p.item); });
        Show();
        // Opens the advanced window, which Window() and Tracker() rely on.
        Click(Find(editor, "Advanced"));
    }

    // The editor's windows keep their state when they go, and read the generator for it.
    ~AdvancedShapeTest() override { delete &editor; }

    // Dereferences without a check, so it may be used only once the window has been created.
    YSignalGeneratorEditorAdvanced& Window() const { return *editor.GetAdvanced(); }
    YControlValue& Tracker(const char* name) const { return Find<YControlValue>(Window(), name); }

    std::vector<float> Table() const
    {
        // The table is copied under the generator's lock, and the copy can then be compared
        // without holding it.
        const YLockGuard lock(generator->GetLock());
        return {generator->GetTable().begin(), generator->GetTable().end()};
    }

    // Takes a position on the tracker, not the setting's own value, and waits until the change has
    // been carried out.
    void Move(const char* name, double normalized)
    {
        Tracker(name).SetNormalized(normalized);
        screen.Settle();
    }

    // Declared before the editor, which receives its raw pointer. The destructor above deletes the
    // editor while the generator still exists.
    std::unique_ptr<YSignalGenerator> generator = std::make_unique<YSignalGenerator>();
    YSignalGeneratorEditor& editor = window.AddChild<YSignalGeneratorEditor>("shape", generator.get());
    int changes = 0;
    int transformations = 0;
    std::vector<int> phases;
};

/// At the larger scale the window is taller than a work area of 1,920 x 1,040, as that of a 1,080-line screen above a
/// task bar.
class AdvancedShapeAtOneAndAHalf : public AdvancedShapeTest
{
protected:
    AdvancedShapeAtOneAndAHalf() : AdvancedShapeTest(1.5) {}
};

TEST_F(AdvancedShapeAtOneAndAHalf, KeepsItsOkRowInViewAndScrollsTheRestOnAScreenTooLowForIt)
{
    const YRect area = screen.workArea;
    EXPECT_TRUE(area.Contains(ScreenRectOf(Window())));
    auto& body = Find<YWorkAreaScroller>(Window(), "Body");
    EXPECT_TRUE(body.IsHeld());
    // Noted before anything scrolls, so that the later comparison shows that the row does not move
    // with the body.
    const YRect ok = ScreenRectOf(Find(Window(), "okbutton"));
    EXPECT_TRUE(area.Contains(ok));

    ExpectEachInReach(FindShown<YControlValue, YButton>(body), body);
    EXPECT_EQ(ScreenRectOf(Find(Window(), "okbutton")), ok) << "the Ok row stays where it is";
    YControlValue& phase = Tracker("8phase");
    // The tracker has to be scrolled into view first, since the click goes to a place on the
    // screen. An assertion stops the test here, because a click elsewhere would tell nothing.
    ASSERT_TRUE(ScrollIntoView(phase, body));
    Click(phase);
    EXPECT_GT(generator->operations.harmonicPhase.back(), 0.2) << "the lowest tracker takes the click";
    Click(Find(Window(), "okbutton"));
    EXPECT_FALSE(Window().IsShowing());
}

TEST_F(AdvancedShapeTest, OpensOnceAndItsModifiersReshapeTheWave)
{
    EXPECT_TRUE(Window().shown);
    Click(Find(editor, "Advanced"));
    // The list holds the test's window and the advanced one. The second click on the button must
    // not add a third.
    EXPECT_EQ(windows.GetWindowList().GetCount(), 2);

    const std::vector<float> sine = Table();
    // The tracker spans -1 to 1, so 0.9 of the way gives 0.9 * 2 - 1 = 0.8.
    Move("Skew", 0.9);
    EXPECT_DOUBLE_EQ(generator->operations.skew, 0.8);
    EXPECT_NE(Table(), sine);
    EXPECT_EQ(transformations, 1);
    EXPECT_EQ(changes, 1);
}

// The sliders of the custom sample and of the shape stand in one column, with their fields in another, though the
// phase's texts are wider than the others and the panels' labels differ.
TEST_F(AdvancedShapeTest, TheSlidersAboveEachOtherLineUp)
{
    // Returns the left and right edges of a tracker and the left edge of its value field. The
    // field's rectangle is relative to the tracker, so the tracker's position is added to make
    // rows comparable.
    const auto edges = [this](const char* name) {
        const YControlValue& tracker = Tracker(name);
        const YRect field = tracker.GetStyle().GetTrackerValueButtonRect(tracker);
        const int left = tracker.positionInWindow.x;
        return std::array{left, left + tracker.GetCurrentSize().width, left + field.left};
    };
    for (const char* name : {"Depth", "Skew", "FullSkew", "Halve"})
        EXPECT_EQ(edges(name), edges("Phase")) << name;
}

// The window's Phase and the viewer's drag move one phase: a drag after the window has closed goes on from the
// window's phase instead of putting back the one from before.
TEST_F(AdvancedShapeTest, TheViewerDragsOnFromThePhaseThatTheWindowSet)
{
    Move("Phase", 0.75);
    // Phase also spans -1 to 1: 0.75 * 2 - 1 = 0.5.
    EXPECT_DOUBLE_EQ(generator->operations.phase, 0.5);
    Click(Find(Window(), "okbutton"));
    YSignalGeneratorViewer& viewer = editor.GetViewer();
    const int width = viewer.GetContentRect().GetWidth();
    // A quarter of the width adds 0.25 to the 0.5 set in the window, which gives 0.75. The
    // tolerance is one pixel's worth of phase. Had the viewer kept the earlier phase, the result
    // would miss by far more.
    Drag(viewer, {10, 10}, {width / 4, 0});
    EXPECT_NEAR(generator->operations.phase, 0.75, 1.0 / width);
}

TEST_F(AdvancedShapeTest, AHarmonicOfTheShapeRecomputesTheWaveAndTellsWhichOne)
{
    const std::vector<float> sine = Table();
    // Trackers carry the number of the harmonic, while the arrays start at the second one: "3" is
    // index 1 and "5phase" is index 3.
    Move("3", 1.0);
    EXPECT_DOUBLE_EQ(generator->operations.harmonic[1], 1.0);
    EXPECT_NE(Table(), sine);
    EXPECT_EQ(changes, 1);

    const std::vector<float> withThird = Table();
    Move("5phase", 0.5);
    EXPECT_DOUBLE_EQ(generator->operations.harmonicPhase[3], 0.5);
    // Listeners get the index into the array, 3, not the 5 in the tracker's name.
    EXPECT_EQ(phases, std::vector<int>{3});
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Table(), withThird); // harmonic 5 has no level yet
}

TEST_F(AdvancedShapeTest, TheCustomSampleIsUsableOnlyOnceLoaded)
{
    YControl& panel = Find(Window(), "CustomSample");
    EXPECT_FALSE(Tracker("Depth").IsEnabledInTree());

    std::vector<float> cycle(1000, 0.6f); // one period of a rectangle
    std::fill(cycle.begin() + 500, cycle.end(), -0.6f);
    WriteTestWave(TestPath("cycle.wav"), cycle);
    // Loading opens a modal file dialog, so its user has to be queued before the button is
    // clicked.
    WhenWaiting([this] {
        auto& dialog = dynamic_cast<YFileDialog&>(ActiveWindow());
        EXPECT_EQ(dialog.SetPath(TestPath()), YModalValue::Ok);
        dialog.SetFileName("cycle.wav");
        Click(Find(dialog, "ok"));
    });
    // Caption buttons are descriptions, not controls; the style supplies the control that can be
    // clicked.
    for (YCaptionButton& button : panel.GetCaptionButtons())
    {
        if (button.name == "Load")
            Click(*style.GetCaptionButtonControl(button));
    }
    EXPECT_TRUE(generator->hasCustomSample);
    EXPECT_TRUE(Tracker("Depth").IsEnabledInTree());

    // Taken after loading, so the difference below comes from Depth alone and not from the
    // sample's arrival.
    const std::vector<float> sine = Table();
    Move("Depth", 1.0);
    EXPECT_NE(Table(), sine);
}

TEST_F(AdvancedShapeTest, TheTransformationsWorkOnlyWhileSwitchedOn)
{
    auto& transform = Find<YEnvelopeEditorControl>(Window(), "Transform");
    // The controls inside stay disabled until the caption button switches the transformations on,
    // which counts as a single change.
    EXPECT_FALSE(transform.childrenEnabled);
    for (YCaptionButton& button : transform.GetCaptionButtons())
    {
        if (button.name == "Enabled")
            Click(*style.GetCaptionButtonControl(button));
    }
    EXPECT_TRUE(generator->operations.transformEnable);
    EXPECT_TRUE(transform.childrenEnabled);
    EXPECT_EQ(changes, 1);
}
} // namespace

namespace
{
TEST_F(AdvancedShapeTest, ReopensWithTheGeneratorsSettingsNotThoseOfItsLastSession)
{
    Move("Skew", 0.9);
    Window().CloseWindow();
    {
        // Changes the generator behind the closed window's back, under the lock that also guards
        // its table. Reopening has to show these values and must not write the 0.8 of the last
        // session over them.
        const YLockGuard lock(generator->GetLock());
        generator->operations.skew = 0.0;
        generator->operations.transform.points[1].y = 0.25;
    }
    Click(Find(editor, "Advanced"));
    EXPECT_DOUBLE_EQ(generator->operations.skew, 0.0);
    // Checks the text as well, since a tracker could show the old skew while the generator holds
    // the right one.
    EXPECT_EQ(Tracker("Skew").GetContent().GetText(), "0.00%");
    EXPECT_DOUBLE_EQ(generator->operations.transform.points[1].y, 0.25);
}
} // namespace
