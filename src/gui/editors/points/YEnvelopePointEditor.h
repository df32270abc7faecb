#pragma once

#include "core/containers/YArray.h"
#include "dsp/signal/envelope/YEnvelope.h"
#include "dsp/signal/envelope/YEnvelopeComputer.h"
#include "gui/editors/points/YPointEditView.h"

#include <array>
#include <climits>
#include <functional>
#include <span>

class YSynchronizer;
struct YSystemEvent;

/// The one point-editing core under every curve and envelope editor: hit tests, selection, protection, grid
/// snapping, free-hand drawing with thinning, dragging, and validation of a YEnvelope. An editor adds only its own
/// drawing, its limits and its menu; it hands mouse and keyboard input to HandleInput() and shows what the core's
/// drag state says.
///
/// Protection. A point is protected when it is Fixed, Undeletable or Locked: drawing, erasing, thinning and removal
/// by double click leave it, though drawing still sets its y unless it is Undeletable. Only Delete on a selection
/// removes Locked points. Fixed keeps a point's x, Undeletable its y, and Locked keeps the mouse off it.
///
/// Drags. A drag follows its point through validation, which may reorder or remove points. An edit that removes a
/// point of the drag, here or through the owner (a preset load, Cancel), ends the drag; the owner calls EndDrag()
/// after replacing the points behind the core's back. The index is checked on every move. A change that the owner
/// only hears of, such as a host's automation or its own edits coming back from the host's view of the points, goes
/// through FollowChange(), which keeps the drag the user is making as long as its points are where it left them.
///
/// Locking. Every read and change of points takes the owner's lock, which must be re-entrant; none means no locking.
/// The audio thread, which takes the same lock, never sees a half-done edit.
///
/// UI thread only.
class YEnvelopePointEditor
{
public:
    using Point = YEnvelope::Point;
    using PointList = YArray<Point*>;

    enum class DragMode
    {
        SelectArea,
        MovePoint,
        MoveSelection,
        Curvature,
        MoveSegment, ///< both end points of a segment
        SmoothingLeft,
        SmoothingRight
    };

    enum class InputResult
    {
        Ignored,
        Handled,
        OpenMenu ///< the right button asks for the menu over MenuRequest()
    };

    /// What the menu that the right button opens acts on.
    struct MenuRequest
    {
        PointList points;
        bool insertAllowed = true; ///< false when the menu is about a point
        int x = 0;                 ///< where it was asked for
        int y = 0;
    };

    struct Rectangle
    {
        double x1 = 0.0;
        double y1 = 0.0;
        double x2 = 0.0;
        double y2 = 0.0;
    };

    struct Position
    {
        double x = 0.0;
        double y = 0.0;
    };

    /// Pixel tolerances of the hit tests: a distance below these hits.
    static constexpr int kPointReach = 6;
    static constexpr int kCurvatureReach = 5;
    static constexpr int kSmoothingReachX = 9;
    static constexpr int kLineReach = 3;

    /// Share of the range that one pixel moves in a fine drag (Shift held).
    static constexpr double kFineStep = 0.0001;
    static constexpr double kWheelStep = 0.05;

    explicit YEnvelopePointEditor(YEnvelope& envelope) : envelope_(&envelope) {}

    /// Edits another envelope. Ends any drag.
    void SetEnvelope(YEnvelope& envelope);
    [[nodiscard]] YEnvelope& GetEnvelope() const noexcept { return *envelope_; }

    /// The owner's lock of the envelope, not owned; null for none.
    void SetLock(YSynchronizer* lock) noexcept { lock_ = lock; }
    [[nodiscard]] YSynchronizer* GetLock() const noexcept { return lock_; }

    // Limits

    int minimumPoints = 0;       ///< a double click removes no point from an envelope of this many or fewer
    int maximumPoints = INT_MAX; ///< no point is inserted into an envelope of this many

    // Change announcements

    /// Posts the owner's change events. Called for every announced change.
    std::function<void()> onChange;

    /// Whether changes are announced at once; otherwise they stay pending until a button is released.
    bool liveNotification = true;

    /// Announces at once when live, otherwise only sets the pending flag to `pending`.
    void NotifyChange(bool pending);
    [[nodiscard]] bool IsChangePending() const noexcept { return changePending_; }

    // The drag, for painting and the cursor

    [[nodiscard]] bool IsDragging() const noexcept { return dragging_; }
    [[nodiscard]] DragMode GetDragMode() const noexcept { return dragMode_; }

    /// The dragged point (or segment start), -1 for none. Looked up afresh: points move in the list.
    [[nodiscard]] int GetDragIndex() const;

    /// The two end points of a dragged segment, or null.
    [[nodiscard]] const Point* GetSegmentStart() const noexcept { return segmentStart_; }
    [[nodiscard]] const Point* GetSegmentEnd() const noexcept { return segmentEnd_; }

    /// Corners of the rubber band in envelope units, as the user drew them.
    [[nodiscard]] const Rectangle& GetSelectionRectangle() const noexcept { return selection_; }

    /// Stops a drag at once. Call it after replacing the points from outside.
    void EndDrag() noexcept;

    /// Call it after the points may have changed from outside. A drag goes on while the envelope has as many points as
    /// the last input left it and each point of the drag has the index that it had then; otherwise it ends, for the
    /// drag could no longer tell its point from another.
    void FollowChange();

    // Hit tests, in pixels. They use the computer as the last painting built it.

    [[nodiscard]] int HitTestPoint(const YPointEditView& view, int x, int y) const;
    [[nodiscard]] int HitTestCurvature(const YPointEditView& view, int x, int y);
    [[nodiscard]] int HitTestSmoothing(const YPointEditView& view, int x, int y, bool& leftSide) const;
    [[nodiscard]] int HitTestLine(const YPointEditView& view, int x, int y);

    /// The evaluator of the curve that the hit tests and the painting use.
    [[nodiscard]] YEnvelopeComputer& GetComputer() noexcept { return computer_; }

    /// Where the curvature handle of segment `index` lies, in envelope units. `computer` holds the curve.
    [[nodiscard]] static Position GetCurvatureHandle(const YEnvelope& envelope, int index, YEnvelopeComputer& computer);

    /// The two ends of a point's smoothing bar, in envelope units.
    [[nodiscard]] static YEnvelope::Interval GetSmoothingHandles(const YEnvelope& envelope, int index);

    /// Whether a point's segment shows a curvature handle.
    [[nodiscard]] static bool HasCurvatureHandle(const Point& point) noexcept;

    [[nodiscard]] static bool IsProtected(const Point& point) noexcept
    {
        return point.HasAny(Point::Fixed | Point::Undeletable | Point::Locked);
    }

    /// Not pinned in both axes and not Locked.
    [[nodiscard]] static bool CanMove(const Point& point) noexcept
    {
        return !point.HasAll(Point::Fixed | Point::Undeletable) && !point.HasAny(Point::Locked);
    }

    // Editing at the pointer

    /// Inserts a point at the pointer and makes it the dragged one. `direction` (previous x minus x, or 0) removes a
    /// neighbour that lies on the straight line to the pointer, unless it is protected.
    void InsertPoint(YPointEditView& view, int x, int y, int direction);

    /// Free-hand drawing over the columns between the previous and the current pointer x.
    void DrawAt(YPointEditView& view, int x, int y, int previousX);

    /// Returns whether the unprotected point under the pointer was removed.
    bool RemovePointAt(YPointEditView& view, int x, int y);

    /// Removes the unprotected points in the columns that the pointer swept.
    void RemovePointsInSpan(YPointEditView& view, int x, int previousX);

    /// Appends the selected points, or all points when none is selected, to what `points` holds.
    void CollectEditPoints(PointList& points) const;

    /// Mouse and keyboard input at a position relative to the view's control.
    InputResult HandleInput(YPointEditView& view, const YSystemEvent& event, int x, int y);
    [[nodiscard]] MenuRequest& GetMenuRequest() noexcept { return menu_; }

    // Commands on a list of points, such as a menu's. Each keeps `points` free of removed points.

    /// Runs `edit` under the lock, then validates, announces and repaints.
    void EditPoints(YPointEditView& view, const std::function<void()>& edit, bool validate = false);

    /// Spaces the listed points evenly between the first and the last; then sorts and validates.
    void DistributePoints(YPointEditView& view, PointList& points);

    /// Moves each listed point's y by up to a tenth of the value range, from the shared random sequence.
    void RandomizePoints(YPointEditView& view, PointList& points);

    /// Removes the listed points that are neither Fixed nor Undeletable.
    void ClearPoints(YPointEditView& view, PointList& points);

    /// Replaces the points by a staircase of `values`, one step each across the x range; then validates.
    void BuildSteps(YPointEditView& view, std::span<const float> values);

    /// Brings the points back into their ranges and order; ends the drag if it lost its points.
    void Validate();

private:
    struct Span
    {
        int left;
        int right;
    };

    /// Where the points of a drag lie in the list.
    struct DragPlace
    {
        int pointCount = 0;
        std::array<int, 3> indices{-1, -1, -1}; ///< of the dragged point and the segment's ends; -1 for none

        bool operator==(const DragPlace&) const = default;
    };

    /// Under the lock.
    [[nodiscard]] DragPlace FindDragPlace() const;

    [[nodiscard]] double ValueOfColumn(const YPointEditView& view, double x) const;
    [[nodiscard]] double ValueOfRow(const YPointEditView& view, double y) const;
    [[nodiscard]] double SnapX(YPointEditView& view, double value) const;
    [[nodiscard]] double SnapY(YPointEditView& view, double value) const;
    [[nodiscard]] int ColumnOf(const YPointEditView& view, const Point& point) const;
    [[nodiscard]] int RowOf(const YPointEditView& view, const Point& point) const;

    /// Removes one point, ending the drag if it was one of the drag's.
    void RemovePoint(int index);

    /// Forgets the drag's points that are no longer in the envelope, and ends the drag if any were.
    void RefreshDrag();
    void PrunePoints(PointList& points) const;
    void RemoveDuplicates();
    void Thin(const YPointEditView& view, int index, int x, int y, int direction);

    InputResult Dispatch(YPointEditView& view, const YSystemEvent& event, int x, int y);
    InputResult OnLeftPress(YPointEditView& view, const YSystemEvent& event, int x, int y);
    InputResult OnMove(YPointEditView& view, const YSystemEvent& event, int x, int y);
    InputResult OnLeftRelease(const YSystemEvent& event);
    InputResult OnDoubleClick(YPointEditView& view, int x, int y);
    InputResult OnRightRelease(YPointEditView& view, const YSystemEvent& event, int x, int y);
    InputResult OnWheel(YPointEditView& view, const YSystemEvent& event, int x, int y);
    InputResult OnKey(YPointEditView& view, const YSystemEvent& event);

    void MovePoints(YPointEditView& view, const YSystemEvent& event, int x, int y);
    void MoveCurvature(const YPointEditView& view, int x, int y);
    void MoveSegment(YPointEditView& view, const YSystemEvent& event, int x, int y);
    void MoveSmoothing(const YPointEditView& view, int x);
    void ApplySelection(bool keep);
    InputResult PostPending();

    YEnvelope* envelope_;
    YSynchronizer* lock_ = nullptr;
    YEnvelopeComputer computer_;

    bool dragging_ = false;
    bool changePending_ = false;
    DragMode dragMode_ = DragMode::SelectArea;
    const Point* dragPoint_ = nullptr; ///< the moved point, or the start of the dragged segment or curvature
    const Point* segmentStart_ = nullptr;
    const Point* segmentEnd_ = nullptr;
    DragPlace dragPlace_; ///< as the last input that left a drag going left it
    int lastX_ = 0;
    int lastY_ = 0;
    Rectangle selection_;
    MenuRequest menu_;
};
