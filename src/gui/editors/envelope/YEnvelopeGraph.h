#pragma once

#include "core/events/YEvent.h"
#include "core/threads/YLock.h"
#include "gui/editors/envelope/YEnvelopePresetBase.h"
#include "gui/editors/points/YEnvelopePointEditor.h"
#include "gui/graphics/colors/YColorOp.h"
#include "gui/graphs/axes/YAxisRenderer.h"
#include "gui/graphs/ranges/YGraphWithRanges.h"
#include "gui/window/control/ControlTypes.h"

#include <array>
#include <memory>

class YGraphEditor;

/// The graph through which the user sees and edits a YEnvelope inside a YGraphEditor: the curve, the area under it,
/// the points with their smoothing bars and the curvature handles. The mouse and keyboard go to the point-editing
/// core; the right button opens YEnvelopeGraphMenu.
///
///     YEnvelopeGraph graph;
///     graph.SetEnvelope(&generator.envelope, &generator.GetLock());
///     editor.AddGraph(graph, true);
///     graph.onChange.Connect(this, &Owner::OnEnvelopeChanged);
///
/// Every change of the points happens under the envelope's lock, which the owner shares with the audio thread, and
/// is announced by posting `onChange` (sender the graph) and `onEdit` (sender the graph or its menu). Whoever replaces
/// the points behind the graph's back calls EndDrag(); whoever only hears of a change calls FollowChange(). GUI thread
/// only.
class YEnvelopeGraph : public YGraphWithRanges, public YEnvelopePresetBase
{
public:
    using ItemText = YString (*)(const YGraphEditor& editor, const YEnvelopeGraph& graph,
                                 const YEnvelope::Point& point);

    /// Starts with an envelope of its own: no points, both ranges 0..1.
    YEnvelopeGraph();
    ~YEnvelopeGraph() override;

    /// Shows an envelope that lives elsewhere, guarded by `lock` (null for none); null gives the graph an empty
    /// envelope of its own again. Ends any drag.
    void SetEnvelope(YEnvelope* envelope, YSynchronizer* lock = nullptr);
    [[nodiscard]] YEnvelope& GetEnvelope() const noexcept { return editing_.GetEnvelope(); }
    [[nodiscard]] bool OwnsEnvelope() const noexcept { return ownEnvelope_ != nullptr; }
    [[nodiscard]] YSynchronizer* GetLock() const noexcept { return editing_.GetLock(); }

    /// The point-editing core, with the drag state, the limits and the change rule.
    [[nodiscard]] YEnvelopePointEditor& GetEditing() noexcept { return editing_; }
    [[nodiscard]] const YEnvelopePointEditor& GetEditing() const noexcept { return editing_; }

    /// Posts both events when notification is live, otherwise sets or clears the pending flag.
    void NotifyChanged(bool pending) { editing_.NotifyChange(pending); }

    /// Stops a drag, after the points were replaced from outside.
    void EndDrag() noexcept { editing_.EndDrag(); }

    /// Keeps a drag through a change from outside while its points are where it left them (see
    /// YEnvelopePointEditor::FollowChange()).
    void FollowChange() { editing_.FollowChange(); }

    /// The cached mapping of the last UpdateMapping().
    [[nodiscard]] const YGraphAxisMapping& GetMappingX() const noexcept { return mapping_.x; }
    [[nodiscard]] const YGraphAxisMapping& GetMappingY() const noexcept { return mapping_.y; }

    /// Draws the curve over the whole drawer, in a colour of its style: the pictures of envelope presets. Takes no
    /// lock; the caller holds the envelope's.
    static void PaintEnvelopePreview(const YEnvelope& envelope, YDrawer& drawer, YColorOp op = YColorOp::Alphablend,
                                     YStdColor colorIndex = YStdColor::Shape);

    /// Posts both events, `onEdit` with `editor` as sender.
    void PostChange(YObject* editor);

    /// An ItemText for a transfer curve between square roots of amplitudes: "In : -12.0 dB", a line feed and
    /// "Out : -24.1 dB" for the point (0.5, 0.25).
    static YString RootLevelPointText(const YGraphEditor& editor, const YEnvelopeGraph& graph,
                                      const YEnvelope::Point& point);

    // YGraph

    YGraphRange GetRange() const override;
    void Paint(YGraphEditor& editor, YDrawer& drawer) override;
    bool HandleMouse(YGraphEditor& editor, const YSystemEvent& event) override;
    std::optional<YStdCursor> GetCursor(const YGraphEditor& editor, YPoint point) const override;
    void AppendHelp(YXMLItem& help) const override;
    void UpdateMapping(const YGraphEditor& editor) override;
    bool StoreState(YXMLItem& item) const override;
    void LoadState(const YXMLItem& item) override;

    // YEnvelopePresetBase

    YEnvelope* GetPresetEnvelope() override { return &GetEnvelope(); }
    YSynchronizer* GetPresetLock() override { return GetLock(); }
    void NotifyPresetChanged() override;

    // Settings of the owner

    bool filled = true;          ///< the area between the curve and `fillBaseline` is painted
    double fillBaseline = 0.0;   ///< in envelope units
    ItemText itemText = nullptr; ///< the label of a dragged point; null for the editor's item text

    /// The change of the envelope, sender the graph.
    YEvent<> onChange;
    /// The same change, sender what made it: the graph or its menu.
    YEvent<> onEdit;

    // The step sequence that the menu's "Step sequencer" turns into a staircase. Kept across uses of the menu.

    std::int32_t stepCount = -1; ///< -1 until first used
    std::array<float, 32> stepValues{};
    double stepBase = 0.0;

    /// Something the owner hands over for the graph's lifetime.
    std::unique_ptr<YObject> attachment;

    /// The graph as the point-editing core sees it inside one editor.
    class View final : public YPointEditView
    {
    public:
        View(const YEnvelopeGraph& graph, YGraphEditor& editor) : graph_(graph), editor_(editor) {}

        const YGraphAxisMapping& GetMappingX() const override { return graph_.GetMappingX(); }
        const YGraphAxisMapping& GetMappingY() const override { return graph_.GetMappingY(); }
        double SnapToGridX(double fraction) override;
        double SnapToGridY(double fraction) override;
        void Repaint() override;

    private:
        const YEnvelopeGraph& graph_;
        YGraphEditor& editor_;
    };

private:
    /// The menu's answer: Gone if the editor went while it showed.
    YModalValue OpenMenu(YGraphEditor& editor);

    std::unique_ptr<YEnvelope> ownEnvelope_;
    YEnvelopePointEditor editing_;
    YLock ownLock_; ///< lent to an editor that has no graph data lock
    YAxisRendererIntegers xUnits_;
    YAxisRendererIntegers yUnits_;
};
