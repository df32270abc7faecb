#pragma once

#include "gui/graphics/geometry/YRect.h"
#include "gui/graphs/function/YFunctionGraph.h"
#include "plugin/analyzer/display/SpectrumShaping.h"

#include <functional>
#include <vector>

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

    /// Labels the strongest peaks of the last painting, when `peaks` is set, off the curves whose rows `curveRows`
    /// gives and clear of the rectangles `taken`, which other graphs drew on. The editor calls it once every graph is
    /// painted, so that no curve crosses a label.
    void PaintPeakLabels(YGraphEditor& editor, YDrawer& drawer, const std::function<YColumnSpan(int column)>& curveRows,
                         std::span<const YRect> taken);

    /// Frequencies in Hz of the strongest peaks that the last painting found, largest first. Each is labelled unless
    /// its label would cover that of a stronger one, or a rectangle taken, on either side of the peak.
    const std::vector<double>& GetPeakFrequencies() const noexcept { return peakFrequencies_; }
    /// Where the last painting drew its labels, strongest first.
    const std::vector<YRect>& GetLabelBoxes() const noexcept { return labelBoxes_; }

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
};
