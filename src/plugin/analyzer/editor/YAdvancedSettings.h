#pragma once

#include "gui/controls/scrolling/YWorkAreaWindow.h"
#include "gui/editors/envelope/YEnvelopeGraph.h"
#include "gui/graphs/axes/YAxisRenderer.h"
#include "plugin/analyzer/YSpectralAnalyzerAdvanced.h"
#include "plugin/analyzer/display/YValueToColor.h"
#include "plugin/analyzer/settings/AnalyzerPresets.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class YBitmap;
class YButton;
class YGraphEditor;
class YPresetUI;
class YValue;

/// The picture that a preset of colour stops shows in its menu and list: the gradient of its stops, 200 x 24 in the
/// control's scale. A stop that the preset lacks takes the default of the analysis, a hue from violet to red.
[[nodiscard]] std::shared_ptr<YBitmap> MakeColorStopsPresetImage(const YControl& control, const YXMLItem& preset);

/// The row of a stored preset of colour stops in its menu and list: that picture, plain or compressed; nothing for a
/// preset whose content is damaged.
[[nodiscard]] std::optional<YContent> MakeColorStopsPresetRow(const YControl& control, const YXMLItem& preset);

/// The window "Analyzer settings" in which the user edits every setting of one analyzer: what it measures, how it
/// shows it, the look of each processor's curve and of the comparison, the sonogram's colours and the prefilter.
///
///     if (YSpectralAnalyzerAdvanced::YAdvancedSettings::Show(analyzer, &display, false) == YModalValue::Gone)
///         return; // the display went while the window showed
///
/// A change takes effect the moment it is made, and closing the window in any way keeps it. The controls edit a copy
/// of the settings that belongs to the window; each change copies what it changed into the analyzer under the
/// analyzer's lock and applies it there, so that the audio thread only ever works with a whole configuration. The
/// prefilter's curve is edited in place under that lock. Presets of the whole settings ("YSpectralAnalyzer"), of the
/// prefilter ("YSpectralAnalyzerPrefilter") and of the colour stops ("YValueToColor5") load into the analyzer and
/// show at once. GUI thread; the analyzer outlives the window.
class YSpectralAnalyzerAdvanced::YAdvancedSettings final : public YWorkAreaWindow
{
public:
    /// The rows of the "Appearance" panel: the four processors, then the comparison.
    static constexpr int kComparisonRow = BlockProcessor::kKindCount;

    /// Built hidden. `full` adds "Enable", "Averaging" and "Smoothness".
    YAdvancedSettings(YString windowName, YSpectralAnalyzerAdvanced& analyzer, bool full);
    ~YAdvancedSettings() override;

    /// Builds the window "AnalyzerSettings", runs it modally over `owner` and destroys it. Nothing escapes: a failure
    /// answers Cancel. Gone if the owner went while the window showed.
    static YModalValue Show(YSpectralAnalyzerAdvanced& analyzer, YControl* owner, bool full);

    YSpectralAnalyzerAdvanced& GetAnalyzer() const noexcept { return analyzer_; }
    /// Null for the comparison's where the analyzer offers none.
    YControl* GetRow(int row) const noexcept { return rows_[row]; }
    YAnalyzerPresets& GetPresets() noexcept { return presets_; }
    YPrefilteringPresets& GetPrefilteringPresets() noexcept { return prefilteringPresets_; }
    YValueToColor<5>::Editor& GetColorsEditor() const noexcept { return *colors_; }
    YEnvelopeGraph& GetPrefilterGraph() noexcept { return prefilterGraph_; }

    /// Shows the analyzer's settings as they now are, after they changed behind the controls' back.
    void Refresh();

    /// On a screen too low for the window, it is as high as the screen and scrolls all but its Ok row.

private:
    /// How a change reaches the analysis.
    enum class Reaction
    {
        Reconfigure, ///< the running analysis takes it over
        Rebuild,     ///< the averages and maxima start again
        Display      ///< only the look; the rows follow their processors
    };

    /// Copies one setting from the window's copy into the analyzer's.
    using Copy = void (*)(YAnalyzerSettings& to, const YAnalyzerSettings& from);

    /// A control's texts and what its change does.
    struct Setting
    {
        const char* label;
        const char* name;
        Copy copy;
        Reaction reaction;
        const char* help;
    };

    void BuildSwitches(YControl& body, bool full);
    void BuildGeneral(YControl& body, bool full);
    void BuildBasicPanel(YControl& page);
    void BuildMeasurementValues(YControl& panel);
    void BuildMeasurementChoices(YControl& panel);
    void BuildAppearancePanel(YControl& page);
    void BuildSonogramPanel(YControl& page);
    void BuildPrefilterPage(YControl& page);
    /// A labelled control in the parent's grid.
    void AddTracker(YControl& parent, const Setting& setting, std::unique_ptr<YValue> value);
    void AddSwitcher(YControl& parent, const Setting& setting, std::unique_ptr<YValue> value);
    YControl& CreateProcessorRow(const YString& caption, bool withHelp, YSpectrumGraphOptions& options, Copy copy);

    /// Makes a change of the control reach the analyzer.
    template <typename Event>
    void Watch(Event& event, YControl& control, Copy copy, Reaction reaction);
    void Commit(Copy copy, Reaction reaction);
    /// What a handler does to the analyzer, which may have gone with its plug-in while this window or one of its own
    /// waited: then nothing.
    template <typename Action>
    void OnAnalyzer(const char* entryName, Action action);
    void RefreshRows();
    void OnCompareCopyClick(int row);
    void OnComparePasteClick();

    YSpectralAnalyzerAdvanced& analyzer_;
    YLifetime::Watch analyzerAlive_;
    YAnalyzerSettings draft_;      ///< what the controls edit
    std::vector<YControl*> bound_; ///< the controls that show `draft_`, in the tree

    YControl* appearance_ = nullptr;
    YLayout* enableButtons_ = nullptr; ///< of the appearance panel
    YLayout* rowStack_ = nullptr;
    std::array<YControl*, kComparisonRow + 1> rows_{};
    YButton* comparePaste_ = nullptr;
    YValueToColor<5>::Editor* colors_ = nullptr;
    YGraphEditor* prefilterEditor_ = nullptr;

    YEnvelopeGraph prefilterGraph_;
    YAxisRendererFrequencyLog frequencyMarks_;
    YAxisRendererVolumedBValues levelMarks_;

    YAnalyzerPresets presets_;
    YPrefilteringPresets prefilteringPresets_;
    std::unique_ptr<YPresetUI> presetsUI_;
    std::unique_ptr<YPresetUI> prefilteringUI_;
    std::unique_ptr<YPresetUI> colorsUI_;
};
