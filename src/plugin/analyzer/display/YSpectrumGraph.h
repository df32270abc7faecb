#pragma once

#include "gui/graphics/geometry/YRect.h"
#include "gui/graphs/function/YFunctionGraph.h"
#include "plugin/analyzer/display/SpectrumShaping.h"

#include <functional>
#include <vector>

class YFont;

/// What every graph of one analyzer display shares: how spectra are shaped and shown. The display owns it, copies
/// it from the analyzer's settings under the lock, and its graphs point to it.
struct YSpectrumView
{
    YSpectrumShaping shaping;
    double decay = 0.0;            ///< 0 follows each spectrum at once; towards 1 the peaks fall ever more slowly
    bool normalize = false;        ///< the largest value of all graphs reads 0 dB
    float commonMaximum = 0.0f;    ///< that value, for the painting under way
    double lowestDecibels = -90.0; ///< shown at the bottom of the graph
    YColorStops colorStops{};
};

/// A spectrum of linear magnitudes over a display of points that lie evenly on a logarithmic frequency axis from
/// 20 Hz (x = 0) to 20 kHz (x = 1); y runs from the view's lowest level (0) to 0 dB (1). Besides the curve it can
/// label its strongest peaks and show its levels as a strip of colours along the bottom of the graph.
///
///     YSpectrumGraph graph(4096);
///     graph.view = &view;
///     view.commonMaximum = graph.Refresh(latestSpectrum);
///     editor.AddGraph(graph);
///
/// GUI thread only. A null view shows the spectrum as it comes, over -90..0 dB.
class YSpectrumGraph : public YFunctionGraph
{
public:
    static constexpr int kMaxPeakLabels = 4;

    explicit YSpectrumGraph(int pointCount);

    /// Takes a new spectrum, lets the old one fall away through the view's decay and shapes the result. Returns the
    /// largest value, for the common normalisation. A spectrum of another length reads as silence. Each call is one
    /// step of the decay, so call it for each new spectrum and not for each painting.
    float Refresh(std::span<const float> spectrum);

    /// Forgets what decay has held.
    void Clear();

    void Paint(YGraphEditor& editor, YDrawer& drawer) override;

    /// The shaped linear values, and the display values 0..1 of the last painting.
    std::span<const float> GetData() const noexcept { return data_; }
    std::span<const float> GetDisplay() const noexcept { return display_; }

    /// The curve's pixel row in a column of the last painting.
    int GetCurveRow(int column) const;

    /// Labels the strongest peaks of the last painting of each graph whose `peaks` is set, off the curves whose rows
    /// `curveRows` gives and clear of the rectangles `taken`, which other graphs drew on. The labels of all the graphs
    /// are placed together, the highest peak's first, so that a label which would cover another one's, of this graph
    /// or of another, goes to the other side of its peak or is left out, and the higher peak keeps its label. A label
    /// that would read as a higher one's, as the peaks of two curves of one signal do, is left out too. The editor
    /// calls it once every graph is painted, so that no curve crosses a label.
    static void PaintPeakLabels(YGraphEditor& editor, YDrawer& drawer, std::span<YSpectrumGraph* const> graphs,
                                const std::function<YColumnSpan(int column)>& curveRows, std::span<const YRect> taken);

    /// Frequencies in Hz of the strongest peaks that the last painting found, largest first. Each is labelled unless
    /// its label would cover a higher peak's, or a rectangle taken, on either side of the peak.
    const std::vector<double>& GetPeakFrequencies() const noexcept { return peakFrequencies_; }
    /// Where the last painting drew its labels, strongest first, and the frequencies that they read.
    const std::vector<YRect>& GetLabelBoxes() const noexcept { return labelBoxes_; }
    const std::vector<double>& GetLabelledFrequencies() const noexcept { return labelledFrequencies_; }

    /// Pixels from the bottom of the editor's drawing area up to the top of this graph's colour strip; 0 while it
    /// shows none, or shows it as a fill that covers the whole area.
    int GetStripReach(const YGraphEditor& editor) const;

    const YSpectrumView* view = nullptr;
    bool peaks = false;             ///< label the strongest peaks
    bool colorValues = false;       ///< draw the levels as a strip of colours
    bool colorValuesAsFill = false; ///< that strip reaches up to the top, at half the opacity
    int colorValueNumber = 0;       ///< strips stack upwards from the bottom, from 0 on

protected:
    double Evaluate(double x) const override;

private:
    struct Peak
    {
        int index = 0;
        float value = 0.0f;
    };

    /// A label for one peak, before it is placed among those of the other graphs.
    struct PeakLabel
    {
        YSpectrumGraph* graph = nullptr;
        YPoint point; ///< the peak's
        YSize size;
        YString text;
        double frequency = 0.0;
        double height = 0.0; ///< the display value of the peak, which the placing compares across graphs
        int rank = 0;        ///< among the peaks of its graph, 0 for the largest
        YRect box;
    };

    /// Finds the strongest peaks of the last painting and adds a label for each whose point lies in the drawing area.
    void CollectPeakLabels(const YGraphEditor& editor, const YFont& font, std::vector<PeakLabel>& labels);
    void DrawPeakLabel(YDrawer& drawer, const YFont& font, const PeakLabel& label) const;

    void PrepareDisplay(const YGraphEditor& editor);
    double GetPeakFrequency(int index) const noexcept;
    void FindPeaks(std::vector<Peak>& found) const;
    void PaintColorStrip(YGraphEditor& editor, YDrawer& drawer, YColor color) const;

    std::vector<float> data_;     ///< linear
    bool normalized_ = false;     ///< data_ is relative to the view's common maximum already
    std::vector<float> released_; ///< what decay holds
    std::vector<float> display_;  ///< 0..1
    YSpectrumSampler sampler_;
    std::vector<Peak> peakWork_;
    std::vector<double> peakFrequencies_;
    std::vector<YRect> labelBoxes_;
    std::vector<double> labelledFrequencies_;
};
