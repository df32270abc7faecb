/*
 * Builds and runs the modal properties window of an envelope graph. The constructor lays out the
 * check boxes and command buttons, and adds the point groups only when the point list is not
 * empty. Handlers that change points work through EditPoints or through the graph's point editor
 * with a View, and end in PostChangeEvent; the drawing and snap options only repaint the editor.
 * ExecuteMenu shows the window and passes its result to Execute, which inserts or clears points.
 * The point list is the caller's and is held by reference, so step generation empties it before it
 * closes the window.
 */
#include "gui/editors/envelope/YEnvelopeGraphMenu.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/text/Translation.h"
#include "core/text/YStringFormatter.h"
#include "core/threads/YLockGuard.h"
#include "gui/controls/buttons/YButtonWithInfo.h"
#include "gui/controls/buttons/YCheckBoxWithInfo.h"
#include "gui/controls/values/YSelector.h"
#include "gui/editors/envelope/PointTypeIcons.h"
#include "gui/editors/envelope/YEnvelopeGraph.h"
#include "gui/editors/steps/YStepSequencerEditor.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutOccupyBorder.h"
#include "gui/window/layouts/YLayoutSide.h"

#include <algorithm>

namespace
{

using Point = YEnvelope::Point;

constexpr int kOkButtonHeight = 20;
// The smallest unit count the grid menu offers. OnGridUnitsMenu stores a smaller choice as 0, the
// value that the menu ticks as "Disable".
constexpr int kFewestUnits = 3;
constexpr int kMostListedUnits = 16;
// The item value of "Disable". It must stay below kFewestUnits, so that it is stored as 0, and
// must differ from YMenu::kNoResult, or choosing it would look like a dismissed menu.
constexpr std::int64_t kDisableUnits = 0;

/// The steps of the first use of "Step sequencer", all at the step base value.
constexpr std::int32_t kFirstStepCount = 8;

/// Whether the editor's last painting drew grid lines on an axis: snapping then moves some position.
bool HasGrid(double (YGraphEditor::*snap)(double), YGraphEditor& editor)
{
    constexpr double kProbes[] = {0.1234567, 0.3456789, 0.6543211, 0.8765433};
    return std::ranges::any_of(kProbes, [&](double probe) { return (editor.*snap)(probe) != probe; });
}

} // namespace

YEnvelopeGraphMenu::YEnvelopeGraphMenu(YGraphEditor& editor, YEnvelopeGraph& graph, YPoint pressPosition,
                                       YEnvelopePointEditor::PointList& points, bool insertAllowed)
    : YWindowMenu("EnvelopeMenu"), editor_(editor), graph_(graph), points_(points), pressPosition_(pressPosition)
{
    // The style must be taken over before Build runs, because BuildPointGroups reads the shape
    // colour through GetColor and draws the icons with it.
    InheritStyle(&editor);
    GuardEntry("YEnvelopeGraphMenu::YEnvelopeGraphMenu", [&] { Build(insertAllowed); });
}

YEnvelopeGraphMenu::~YEnvelopeGraphMenu()
{
    // The type selector shows the icons, which are members and go before the control base would delete it.
    DeleteChildren();
}

// Creates the rows from top to bottom. Control pointers for rows that are left out stay null, so
// code that runs whatever was built must check them, as OnGlobalChange does for the snap boxes.
void YEnvelopeGraphMenu::Build(bool insertAllowed)
{
    const YEnvelope& envelope = graph_.GetEnvelope();
    const YEnvelopePointEditor& editing = graph_.GetEditing();
    // The count lets the "Locked" box show a tick only if no point in the list is unlocked. With 2
    // of 3 points locked the box is clear, and ticking it locks all 3.
    lockedCount_ = static_cast<int>(
        std::ranges::count_if(points_, [](const Point* point) { return point->HasAny(Point::Locked); }));

    const int count = points_.GetCount();
    // "All" is tested before "one": when the envelope's only point is in the list, the caption is
    // "Properties of all points", not "Point properties".
    const YString caption = count == envelope.points.GetCount() ? TranslateText("Properties of all points")
                            : count == 1                        ? TranslateText("Point properties")
                                                                : FormatText("Properties of {0} points", count);
    SetCaption(caption, YCaptionType::Normal);
    {
        // The braces release the write lock before the child controls are added.
        const auto lock = LockForWriting();
        SetControlType(YControlType::Window);
    }

    auto& bottom = AddLayout<YLayoutBottom>();
    auto& ok = AddChild<YButton>("okbutton", YStandardButton::Ok);
    ok.minimalClientSize.height = kOkButtonHeight;
    ok.MakeDefault();
    bottom.Add(ok);

    // Options
    auto& options = AddLayout<YLayoutTop>();
    drawingMode_ = AddCheckBox(options, *this, "DrawingMode", "Drawing mode",
                               "Drawing mode hides smoothing and curvatures and lets you draw the shape.",
                               envelope.drawingMode != 0, &YEnvelopeGraphMenu::OnGlobalChange);
    locked_ = AddCheckBox(options, *this, "Locked", "Locked", "Locked points cannot be moved or changed.",
                          lockedCount_ == count, &YEnvelopeGraphMenu::OnLockChange);

    // Grid
    auto& grid = AddLayout<YLayoutTop>();
    // Both snap boxes report to OnGlobalChange, while the button inside each box opens the unit
    // choice for its own axis. The click comes long after this function has returned, so yAxis is
    // captured by value.
    const auto addSnap = [&](const char* boxName, const char* title, bool checked, bool yAxis) {
        YCheckBoxWithInfo* box = AddCheckBox(grid, *this, boxName, title,
                                             "In snap to grid mode most operations are moved to the nearest grid.",
                                             checked, &YEnvelopeGraphMenu::OnGlobalChange);
        auto& units = box->AddChild<YButton>("Menu", YContent(YStdIcon::Process));
        box->AddLayout<YLayoutRight>().Add(units);
        units.onClick.Connect(this, [this, yAxis] { OnGridUnitsMenu(yAxis); });
        return box;
    };
    // An axis without grid lines gets no box and its pointer stays null, which leaves the
    // envelope's snap option for that axis untouched.
    if (HasGrid(&YGraphEditor::SnapToGridX, editor_))
        snapX_ = addSnap("SnaptogridX", "Snap to grid X", envelope.snapToGridX, false);
    if (HasGrid(&YGraphEditor::SnapToGridY, editor_))
        snapY_ = addSnap("SnaptogridY", "Snap to grid Y", envelope.snapToGridY, true);

    // Commands
    auto& commands = AddLayout<YLayoutTop>();
    if (insertAllowed)
    {
        auto& insert = AddButton(commands, *this, "Insert", "Insert point", "Creates a point at mouse position.",
                                 YStdIcon::Pencil, nullptr);
        // No handler is connected. The click ends the window with this value, and Execute
        // recognises the command by it.
        insert.modalValue = kInsertPoint;
        // The limit counts the whole envelope, not the list: with a maximum of 10 the button works
        // at 9 points and is disabled at 10.
        insert.SetEnabled(envelope.points.GetCount() < editing.maximumPoints);
    }
    AddButton(commands, *this, "StepSequencer", "Step sequencer", "Generates the envelope from step sequencer.",
              YStdIcon::Process, &YEnvelopeGraphMenu::OnStepSequencer);

    // Without points there is nothing for the point groups to show, and BuildPointGroups would
    // dereference a missing first point.
    if (count == 0)
    {
        AddLayout<YLayoutOccupyBorder>(0, 2, 0, 0);
        return;
    }
    BuildPointGroups();
}

void YEnvelopeGraphMenu::BuildPointGroups()
{
    const YEnvelope& envelope = graph_.GetEnvelope();
    const int count = points_.GetCount();
    // The list must not be empty here. Where its points differ, the controls below show the state
    // of the first one, and a change then writes the same value to the whole list.
    const Point& first = *points_.First();

    auto& pointRow = AddLayout<YLayoutTop>();
    // Offered from three points up, since two have no point between them to space out.
    if (count > 2)
        AddButton(pointRow, *this, "Distribute", "Distribute points", "Makes all points equally spaced.",
                  YStdIcon::Process, &YEnvelopeGraphMenu::OnDistribute);
    AddButton(pointRow, *this, "Randomize", "Randomize", "Modifies Y coordinates slightly.", YStdIcon::Process,
              &YEnvelopeGraphMenu::OnRandomize);
    auto& clear = AddChild<YButtonWithInfo>("Clear", TranslateText("Clear points"),
                                            TranslateText("Deletes all points."), YStdIcon::Delete);
    clear.modalValue = kClearPoints;
    // Disabled once the envelope is down to its minimum: with a minimum of 2, clearing is possible
    // at 3 points but not at 2.
    clear.SetEnabled(envelope.points.GetCount() > graph_.GetEditing().minimumPoints);
    pointRow.Add(clear);

    // Point-type icons, in the colour of the menu that shows them at the time it opens: a graph editor draws on the
    // inverse of the menu's background, and its pale shapes would hardly show on the menu's.
    const YColor iconColor = GetColor(YStdColor::Shape);
    for (int type = 0; type < kPointTypeCount; ++type)
        DrawPointTypeIcon(icons_[static_cast<std::size_t>(type)], static_cast<YEnvelopePointType>(type), iconColor);

    // The panel's name serves both as the control's name and as the text to translate for its
    // caption, so renaming one changes the other.
    const auto addPanel = [this](const char* panelName) -> YPanel& {
        auto& panel = AddChild<YPanel>(panelName, true);
        panel.SetCaption(TranslateText(panelName), YCaptionType::Normal);
        AddLayout<YLayoutTop>().Add(panel);
        return panel;
    };

    YPanel& curvature = addPanel("Curvature");
    typeSelector_ = &curvature.AddChild<YSelector>("Value");
    for (int type = 0; type < kPointTypeCount; ++type)
    {
        // The item takes the address of a member bitmap, so icons_ must stay in place for as long
        // as the selector exists.
        YContent item(YString(GetEnumName(static_cast<YEnvelopePointType>(type))),
                      &icons_[static_cast<std::size_t>(type)], YImagePosition::Above);
        typeSelector_->AddItem(item);
    }
    // The value is clamped to the items that exist: a stored type of 12 or more shows as item 11,
    // a negative one as item 0. It is set before the handler is connected, so that merely showing
    // it writes nothing to the points.
    typeSelector_->SetValue(std::clamp(static_cast<int>(first.type), 0, kPointTypeCount - 1));
    typeSelector_->onChange.Connect(this, [this] { OnCurvatureChange(); });
    curvature.AddLayout<YLayoutTop>().Add(*typeSelector_);
    AddButton(curvature.AddLayout<YLayoutTop>(), curvature, "Clear", "Clear curvature",
              "Makes the curvature default value, thus straight line.", YStdIcon::Delete,
              &YEnvelopeGraphMenu::OnClearCurvature);

    YPanel& smoothing = addPanel("Smoothing");
    auto& sides = smoothing.AddLayout<YLayoutTop>();
    lockSides_ = AddCheckBox(sides, smoothing, "LockSides", "Lock sides",
                             "If enabled smoothing factor will be equal on both sides.", first.HasAny(Point::LockSides),
                             &YEnvelopeGraphMenu::OnLockSidesChange);
    proportional_ = AddCheckBox(sides, smoothing, "Proportional", "Proportional",
                                "If enabled the smoothing area size will be defined by the smaller side.",
                                first.HasAny(Point::Proportional), &YEnvelopeGraphMenu::OnProportionalChange);
    // The box stands for a choice of two algorithms. A smoothing type other than Mode2 shows as
    // clear, and clearing the box stores Mode1.
    fasterSmoothing_ =
        AddCheckBox(smoothing.AddLayout<YLayoutTop>(), smoothing, "FasterSmoothness", "Faster smoothing",
                    "Enables slightly faster algorithm, which can however often cause unnecessary curving.",
                    first.smoothingType == YEnvelopeSmoothingType::Mode2, &YEnvelopeGraphMenu::OnSmoothnessCheckChange);
    AddButton(smoothing.AddLayout<YLayoutTop>(), smoothing, "Clear", "Clear smoothing",
              "Makes the smoothing length zero, thus disabled.", YStdIcon::Delete,
              &YEnvelopeGraphMenu::OnClearSmoothing);
}

// The box becomes a child of `parent`, while `row` only places it, so a box in a panel needs a row
// of that same panel. The state goes in with the constructor, before the handler is connected, so
// building the window changes no option.
YCheckBoxWithInfo* YEnvelopeGraphMenu::AddCheckBox(YLayout& row, YControl& parent, const char* boxName,
                                                   const char* title, const char* hint, bool checked, Handler handler)
{
    auto& box = parent.AddChild<YCheckBoxWithInfo>(boxName, TranslateText(title), TranslateText(hint), checked);
    box.onChange.Connect(this, [this, handler] { (this->*handler)(); });
    row.Add(box);
    return &box;
}

YButtonWithInfo& YEnvelopeGraphMenu::AddButton(YLayout& row, YControl& parent, const char* buttonName,
                                               const char* title, const char* hint, YStdIcon icon, Handler handler)
{
    auto& button = parent.AddChild<YButtonWithInfo>(buttonName, TranslateText(title), TranslateText(hint), icon);
    if (handler != nullptr)
        button.onClick.Connect(this, [this, handler] { (this->*handler)(); });
    row.Add(button);
    return button;
}

YModalValue YEnvelopeGraphMenu::ExecuteMenu()
{
    // Execute runs inside the guard too, so a failure while inserting or clearing is answered with
    // Cancel although the window had closed with another result.
    return GuardEntry("YEnvelopeGraphMenu::ExecuteMenu", YModalValue::Cancel, [&] {
        CalculateMinimalSize();
        PlaceWindowAt(GetScreenMousePosition());
        const YModalValue result = ShowModal(&editor_);
        Execute(result);
        return result;
    });
}

void YEnvelopeGraphMenu::Execute(YModalValue result)
{
    YEnvelopeGraph::View view(graph_, editor_);
    if (result == kInsertPoint)
    {
        // Uses the position kept since construction, because by now the pointer has moved to the
        // menu's button.
        graph_.GetEditing().InsertPoint(view, pressPosition_.x, pressPosition_.y, 0);
    }
    else if (result == kClearPoints)
    {
        graph_.GetEditing().ClearPoints(view, points_);
        PostChangeEvent();
    }
}

void YEnvelopeGraphMenu::PostChangeEvent()
{
    graph_.onChange.Post({&graph_});
    graph_.onEdit.Post({this});
    editor_.Invalidate();
}

void YEnvelopeGraphMenu::EditPoints(const char* operation, const std::function<void(Point&)>& edit)
{
    GuardEntry(operation, [&] {
        {
            // The lock spans the whole loop, so a reader that copies the envelope under it, as
            // Paint does, finds either none or all of the points changed. It is released before
            // the events are posted. If an edit throws, the events are skipped and points already
            // edited keep their change.
            const YLockGuard guard(graph_.GetLock());
            for (Point* point : points_)
                edit(*point);
        }
        PostChangeEvent();
    });
}

// Writes every option from its box, whichever box was clicked, so the handler needs no sender. It
// posts neither onChange nor onEdit.
void YEnvelopeGraphMenu::OnGlobalChange()
{
    GuardEntry("YEnvelopeGraphMenu::OnGlobalChange", [&] {
        YEnvelope& envelope = graph_.GetEnvelope();
        envelope.drawingMode = drawingMode_->IsChecked() ? 1 : 0;
        if (snapX_ != nullptr)
            envelope.snapToGridX = snapX_->IsChecked();
        if (snapY_ != nullptr)
            envelope.snapToGridY = snapY_->IsChecked();
        editor_.Invalidate();
    });
}

void YEnvelopeGraphMenu::OnCurvatureChange()
{
    // The index can be cast to the type because BuildPointGroups adds the items in the order of
    // the enum values, 0 to 11. Reordering the items would store wrong types.
    const auto type = static_cast<YEnvelopePointType>(typeSelector_->GetIndex());
    EditPoints("YEnvelopeGraphMenu::OnCurvatureChange", [type](Point& point) { point.type = type; });
}

void YEnvelopeGraphMenu::OnSmoothnessCheckChange()
{
    const auto type = fasterSmoothing_->IsChecked() ? YEnvelopeSmoothingType::Mode2 : YEnvelopeSmoothingType::Mode1;
    EditPoints("YEnvelopeGraphMenu::OnSmoothnessCheckChange", [type](Point& point) { point.smoothingType = type; });
}

void YEnvelopeGraphMenu::SetFlag(const char* operation, YCheckBoxWithInfo* box, std::uint8_t flag)
{
    // The box is read once, before the lock is taken, so each point gets the same state. Points
    // with mixed flags become uniform: if 1 of 3 has the flag, ticking gives it to all 3 and
    // clearing removes it from all 3.
    const bool on = box->IsChecked();
    EditPoints(operation, [flag, on](Point& point) { point.SetFlags(flag, on); });
}

void YEnvelopeGraphMenu::OnLockChange()
{
    SetFlag("YEnvelopeGraphMenu::OnLockChange", locked_, Point::Locked);
}

void YEnvelopeGraphMenu::OnLockSidesChange()
{
    SetFlag("YEnvelopeGraphMenu::OnLockSidesChange", lockSides_, Point::LockSides);
}

void YEnvelopeGraphMenu::OnProportionalChange()
{
    SetFlag("YEnvelopeGraphMenu::OnProportionalChange", proportional_, Point::Proportional);
}

void YEnvelopeGraphMenu::OnClearCurvature()
{
    // Only these two numbers are reset; the type chosen in the selector stays.
    EditPoints("YEnvelopeGraphMenu::OnClearCurvature", [](Point& point) {
        point.cx = 0.0;
        point.c = 0.0;
    });
}

void YEnvelopeGraphMenu::OnClearSmoothing()
{
    // Both sides are reset whether or not "Lock sides" is ticked. The flags and the smoothing type
    // stay and apply again once a length is set.
    EditPoints("YEnvelopeGraphMenu::OnClearSmoothing", [](Point& point) {
        point.smoothX1 = 0.0;
        point.smoothX2 = 0.0;
    });
}

void YEnvelopeGraphMenu::OnDistribute()
{
    // The spacing depends on the list as a whole, so the point editor does the work instead of a
    // per-point edit through EditPoints.
    GuardEntry("YEnvelopeGraphMenu::OnDistribute", [&] {
        YEnvelopeGraph::View view(graph_, editor_);
        graph_.GetEditing().DistributePoints(view, points_);
        PostChangeEvent();
    });
}

void YEnvelopeGraphMenu::OnRandomize()
{
    GuardEntry("YEnvelopeGraphMenu::OnRandomize", [&] {
        YEnvelopeGraph::View view(graph_, editor_);
        graph_.GetEditing().RandomizePoints(view, points_);
        PostChangeEvent();
    });
}

void YEnvelopeGraphMenu::OnGridUnitsMenu(bool yAxis)
{
    YEnvelope& envelope = graph_.GetEnvelope();
    // A reference into the envelope, so that the assignment at the end reaches the field of the
    // chosen axis.
    std::int32_t& units = yAxis ? envelope.overrideUnitsY : envelope.overrideUnitsX;
    std::int64_t chosen = YMenu::kNoResult;
    {
        YMenu menu("units");
        // A stored count of 0 or less ticks "Disable" and 5 ticks the item 5. A count outside the
        // list, such as 2 or 20, ticks nothing.
        menu.AddItem(TranslateText("Disable"), units <= 0 ? YStdIcon::CheckBoxOn : YStdIcon::CheckBoxOff,
                     kDisableUnits);
        for (int count = kFewestUnits; count <= kMostListedUnits; ++count)
            menu.AddItem(YString::FromInt(count), count == units ? YStdIcon::CheckBoxOn : YStdIcon::CheckBoxOff, count);
        // A dismissed menu leaves `chosen` at kNoResult, and the function then returns with units
        // and mapping as they were.
        if (menu.ShowModal(this) == YModalValue::Ok)
            chosen = menu.GetResult();
    }
    if (chosen == YMenu::kNoResult)
        return;
    // "Disable" arrives as 0, which is below 3, and is stored as 0; 8 is stored as 8. The
    // narrowing loses nothing because the items end at 16.
    units = chosen < kFewestUnits ? 0 : static_cast<std::int32_t>(chosen);
    // The mapping is updated before the repaint is requested, so that the painting uses the new
    // units.
    graph_.UpdateMapping(editor_);
    editor_.Invalidate();
}

void YEnvelopeGraphMenu::OnStepSequencer()
{
    GuardEntry("YEnvelopeGraphMenu::OnStepSequencer", [&] {
        YEnvelope& envelope = graph_.GetEnvelope();
        if (graph_.stepCount < 0)
        {
            // A negative count marks a sequencer that was never opened. The fill covers the whole
            // array and not just the first 8 steps, so steps added later start at the base value
            // as well.
            graph_.stepCount = kFirstStepCount;
            graph_.stepValues.fill(static_cast<float>(graph_.stepBase));
        }
        YStepSequencerEditor steps("EnvelopeStepSequencerEditor", TranslateText("Step sequencer"), graph_.stepCount,
                                   graph_.stepValues);
        steps.InheritStyle(this);
        // The bars span the envelope's own Y range, so a step value is a Y value and needs no
        // conversion.
        steps.SetBarRange(envelope.minY, envelope.maxY, graph_.stepBase);
        // With a result other than Ok the envelope and the point list stay as they were.
        if (steps.ShowModal(this) != YModalValue::Ok)
            return;

        YEnvelopeGraph::View view(graph_, editor_);
        // The array has room for more steps than are in use: a count of 8 passes elements 0 to 7.
        // The count must not exceed the array's size, which first() requires.
        graph_.GetEditing().BuildSteps(
            view, std::span<const float>(graph_.stepValues).first(static_cast<std::size_t>(graph_.stepCount)));
        // The list may still point at points that the generated envelope no longer has, so it is
        // emptied before listeners hear of the change.
        points_.Clear();
        PostChangeEvent();
        // The point groups have nothing left to edit, so the window closes. Ok matches neither
        // command in Execute.
        EndModal(YModalValue::Ok);
    });
}
