#pragma once

#include "dsp/filters/fir/YGaussianFilter.h"
#include "gui/graphs/axes/YAxisRenderer.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "plugin/analyzer/YSpectralAnalyzerAdvanced.h"
#include "plugin/analyzer/display/YSonogramGraph.h"
#include "plugin/analyzer/display/YSpectrumGraph.h"

#include <memory>

/// The display of an analyzer: every curve that it measures, its comparison and its sonogram over a logarithmic
/// frequency axis from 20 Hz to 20 kHz and a decibel axis down to the analyzer's lowest level, with the frequency,
/// note and level under the mouse.
///
///     auto& display = panel.AddChild<YAnalyzerDisplay>(effect.GetAnalyzer());
///     ...
///     display.Update(); // on every idle of the editor
///
/// It takes what the audio thread publishes without the lock, and copies the settings under the lock only when they
/// have changed, so that it never holds the lock while it paints. The analyzer outlives it. GUI thread; one display
/// for each analyzer, since it is the one reader of the published curves.
class YAnalyzerDisplay : public YGraphEditor
{
public:
    static constexpr int kMinimalHeight = 300; ///< unscaled pixels

    YAnalyzerDisplay(YControl* parent, YSpectralAnalyzerAdvanced& analyzer);
    ~YAnalyzerDisplay() override;

    /// Takes the newest curves and settings, and repaints when there is something new to show. Only what it takes
    /// moves the curves on; a repainting for any other reason shows them as they are.
    void Update();

    /// The settings are read again with the next Update().
    void Outdate() noexcept { settingsChanges_ = analyzer_.GetSettingsChanges() - 1; }

    /// The graph of one processor and channel of the analyzer.
    YSpectrumGraph& GetGraph(BlockProcessor::Kind kind, YSpectralAnalyzerAdvanced::Channel channel)
    {
        return *graphs_[kind][channel];
    }
    YSpectrumGraph& GetComparisonGraph() { return *comparison_; }
    YSonogramGraph& GetSonogram() { return *sonogram_; }
    const YSpectrumView& GetSpectrumView() const noexcept { return view_; }
    YSpectralAnalyzerAdvanced& GetAnalyzer() const noexcept { return analyzer_; }

    /// Pixels along the bottom of the drawing area that the colour strips of the graphs shown take.
    int GetColorStripsHeight() const;

    /// Frequency, note and level.
    static YString FormatPoint(const YGraphEditor& editor, YGraphPoint values);

    void PaintContent(YDrawer& drawer) override;

protected:
    /// What graphs of a display that adds its own drew over the spectra in this painting, in the editor's pixels,
    /// which peak labels keep clear of: nothing here.
    virtual std::span<const YRect> GetTakenRects() const { return {}; }

private:
    void PaintPeakLabels(YDrawer& drawer);
    void ReadSettings();
    void UpdateLevelAxis();
    /// Refreshes every graph shown from the newest curves, and returns the largest value among them.
    float RefreshGraphs();

    YSpectralAnalyzerAdvanced& analyzer_;
    std::uint32_t settingsChanges_ = 0;
    bool settingsRead_ = false; ///< since the graphs last took the curves

    YSpectrumView view_;
    YGaussianFilter smoothing_; ///< of the curves, as the settings last read ask for it
    std::vector<float> comparisonSpectrum_;
    int shownResolution_ = 0;

    std::unique_ptr<YSpectrumGraph> comparison_;
    std::array<std::array<std::unique_ptr<YSpectrumGraph>, YSpectralAnalyzerAdvanced::kChannelCount>,
               BlockProcessor::kKindCount>
        graphs_;
    std::unique_ptr<YSonogramGraph> sonogram_;

    YAxisRendererFrequencyLog frequencies_;
    YAxisRendererVolumedBValues levels_;
};
