/*
 * Connects an envelope with the editor that shows it. Mouse and keyboard events pass through a
 * short-lived View to the point-editing core, whose change callback comes back as `onChange` and
 * `onEdit`. The envelope is either the owner's or an empty one that the graph holds itself, and
 * SetEnvelope() switches it together with its lock. The hit tests behind input and cursor use the
 * mapping cached by UpdateMapping(), so that has to be current before they run.
 */
#include "gui/editors/envelope/YEnvelopeGraph.h"

#include "core/text/Translation.h"
#include "core/text/YStringFormatter.h"
#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLArchive.h"
#include "gui/editors/envelope/YEnvelopeGraphMenu.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/window/input/YSystemEvent.h"

namespace
{

/// OverrideUnitsX and OverrideUnitsY in this range label the axis with the integers 1 to the value.
constexpr int kFewestUnits = 3;
constexpr int kMostUnits = 100;
// Only fills the unit renderers at construction; UpdateMapping() gives them marks from 1 to the
// envelope's count before it hands them to an editor.
constexpr int kDefaultUnits = 10;

// A comma ends an entry, and lines without one run together: a lost comma would merge two help
// items.
constexpr const char* kHelpItems[] = {
    "<control>Left mouse button</control> can be used to select points. If there is a <i>point</i>, you can move it "
    "(or the entire selection) by dragging it. If there is a <i>curvature circle</i>, you can setup tension by "
    "dragging it. If there is a <i>line</i>, you can drag both edge points of it. If there is a <i>smoothing "
    "controller</i>, you can drag its size. Hold <control>Shift</control> to drag more accurately. Hold "
    "<control>Ctrl</control> to create a new point and remove any points above or below.",
    "<control>Left mouse button double click</control> can be used to create a new point. If there is a "
    "<i>point</i>, it will be removed instead. If there is a <i>curvature circle</i>, zero tension will be set. If "
    "there is a <i>smoothing controller</i>, zero size will be set.",
    "<control>Right mouse button</control> shows a context menu relevant to object under the cursor or the entire "
    "selection. Hold <control>Ctrl</control> to create or remove any points above or below.",
    "<control>Middle mouse button</control> drag creates a new point and removes any points above or below. It is "
    "equal to holding Ctrl and dragging using left mouse button.",
    "<control>Mouse wheel</control> over a point modifies its smoothing controller. If the point is selected, the "
    "entire selection is modified.",
    "<control>Ctrl+A</control> selects all points. <control>Delete</control> deletes all selected points.",
};

// Both limits belong to the range. Any other count, such as 0 or 2, means that the axis keeps its
// normal labels.
bool IsUnitCount(int units) noexcept
{
    return units >= kFewestUnits && units <= kMostUnits;
}

} // namespace

double YEnvelopeGraph::View::SnapToGridX(double fraction)
{
    return editor_.SnapToGridX(fraction);
}

double YEnvelopeGraph::View::SnapToGridY(double fraction)
{
    return editor_.SnapToGridY(fraction);
}

void YEnvelopeGraph::View::Repaint()
{
    editor_.Invalidate();
}

// `ownEnvelope_` is declared before `editing_`, so the envelope exists when the core takes a
// reference to it.
YEnvelopeGraph::YEnvelopeGraph() : ownEnvelope_(std::make_unique<YEnvelope>()), editing_(*ownEnvelope_)
{
    xUnits_.SetIntegerMarks(0, kDefaultUnits, 1);
    yUnits_.SetIntegerMarks(0, kDefaultUnits, 1);
    // Changes made by the core name the graph as sender of `onEdit`. The callback holds `this`, so
    // the graph must stay at its address.
    editing_.onChange = [this] { PostChange(this); };
}

YEnvelopeGraph::~YEnvelopeGraph() = default;

YString YEnvelopeGraph::RootLevelPointText(const YGraphEditor& editor, const YEnvelopeGraph& /*graph*/,
                                           const YEnvelope::Point& point)
{
    return YStringFormatter(TranslateText("In : {0}\nOut : {1}"))
        .Arg(YGraphEditor::RootLevelText(editor, point.x))
        .Arg(YGraphEditor::RootLevelText(editor, point.y))
        .ToString();
}

void YEnvelopeGraph::SetEnvelope(YEnvelope* envelope, YSynchronizer* lock)
{
    if (envelope != nullptr)
    {
        editing_.SetEnvelope(*envelope);
        editing_.SetLock(lock);
        // Freed only after the core has moved to the other envelope. The argument must therefore
        // never be the graph's own envelope, which would be destroyed here while in use.
        ownEnvelope_.reset();
        return;
    }
    // The new envelope is made and handed to the core first; the assignment at the end then frees
    // the previous own one, if there was one, when nothing uses it any more.
    auto own = std::make_unique<YEnvelope>();
    editing_.SetEnvelope(*own);
    editing_.SetLock(nullptr);
    ownEnvelope_ = std::move(own);
}

// Listeners of `onChange` run before those of `onEdit`. The first always see the graph as sender,
// the second see `editor`.
void YEnvelopeGraph::PostChange(YObject* editor)
{
    onChange.Post({this});
    onEdit.Post({editor});
}

void YEnvelopeGraph::NotifyPresetChanged()
{
    // The preset has replaced the points, so a drag must not go on with positions of the old ones
    // when the listeners run.
    EndDrag();
    PostChange(this);
}

YGraphRange YEnvelopeGraph::GetRange() const
{
    const YEnvelope& envelope = GetEnvelope();
    return {envelope.minX, envelope.maxX, envelope.minY, envelope.maxY};
}

void YEnvelopeGraph::UpdateMapping(const YGraphEditor& editor)
{
    YGraphWithRanges::UpdateMapping(editor);

    // The interface passes a const editor, but its lock pointer and its override renderers are set
    // here.
    auto& mutableEditor = const_cast<YGraphEditor&>(editor);
    // An editor that already has a data lock keeps it. A lent one stays in the editor after this
    // call, so the graph has to outlive its use there.
    if (mutableEditor.graphDataLock == nullptr)
        mutableEditor.graphDataLock = &ownLock_;
    // Comes after the lending, because it locks through the pointer that may just have been set.
    const YLockGuard guard(mutableEditor.graphDataLock);
    const YEnvelope& envelope = GetEnvelope();
    if (IsUnitCount(envelope.overrideUnitsX))
        xUnits_.SetIntegerMarks(1, envelope.overrideUnitsX, 1);
    // Set on every call, so an override also goes away again: a count of 16 labels the axis 1 to
    // 16, and a later count of 0 puts null here.
    mutableEditor.xAxisOverrideRenderer = IsUnitCount(envelope.overrideUnitsX) ? &xUnits_ : nullptr;
    if (IsUnitCount(envelope.overrideUnitsY))
        yUnits_.SetIntegerMarks(1, envelope.overrideUnitsY, 1);
    mutableEditor.yAxisOverrideRenderer = IsUnitCount(envelope.overrideUnitsY) ? &yUnits_ : nullptr;
}

bool YEnvelopeGraph::HandleMouse(YGraphEditor& editor, const YSystemEvent& event)
{
    if (!event.IsMouse() && !event.IsKeyboard())
        return false;
    const YPoint local = editor.ToLocal(event.position);
    const bool outside = !editor.GetLocalRect().Contains(local);
    // Only presses outside are refused. Moves and releases outside still reach the core, so a drag
    // can continue beyond the editor's edge and end there.
    if (outside && (event.kind == YEventKind::LeftButtonDown || event.kind == YEventKind::LeftButtonDoubleClick))
        return false;

    View view(*this, editor);
    // Declared outside the locked block, because the decision to open the menu is made after the
    // lock is released.
    YEnvelopePointEditor::InputResult result = YEnvelopePointEditor::InputResult::Ignored;
    {
        const auto lock = editor.LockForWriting();
        result = editing_.HandleInput(view, event, local.x, local.y);
    }
    // The menu runs a modal loop of its own, so the editor's lock is not held across it. Its answer may be Gone, with
    // the graph and the editor: nothing of either is touched after it, and the editor watches itself.
    if (result == YEnvelopePointEditor::InputResult::OpenMenu)
        static_cast<void>(OpenMenu(editor));
    return result != YEnvelopePointEditor::InputResult::Ignored;
}

YModalValue YEnvelopeGraph::OpenMenu(YGraphEditor& editor)
{
    // Moved into a local first: the menu's modal loop may bring new input to the core or destroy
    // the graph, and the request must not depend on either.
    YEnvelopePointEditor::MenuRequest request = std::move(editing_.GetMenuRequest());
    YEnvelopeGraphMenu menu(editor, *this, {request.x, request.y}, request.points, request.insertAllowed);
    return menu.ExecuteMenu();
}

std::optional<YStdCursor> YEnvelopeGraph::GetCursor(const YGraphEditor& editor, YPoint point) const
{
    const YEnvelope& envelope = GetEnvelope();
    // During a drag its mode decides the cursor, wherever the mouse is, as it may have left the
    // handle it took hold of. A mode not listed falls through to the hit tests.
    if (editing_.IsDragging())
    {
        switch (editing_.GetDragMode())
        {
        case YEnvelopePointEditor::DragMode::SelectArea:
            return YStdCursor::Arrow;
        case YEnvelopePointEditor::DragMode::MovePoint:
        case YEnvelopePointEditor::DragMode::MoveSelection:
            return YStdCursor::Move;
        case YEnvelopePointEditor::DragMode::Curvature:
            return YStdCursor::Link;
        case YEnvelopePointEditor::DragMode::MoveSegment:
            return YStdCursor::ArrowUD;
        case YEnvelopePointEditor::DragMode::SmoothingLeft:
        case YEnvelopePointEditor::DragMode::SmoothingRight:
            return YStdCursor::ArrowLR;
        }
    }
    const YModifiers keys = editor.GetMouseKeyState();
    if (HasFlags(keys, YModifiers::Alt))
        return std::nullopt;
    // In drawing mode the pen shows everywhere, so no hit test is needed.
    if (envelope.drawingMode != 0)
        return YStdCursor::Pen;

    // The hit tests evaluate the computer, which is the graph's cache and not what it shows.
    // Snapping prepares the grid of the last painting: it changes nothing that the editor shows.
    auto& editing = const_cast<YEnvelopePointEditor&>(editing_);
    const View view(*this, const_cast<YGraphEditor&>(editor));
    // The tests and the checks of the found points read the point list, so one lock covers them
    // all and an index stays valid between its test and its use.
    const YLockGuard guard(editing.GetLock());
    const auto& points = envelope.points;
    bool leftSide = false;
    // The order sets the priority where handles overlap: point, curvature, smoothing, line. A hit
    // that cannot be moved does not end the search, so a handle below it may still set the cursor.
    // A miss is negative, so `index >= 0` must be checked before indexing.
    if (const int index = editing.HitTestPoint(view, point.x, point.y);
        index >= 0 && YEnvelopePointEditor::CanMove(points[index]))
        return YStdCursor::Move;
    if (const int index = editing.HitTestCurvature(view, point.x, point.y);
        index >= 0 && !points[index].HasAny(YEnvelope::Point::Locked))
        return YStdCursor::Link;
    // `leftSide` is filled by the test but not needed here, as both sides show the same cursor.
    if (const int index = editing.HitTestSmoothing(view, point.x, point.y, leftSide);
        index >= 0 && !points[index].HasAny(YEnvelope::Point::Locked))
        return YStdCursor::ArrowLR;
    // Line `index` joins the points `index` and `index + 1`. Dragging it moves both, so one locked
    // end is enough to rule it out.
    if (const int index = editing.HitTestLine(view, point.x, point.y);
        index >= 0 && !points[index].HasAny(YEnvelope::Point::Locked) &&
        !points[index + 1].HasAny(YEnvelope::Point::Locked))
        return YStdCursor::ArrowUD;
    // Over free space Ctrl shows the pen, because a press would then create a point.
    return HasFlags(keys, YModifiers::Ctrl) ? YStdCursor::Pen : YStdCursor::Arrow;
}

void YEnvelopeGraph::AppendHelp(YXMLItem& help) const
{
    for (const char* text : kHelpItems)
        help.AddSubItem("controlitem").SetText(TranslateText(text));
}

bool YEnvelopeGraph::StoreState(YXMLItem& item) const
{
    // Storing and loading share Serialize(); the archive decides the direction, so both always
    // cover the same fields.
    GetEnvelope().Serialize(YXMLArchive::Storing(item));
    return true;
}

void YEnvelopeGraph::LoadState(const YXMLItem& item)
{
    // Loading replaces the points, so a drag that refers to the old ones ends before it.
    EndDrag();
    GetEnvelope().Serialize(YXMLArchive::Loading(const_cast<YXMLItem&>(item)));
}
