#pragma once

#include "gui/editors/steps/YStepSequencerGraph.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphs/axes/YAxisRenderer.h"
#include "gui/window/control/YWindow.h"
#include "presets/YPresetManager.h"

#include <array>
#include <memory>
#include <vector>

class YButton;
class YGraphEditor;
class YPresetUI;
class YTracker;

/// The window in which the user edits a step sequence: up to 32 levels in -1..1 drawn as bars, the number of steps
/// and, for a signal generator's sequence, a shape type for each step. It edits the caller's data in place; Cancel
/// puts back what it held when the window opened.
///
/// A signal generator's editor shows it modeless over a copy of the generator's YStepSequence, which it takes back
/// under the generator's lock on every `onChange`; the envelope graph's menu shows it modally over step data of the
/// graph and turns them into a staircase on OK.
/// Presets of the type "YStepSequence" come with "Random" and "Presets" buttons.
class YStepSequencerEditor : public YWindow, private YPresetTarget
{
public:
    /// `count` and `values` belong to the caller and must outlive the window; `sequence` (the owner of the shape
    /// types and of StepBaseLowest) and the owner's two step events may be null. `onValueChange` hears of every bar
    /// the mouse sets, `onTypeChange` of every shape it gives a step. The count is limited to 2..32 at once.
    YStepSequencerEditor(YString windowName, const YString& caption, std::int32_t& count, std::span<float, 32> values,
                         YStepSequence* sequence = nullptr, YEvent<YOnItemParams<int>>* onTypeChange = nullptr,
                         YEvent<YOnItemParams<int>>* onValueChange = nullptr);
    ~YStepSequencerEditor() override;

    [[nodiscard]] YStepSequencerGraph& GetGraph() noexcept { return graph_; }
    [[nodiscard]] YGraphEditor& GetGraphEditor() const noexcept { return *graphEditor_; }
    [[nodiscard]] YPresetManager& GetPresets() noexcept { return presets_; }
    [[nodiscard]] const YAxisRendererList& GetStepAxis() const noexcept { return stepAxis_; }
    [[nodiscard]] const YAxisRendererPercents& GetLevelAxis() const noexcept { return levelAxis_; }

    /// Sets the bars' range and base, as the envelope's menu does for its value range. The view's levels and the
    /// level axis follow the range.
    void SetBarRange(double minimum, double maximum, double base);

    // Handlers

    void UpdateStepAxis();
    void UpdateStepBase();
    void OnStepCountChange();
    void OnStepBaseChange();
    void OnRandomValues();
    void OnRandomShapes();
    void OnCancel();

private:
    // YPresetTarget
    void StorePreset(YXMLItem& preset) override;
    bool LoadPreset(YXMLItem& preset) override;

    void BuildTypeButtons();
    /// The levels at the bottom and the top of the view, which the level axis labels in percent.
    void SetLevelRange(double bottom, double top);

    YStepSequencerGraph graph_;
    YPresetManager presets_;
    std::unique_ptr<YPresetUI> presetUI_;
    std::array<float, 32> backupValues_{};
    std::array<std::int8_t, 32> backupTypes_{};
    std::int32_t backupCount_ = 0;
    YGraphEditor* graphEditor_ = nullptr;
    YTracker* countControl_ = nullptr;
    YAxisRendererList stepAxis_;
    YAxisRendererPercents levelAxis_;
    std::vector<YBitmap> typeIcons_;
};
