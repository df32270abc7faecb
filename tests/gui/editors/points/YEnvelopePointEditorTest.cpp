/*
 * Tests the editing of envelope points by feeding system events and direct calls to the editor,
 * with no window open. The fixture's view maps values 0..1 to 100 pixels, so a test can state
 * pixels and read back values such as 0.4 for pixel 40. Input goes through HandleInput to the
 * editor, which changes the shared envelope, and the tests then look at its points, at the drag
 * state and at the menu request. The rules tested throughout are that points stay in x order and
 * in range, that protected points survive, and that a drag ends once its point is gone. The last
 * test reads the envelope from a second thread under the editor's lock.
 */
#include "gui/editors/points/YEnvelopePointEditor.h"
#include "core/random/YRandomGenerator.h"
#include "core/threads/YLock.h"
#include "core/threads/YLockGuard.h"
#include "gui/window/input/YSystemEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

namespace
{

using Point = YEnvelope::Point;
using Editor = YEnvelopePointEditor;

/// Values 0..1 span pixels 0..100 on both axes, y upwards; a grid of tenths when asked for.
class TestView final : public YPointEditView
{
public:
    const YGraphAxisMapping& GetMappingX() const override { return mapX; }
    const YGraphAxisMapping& GetMappingY() const override { return mapY; }
    double SnapToGridX(double fraction) override { return Snap(fraction); }
    double SnapToGridY(double fraction) override { return Snap(fraction); }
    void Repaint() override { ++repaints; }

    YGraphAxisMapping mapX{.scale = 100.0, .inverse = 0.01};
    // A pixel is origin + scale * value, so 0.7 lies at 100 - 70 = 30; the negative scale turns y
    // upwards.
    YGraphAxisMapping mapY{.scale = -100.0, .inverse = -0.01, .origin = 100.0};
    int gridDivisions = 10;
    int repaints = 0;

private:
    // Rounds to the nearest grid line: with ten divisions 0.44 becomes floor(4.9) / 10 = 0.4, and
    // 0.47 becomes floor(5.2) / 10 = 0.5.
    double Snap(double fraction) const { return std::floor(fraction * gridDivisions + 0.5) / gridDivisions; }
};

YSystemEvent Event(YEventKind kind, YModifiers modifiers = YModifiers::None)
{
    return YSystemEvent{.kind = kind, .modifiers = modifiers};
}

class PointEditorTest : public testing::Test
{
protected:
    PointEditorTest()
    {
        editor.onChange = [this] { ++changes; };
        // The editor and the reader thread of the last test have to share this one lock.
        editor.SetLock(&lock);
    }

    /// Points at pixel positions, for pixel-exact tests.
    void SetPoints(std::initializer_list<std::pair<double, double>> pixels, std::uint8_t flags = Point::kDefaultFlags)
    {
        // Writes the envelope directly, past the editor: {40, 30} becomes x 0.4 and y 0.7. The
        // editor's computer is not rebuilt by this, so tests that hit lines call Build themselves.
        envelope.points.Clear();
        for (const auto& [x, y] : pixels)
            envelope.points.Append({.x = x / 100.0, .y = (100.0 - y) / 100.0, .flags = flags});
    }

    void Press(int x, int y, YModifiers modifiers = YModifiers::None)
    {
        // The button counts as held in the modifiers of its own press, as it does in the moves
        // that follow.
        editor.HandleInput(view, Event(YEventKind::LeftButtonDown, modifiers | YModifiers::LeftButton), x, y);
    }

    void Move(int x, int y, YModifiers modifiers = YModifiers::LeftButton)
    {
        editor.HandleInput(view, Event(YEventKind::MouseMove, modifiers), x, y);
    }

    void Release(int x, int y, YModifiers modifiers = YModifiers::None)
    {
        // By the time of the release the button is no longer among the modifiers.
        editor.HandleInput(view, Event(YEventKind::LeftButtonUp, modifiers), x, y);
    }

    // Copies the x values, so that a test can compare them before and after an edit.
    std::vector<double> Xs() const
    {
        std::vector<double> xs;
        for (const Point& point : envelope.points)
            xs.push_back(point.x);
        return xs;
    }

    YEnvelope envelope;
    YLock lock;
    TestView view;
    // Declared after the envelope, because members are built in this order and the editor is given
    // the envelope.
    Editor editor{envelope};
    int changes = 0;
};

TEST_F(PointEditorTest, HitTestsReachTheirPixelDistancesAndPreferTheEarlierPoint)
{
    SetPoints({{50, 50}, {53, 50}});
    // Both points are within reach here, and the second is nearer, 2 pixels away in x against 5;
    // the first wins by its order.
    EXPECT_EQ(editor.HitTestPoint(view, 55, 55), 0);
    // Now 7 pixels from the first point, which is out of reach, and 4 from the second.
    EXPECT_EQ(editor.HitTestPoint(view, 57, 55), 1);
    EXPECT_EQ(editor.HitTestPoint(view, 59, 56), -1);

    bool left = false;
    SetPoints({{50, 50}});
    EXPECT_EQ(editor.HitTestSmoothing(view, 50, 50, left), -1) << "a lone point has no smoothing bar";
    SetPoints({{20, 50}, {60, 50}});
    // The bar reaches to the left of its point: 8 pixels away still hits, 9 does not.
    EXPECT_EQ(editor.HitTestSmoothing(view, 12, 52, left), 0);
    EXPECT_TRUE(left);
    EXPECT_EQ(editor.HitTestSmoothing(view, 11, 52, left), -1);

    // Line hits are measured on the computed curve, so it must be built from the present points
    // first.
    editor.GetComputer().Build(envelope);
    // Two pixels below the line hit and three miss. The result is the index of the point where the
    // segment starts.
    EXPECT_EQ(editor.HitTestLine(view, 40, 52), 0);
    EXPECT_EQ(editor.HitTestLine(view, 40, 53), -1);
    EXPECT_EQ(editor.HitTestLine(view, 70, 50), -1) << "past the last point";
}

TEST_F(PointEditorTest, InsertedPointTakesItsLeftNeighboursShapeAndBecomesTheDraggedOne)
{
    SetPoints({{10, 50}, {90, 50}});
    envelope.points[0].type = YEnvelopePointType::Sines;
    envelope.points[0].smoothingType = YEnvelopeSmoothingType::Mode2;
    // Proportional is to be inherited and Fixed is not; otherwise an inserted point could not be
    // moved or removed.
    envelope.points[0].flags = Point::Proportional | Point::Fixed;
    envelope.points[1].type = YEnvelopePointType::Saw;

    editor.InsertPoint(view, 40, 30, 0);
    ASSERT_EQ(envelope.points.GetCount(), 3);
    const Point& inserted = envelope.points[1];
    EXPECT_DOUBLE_EQ(inserted.x, 0.4);
    EXPECT_DOUBLE_EQ(inserted.y, 0.7);
    EXPECT_EQ(inserted.type, YEnvelopePointType::Sines);
    EXPECT_EQ(inserted.smoothingType, YEnvelopeSmoothingType::Mode2);
    EXPECT_EQ(inserted.flags, Point::Proportional);
    EXPECT_EQ(editor.GetDragIndex(), 1);

    editor.InsertPoint(view, 5, 30, 0);
    EXPECT_EQ(envelope.points[0].type, YEnvelopePointType::Sines) << "before the first point, the first is the model";

    editor.maximumPoints = 4;
    editor.InsertPoint(view, 70, 30, 0);
    EXPECT_EQ(envelope.points.GetCount(), 4);
    editor.InsertPoint(view, 80, 30, 0);
    EXPECT_EQ(envelope.points.GetCount(), 4) << "at the maximum nothing is inserted";
}

TEST_F(PointEditorTest, DrawingTreatsTheSweptColumns)
{
    struct Case
    {
        int previousX;
        int x;
        int left;
        int right;
    };
    for (const Case& sweep : {Case{100, 110, 101, 113}, Case{110, 100, 97, 109}, Case{50, 50, 47, 53}})
    {
        // At 200 pixels per unit, the 0.25 added to each column keeps its point inside that column
        // when the product is truncated again.
        view.mapX = {.scale = 200.0, .inverse = 0.005};
        envelope.points.Clear();
        for (int column = 90; column <= 120; ++column)
            envelope.points.Append({.x = (column + 0.25) / 200.0, .y = 0.5});
        for (int column = 40; column <= 60; ++column)
            envelope.points.Append({.x = (column + 0.25) / 200.0, .y = 0.5});
        // The columns 40 to 60 were appended behind 90 to 120, so the envelope has to be brought
        // into x order before it is drawn on.
        envelope.Validate();
        const int before = envelope.points.GetCount();

        editor.DrawAt(view, sweep.x, 40, sweep.previousX);
        int removed = before - envelope.points.GetCount() + 1; // the drawn point took one place
        // The span runs from the column after the previous one to 3 past the new one: 100 to 110
        // clears 101..113, which is 13 points. Leftwards it is 97..109, also 13, and a stroke that
        // stays on 50 clears 3 on either side, 47..53, so 7.
        EXPECT_EQ(removed, sweep.right - sweep.left + 1) << sweep.previousX << " to " << sweep.x;
        for (const Point& point : envelope.points)
        {
            const int column = static_cast<int>(point.x * 200.0);
            if (column >= sweep.left && column <= sweep.right)
            {
                EXPECT_EQ(column, sweep.x) << "only the drawn point lies in the span";
            }
        }
    }
}

TEST_F(PointEditorTest, DrawingAndThinningSpareProtectedPoints)
{
    // A locked point in the span keeps its x and takes the pointer's y; an Undeletable one keeps both.
    SetPoints({{10, 50}, {50, 50}, {52, 50}, {90, 50}});
    envelope.points[1].SetFlags(Point::Locked);
    envelope.points[2].SetFlags(Point::Undeletable);
    // The span is 48..54 and holds both protected points. No point is added, as the locked one
    // takes the drawn level: pixel 20 is 0.8.
    editor.DrawAt(view, 51, 20, 51);
    ASSERT_EQ(envelope.points.GetCount(), 4);
    EXPECT_DOUBLE_EQ(envelope.points[1].x, 0.5);
    EXPECT_DOUBLE_EQ(envelope.points[1].y, 0.8);
    EXPECT_DOUBLE_EQ(envelope.points[2].y, 0.5);

    // Drawing to the right along a straight line drops the point before the new one, unless it is protected.
    for (const std::uint8_t flags : {std::uint8_t{0}, std::uint8_t{Point::Locked}, std::uint8_t{Point::Fixed}})
    {
        SetPoints({{10, 90}, {30, 70}});
        envelope.points[1].flags = flags;
        // Coming from 40, the stroke clears 41..53, which does not reach the point at 30. If that
        // point goes, it is because it lies on the straight line from {10, 90} to {50, 50}.
        editor.DrawAt(view, 50, 50, 40);
        EXPECT_EQ(envelope.points.GetCount(), flags == 0 ? 2 : 3) << int{flags};
        EXPECT_EQ(editor.GetDragIndex(), envelope.points.GetCount() - 1) << "the index follows the drawn point";
    }

    // With the x grid on, drawing changes points instead of removing them, and inserts none.
    SetPoints({{10, 50}, {50, 50}, {90, 50}});
    envelope.snapToGridX = true;
    editor.DrawAt(view, 50, 20, 50);
    // The point on the grid line under the pointer is changed in place, so the count stays at
    // three.
    ASSERT_EQ(envelope.points.GetCount(), 3);
    EXPECT_DOUBLE_EQ(envelope.points[1].y, 0.8);
}

TEST_F(PointEditorTest, DuplicateRemovalKeepsProtectedTwins)
{
    // Validation leaves Fixed and Locked points where they are, so two of them can coincide.
    SetPoints({});
    envelope.points.Append({.x = 0.0, .y = 0.5, .flags = Point::Fixed});
    envelope.points.Append({.x = 1.0, .y = 0.5, .flags = Point::Fixed});
    envelope.points.Append({.x = 1.0, .y = 0.5, .flags = Point::Locked});
    editor.DrawAt(view, 50, 20, 50);
    // The drawn point is added at index 1, and both points at x 1.0 are still there behind it.
    ASSERT_EQ(envelope.points.GetCount(), 4);
    EXPECT_TRUE(envelope.points[2].HasAny(Point::Fixed));
    EXPECT_TRUE(envelope.points[3].HasAny(Point::Locked));
}

TEST_F(PointEditorTest, DraggingFollowsThePointAndEndsWhenItIsRemoved)
{
    SetPoints({{10, 50}, {40, 50}, {60, 50}, {90, 50}});
    Press(40, 50);
    ASSERT_TRUE(editor.IsDragging());
    EXPECT_EQ(editor.GetDragMode(), Editor::DragMode::MovePoint);

    // Pixel 70 is beyond the neighbour at 60, so x is held back while y follows the pointer to
    // 0.7.
    Move(70, 30);
    EXPECT_EQ(editor.GetDragIndex(), 1) << "validation keeps x increasing, so the point stops at its neighbour";
    EXPECT_LT(envelope.points[1].x, envelope.points[2].x);
    EXPECT_DOUBLE_EQ(envelope.points[1].y, 0.7);

    // A Ctrl draw during the drag removes the dragged point: the drag ends and later moves touch nothing.
    editor.DrawAt(view, 60, 40, 60);
    EXPECT_FALSE(editor.IsDragging());
    // Taken after the drag has ended, so that a later move that still changed a point would show.
    const std::vector<double> before = Xs();
    Move(20, 20);
    EXPECT_EQ(Xs(), before);

    // Delete of a selection that holds the dragged point ends the drag as well.
    Press(10, 50);
    envelope.SelectAll();
    // A key event without a key, while the selection is still whole, comes before the real Delete.
    editor.HandleInput(view, Event(YEventKind::KeyUp), 0, 0);
    YSystemEvent key = Event(YEventKind::KeyUp);
    key.key = YKey::Delete;
    // Leaves Selected as the sole flag of the dragged point, so that no protection keeps Delete
    // from removing it.
    envelope.points[0].flags = Point::Selected;
    EXPECT_EQ(editor.HandleInput(view, key, 0, 0), Editor::InputResult::Handled);
    EXPECT_FALSE(editor.IsDragging());
    Move(30, 30);
}

TEST_F(PointEditorTest, FineAndSelectionDragsStayInsideTheRange)
{
    SetPoints({{10, 50}, {20, 50}, {90, 50}});
    Press(20, 50);
    Move(30, 40, YModifiers::LeftButton | YModifiers::Shift);
    // With Shift a pixel is worth 0.0001 instead of 0.01: ten pixels right and ten up give 0.201
    // and 0.501.
    EXPECT_DOUBLE_EQ(envelope.points[1].x, 0.2 + 10 * 0.0001);
    EXPECT_DOUBLE_EQ(envelope.points[1].y, 0.5 + 10 * 0.0001);
    Release(30, 40);

    SetPoints({{10, 50}, {20, 50}, {90, 50}});
    envelope.points[0].SetFlags(Point::Selected);
    envelope.points[1].SetFlags(Point::Selected);
    Press(20, 50);
    EXPECT_EQ(editor.GetDragMode(), Editor::DragMode::MoveSelection);
    // The pointer moves by -70 pixels, or -0.7, which would put the two selected points at -0.6
    // and -0.5. The first is dropped, so the grabbed one goes from index 1 to 0 and the drag has
    // to follow it.
    Move(-50, 50);
    ASSERT_EQ(editor.GetDragIndex(), 0) << "validation dropped the point that was pushed out of the range";
    EXPECT_DOUBLE_EQ(envelope.points[0].x, 0.0) << "the grabbed point stops at the range";
    EXPECT_TRUE(editor.IsDragging());
}

TEST_F(PointEditorTest, RubberBandSelectsInEitherDirectionAndShiftAdds)
{
    SetPoints({{10, 50}, {30, 40}, {50, 60}, {90, 10}});
    // Both passes span x 20..60 and y 30..70, dragged from either side. The points at {30, 40} and
    // {50, 60} are inside, those at 10 and 90 are not.
    for (const auto& [from, to] : {std::pair{20, 60}, std::pair{60, 20}})
    {
        envelope.DeselectAll();
        Press(from, 30);
        EXPECT_EQ(editor.GetDragMode(), Editor::DragMode::SelectArea);
        Move(to, 70);
        Release(to, 70);
        EXPECT_EQ(envelope.CountSelected(), 2);
        EXPECT_TRUE(envelope.points[1].HasAny(Point::Selected));
    }
    // With Shift the two selected points stay, and the band from {80, 0} to {95, 15} adds the one
    // at {90, 10}.
    Press(80, 0, YModifiers::Shift);
    Move(95, 15, YModifiers::LeftButton | YModifiers::Shift);
    Release(95, 15, YModifiers::Shift);
    EXPECT_EQ(envelope.CountSelected(), 3);
}

TEST_F(PointEditorTest, DoubleClickRemovesZeroesOrInserts)
{
    SetPoints({{10, 50}, {50, 50}, {90, 50}});
    // Set here for the last step of the test, where a double click has to zero it.
    envelope.points[0].smoothX1 = 0.5;
    const auto doubleClick = [&](int x, int y) {
        editor.HandleInput(view, Event(YEventKind::LeftButtonDoubleClick), x, y);
    };
    doubleClick(50, 50);
    EXPECT_EQ(envelope.points.GetCount(), 2);

    editor.minimumPoints = 2;
    // Two points are left and two is the minimum, so this double click may not remove one.
    doubleClick(90, 50);
    EXPECT_EQ(envelope.points.GetCount(), 2) << "no point goes below the minimum";
    doubleClick(30, 20);
    EXPECT_EQ(envelope.points.GetCount(), 3);
    EXPECT_TRUE(editor.IsDragging()) << "the new point follows the pointer while the button is down";
    EXPECT_EQ(editor.GetDragIndex(), 1);
    Release(30, 20);

    // A fixed point cannot be removed, so the double click takes its other meaning and clears the
    // smoothing.
    envelope.points[0].flags = Point::Fixed;
    doubleClick(10, 50);
    EXPECT_EQ(envelope.points.GetCount(), 3);
    EXPECT_EQ(envelope.points[0].smoothX1, 0.0) << "the smoothing under it was zeroed";
}

TEST_F(PointEditorTest, RightReleaseNamesThePointsOfTheMenu)
{
    SetPoints({{10, 50}, {40, 50}, {60, 50}, {90, 50}});
    // The points were set directly; without this the menu would look for segments on a curve that
    // does not match them.
    editor.GetComputer().Build(envelope);
    // Opens the menu at a position and returns a copy of the request. The points in it are
    // pointers into the envelope, as the comparison below shows.
    const auto menuAt = [&](int x, int y) {
        EXPECT_EQ(editor.HandleInput(view, Event(YEventKind::RightButtonUp), x, y), Editor::InputResult::OpenMenu);
        return editor.GetMenuRequest();
    };

    Editor::MenuRequest request = menuAt(40, 50);
    EXPECT_FALSE(request.insertAllowed);
    EXPECT_EQ(request.points.GetCount(), 1);

    // Pixel 20 is on the segment from 10 to 40 but away from its middle at 25, where the curvature
    // handle sits.
    request = menuAt(20, 50);
    EXPECT_TRUE(request.insertAllowed);
    ASSERT_EQ(request.points.GetCount(), 2) << "the segment's two ends";
    EXPECT_EQ(request.points[1], &envelope.points[1]);

    request = menuAt(25, 50);
    EXPECT_EQ(request.points.GetCount(), 1) << "the curvature handle in the segment's middle: its start";

    envelope.points[1].SetFlags(Point::Selected);
    envelope.points[3].SetFlags(Point::Selected);
    request = menuAt(30, 10);
    EXPECT_EQ(request.points.GetCount(), 2) << "nothing under the pointer: the selection";

    envelope.DeselectAll();
    request = menuAt(30, 10);
    EXPECT_EQ(request.points.GetCount(), 4) << "and without a selection, all points";

    // With Ctrl held, releasing the right button opens no menu.
    EXPECT_EQ(editor.HandleInput(view, Event(YEventKind::RightButtonUp, YModifiers::Ctrl), 30, 10),
              Editor::InputResult::Ignored);
}

TEST_F(PointEditorTest, DistributeSortsAndValidatesANonContiguousList)
{
    SetPoints({{10, 50}, {20, 50}, {50, 50}, {55, 50}, {90, 50}});
    // The points at 0.1, 0.5, 0.2 and 0.9, out of order and without the one at 0.55 between them.
    Editor::PointList listed{&envelope.points[0], &envelope.points[2], &envelope.points[1], &envelope.points[4]};
    // The outer two stay and the inner two are spread evenly: (0.9 - 0.1) / 3 is about 0.267,
    // which gives 0.367 and 0.633. The unlisted point at 0.55 ends up between them, so the
    // envelope needs sorting again.
    editor.DistributePoints(view, listed);
    const std::vector<double> xs = Xs();
    EXPECT_TRUE(std::ranges::is_sorted(xs));
    EXPECT_NEAR(xs[1], 0.3666666, 1e-6);
    EXPECT_NEAR(xs[3], 0.6333333, 1e-6) << "the point listed third moved past an unlisted neighbour";
    // Sorting moves points within the envelope, so the pointers in the list must be brought up to
    // date; each still names a point, in envelope order.
    for (const Point* point : listed)
        EXPECT_GE(envelope.points.IndexOf(point), 0);
    EXPECT_TRUE(std::ranges::is_sorted(listed, {}, [&](const Point* point) { return envelope.points.IndexOf(point); }));

    // Between two ends there is nothing to spread, so the call changes no x.
    Editor::PointList two{&envelope.points[0], &envelope.points[4]};
    editor.DistributePoints(view, two);
    EXPECT_EQ(Xs(), xs);
}

TEST_F(PointEditorTest, RandomizeStaysWithinATenthAndClearKeepsFixedPoints)
{
    YRandomGenerator::Seed(7);
    // The outer points start at the limits, y 1.0 and 0.0, so a random shift outwards has to be
    // cut off there.
    SetPoints({{10, 0}, {50, 50}, {90, 100}});
    envelope.points[0].SetFlags(Point::Fixed);
    Editor::PointList all;
    // Nothing is selected, so the list takes in all three points.
    editor.CollectEditPoints(all);
    editor.RandomizePoints(view, all);
    EXPECT_LE(envelope.points[0].y, 1.0);
    EXPECT_NEAR(envelope.points[1].y, 0.5, 0.1);
    EXPECT_GE(envelope.points[2].y, 0.0);

    // Removes the points that are not fixed and takes them off the list too, since their pointers
    // would be left dangling.
    editor.ClearPoints(view, all);
    ASSERT_EQ(envelope.points.GetCount(), 1);
    EXPECT_EQ(all.GetCount(), 1) << "the list keeps no removed point";
    EXPECT_EQ(all[0], &envelope.points[0]);
}

TEST_F(PointEditorTest, StepsAreValidatedBeforeTheAudioSideSeesThem)
{
    envelope.minY = -1.0;
    // One value in range, one above it, one below it and one that is no number.
    const float values[] = {0.5f, 3.0f, -7.0f, std::numeric_limits<float>::quiet_NaN()};
    editor.BuildSteps(view, values);
    ASSERT_EQ(envelope.points.GetCount(), 4);
    for (const Point& point : envelope.points)
    {
        // A NaN compares false with everything, so the two range checks below also prove that it
        // was replaced.
        EXPECT_EQ(point.type, YEnvelopePointType::Stairs);
        EXPECT_GE(point.y, -1.0);
        EXPECT_LE(point.y, 1.0);
    }
    // Each of the four values takes a quarter of the width, so the second starts at 1 / 4.
    EXPECT_DOUBLE_EQ(envelope.points[1].x, 0.25);
    EXPECT_DOUBLE_EQ(envelope.points[1].y, 1.0);
    EXPECT_DOUBLE_EQ(envelope.points[2].y, -1.0);
}

TEST_F(PointEditorTest, WheelSmoothsTheSelectionAndKeysSelectOrDelete)
{
    SetPoints({{10, 50}, {50, 50}, {90, 50}});
    envelope.points[1].SetFlags(Point::Selected);
    envelope.points[2].SetFlags(Point::Selected);
    envelope.points[2].SetFlags(Point::LockSides, false);
    YSystemEvent wheel = Event(YEventKind::MouseWheel);
    wheel.wheelDelta = 2 * YSystemEvent::kWheelNotch;
    EXPECT_EQ(editor.HandleInput(view, wheel, 50, 50), Editor::InputResult::Handled);
    // Two notches amount to 0.1 on the selected points; the unselected first point stays at 0.
    EXPECT_DOUBLE_EQ(envelope.points[1].smoothX1, 0.1);
    EXPECT_DOUBLE_EQ(envelope.points[2].smoothX2, 0.1);
    EXPECT_DOUBLE_EQ(envelope.points[0].smoothX1, 0.0);

    // Ctrl+A selects on the release of the key, and Delete below also acts on the release.
    YSystemEvent key = Event(YEventKind::KeyUp, YModifiers::Ctrl);
    key.key = YKey{'A'};
    editor.HandleInput(view, key, 0, 0);
    EXPECT_EQ(envelope.CountSelected(), 3);
    envelope.points[0].SetFlags(Point::Fixed);
    envelope.points[1].SetFlags(Point::Locked);
    key = Event(YEventKind::KeyUp);
    key.key = YKey::Delete;
    editor.HandleInput(view, key, 0, 0);
    EXPECT_EQ(envelope.points.GetCount(), 1) << "Delete spares Fixed points, not Locked ones";
    envelope.DeselectAll();
    // The fixed point is left but no longer selected, so Delete has nothing to act on and the key
    // is passed over.
    EXPECT_EQ(editor.HandleInput(view, key, 0, 0), Editor::InputResult::Ignored);
}

// The audio side builds its computer under the same lock; it must only ever see points in order and in range.
TEST_F(PointEditorTest, AnEvaluatorUnderTheLockNeverSeesAHalfDoneEdit)
{
    SetPoints({{0, 50}, {100, 50}}, Point::Fixed);
    std::atomic<bool> stop = false;
    std::atomic<int> faults = 0;
    std::thread audio([&] {
        YEnvelopeComputer computer;
        while (!stop)
        {
            // Held until the end of this pass, so the points are checked and computed in one
            // state; it is let go between passes to give the editor its turn.
            const YLockGuard guard(lock);
            const std::vector<double> xs = Xs();
            // Equal neighbours pass this check; a fault is an x smaller than the one before it.
            if (!std::ranges::is_sorted(xs))
                ++faults;
            for (const Point& point : envelope.points)
                faults += point.y < 0.0 || point.y > 1.0 ? 1 : 0;
            computer.Build(envelope);
        }
    });
    for (int stroke = 0; stroke < 200; ++stroke)
    {
        // Strokes start and end outside the view in turn: -20 would be a level of 1.2 and 120 one
        // of -0.2, so a value stored before it is limited would count as a fault.
        const int y = stroke % 2 == 0 ? -20 : 120;
        editor.HandleInput(view, Event(YEventKind::MiddleButtonDown, YModifiers::MiddleButton), 5, y);
        // Thirteen moves from 5 to 89 in steps of 7, with y running through -20..119 and shifting
        // by one with each stroke.
        for (int x = 5; x < 95; x += 7)
            Move(x, (x * 3 + stroke) % 140 - 20, YModifiers::MiddleButton);
        Move(95, y, YModifiers::MiddleButton);
    }
    // The thread uses the fixture's envelope and lock, so it has to be stopped and joined before
    // the test ends and before the count of faults is final.
    stop = true;
    audio.join();
    EXPECT_EQ(faults, 0);
}

} // namespace
