#pragma once

#include "gui/controls/windows/YWindowMenu.h"
#include "gui/editors/points/YEnvelopePointEditor.h"
#include "gui/graphics/bitmaps/YBitmap.h"

#include <array>

class YButtonWithInfo;
class YCheckBoxWithInfo;
class YLayout;
class YEnvelopeGraph;
class YGraphEditor;
class YSelector;

/// The properties window that the right button opens over an envelope graph. It edits one set of points, the ones
/// under the pointer, the selection or all, and the envelope's drawing and grid options. Every change applies at
/// once, while the window is open; only "Insert point" and "Clear points" act after it has closed.
///
///     YEnvelopeGraphMenu menu(editor, graph, position, points, insertAllowed);
///     if (menu.ExecuteMenu() == YModalValue::Gone)
///         return; // the editor went while the menu showed, and the graph with it
///
/// The points belong to the caller and must outlive the menu; the menu keeps the list free of points it removed.
class YEnvelopeGraphMenu : public YWindowMenu
{
public:
    /// The modal results of the two commands that act after the window has closed.
    static constexpr auto kInsertPoint = static_cast<YModalValue>(10);
    static constexpr auto kClearPoints = static_cast<YModalValue>(12);

    static constexpr int kPointTypeCount = 12;

    YEnvelopeGraphMenu(YGraphEditor& editor, YEnvelopeGraph& graph, YPoint pressPosition,
                       YEnvelopePointEditor::PointList& points, bool insertAllowed);
    ~YEnvelopeGraphMenu() override;

    /// Shows the window modally at the pointer and carries out its result. Reports failures and never throws. Answers
    /// as the window closed: Gone if the editor went meanwhile, when nothing is carried out, and Cancel after a
    /// failure.
    YModalValue ExecuteMenu();

    /// Posts the graph's change event, and its edit event with the menu as sender; repaints the editor.
    void PostChangeEvent() override;

    // Handlers, public for scripted tests

    void OnGlobalChange();
    void OnCurvatureChange();
    void OnSmoothnessCheckChange();
    void OnLockChange();
    void OnLockSidesChange();
    void OnProportionalChange();
    void OnDistribute();
    void OnClearCurvature();
    void OnClearSmoothing();
    void OnRandomize();
    void OnStepSequencer();

    /// The choice of axis units ("Disable", 3 to 16) for the x axis or, with `yAxis`, the y axis.
    void OnGridUnitsMenu(bool yAxis);

    /// Carries out a modal result after the window has closed.
    void Execute(YModalValue result);

    [[nodiscard]] YGraphEditor& GetEditor() const noexcept { return editor_; }
    [[nodiscard]] YEnvelopeGraph& GetGraph() const noexcept { return graph_; }
    [[nodiscard]] const YBitmap& GetTypeIcon(int type) const { return icons_.at(static_cast<std::size_t>(type)); }

private:
    using Handler = void (YEnvelopeGraphMenu::*)();

    void Build(bool insertAllowed);
    YCheckBoxWithInfo* AddCheckBox(YLayout& row, YControl& parent, const char* boxName, const char* title,
                                   const char* hint, bool checked, Handler handler);
    /// Without a handler the button only ends the menu with its modal value.
    YButtonWithInfo& AddButton(YLayout& row, YControl& parent, const char* buttonName, const char* title,
                               const char* hint, YStdIcon icon, Handler handler);
    void BuildPointGroups();

    /// The frame of every point handler: the change under the envelope's lock, then the change events.
    void EditPoints(const char* operation, const std::function<void(YEnvelope::Point&)>& edit);
    void SetFlag(const char* operation, YCheckBoxWithInfo* box, std::uint8_t flag);

    YGraphEditor& editor_;
    YEnvelopeGraph& graph_;
    YEnvelopePointEditor::PointList& points_;
    YPoint pressPosition_;
    int lockedCount_ = 0;

    YCheckBoxWithInfo* drawingMode_ = nullptr;
    YCheckBoxWithInfo* snapX_ = nullptr;
    YCheckBoxWithInfo* snapY_ = nullptr;
    YCheckBoxWithInfo* locked_ = nullptr;
    YCheckBoxWithInfo* proportional_ = nullptr;
    YCheckBoxWithInfo* lockSides_ = nullptr;
    YCheckBoxWithInfo* fasterSmoothing_ = nullptr;
    YSelector* typeSelector_ = nullptr;
    std::array<YBitmap, kPointTypeCount> icons_;
};
