#pragma once

#include "core/threads/YLock.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphs/base/YGraph.h"
#include "plugin/analyzer/analysis/YAnalysisChannel.h"
#include "plugin/analyzer/display/YSpectrumGraph.h"

#include <atomic>
#include <vector>

class YSpectralAnalyzerAdvanced;
struct YGraphView;

/// The spectrum over time: every block that the analyzer's first channel analyses adds a line, and the graph shows
/// the newest lines as rows of colour through the view's colour stops, the oldest at the top and the newest at the
/// bottom, one line to a pixel row. Lines are shaped as the curves are, but not smoothed. It scrolls therefore at the
/// analyzer's block rate, which the FFT size and the overlap set.
///
/// The audio thread hands it lines (YAnalysisChannel::Listener); it takes only the graph's own lock, around a pool of
/// at most kMaxPendingLines buffers that the GUI thread provides, and drops a line while every buffer is full. The
/// GUI thread moves them into the history as it paints, and renders only the rows that came, unless the view or the
/// area changed. Nothing is kept until the first painting, nor after Release().
class YSonogramGraph : public YGraph, public YAnalysisChannel::Listener
{
public:
    static constexpr int kMaxPendingLines = 256;

    /// Listen to a channel of `analyzer`, under its lock.
    explicit YSonogramGraph(YSpectralAnalyzerAdvanced& analyzer);
    ~YSonogramGraph() override;

    void OnNewBlock(YAnalysisChannel& channel) override;
    void Paint(YGraphEditor& editor, YDrawer& drawer) override;

    /// Frees the history; the next painting starts again with silence.
    void Release();

    int GetRowCount() const noexcept { return rowCount_.load(std::memory_order_relaxed); }
    /// The ring's place for the next line, which is also the oldest line.
    int GetWritePosition() const noexcept { return writePosition_; }
    /// The rows as the last painting drew them, oldest first; as wide as the drawing area.
    const YBitmap& GetImage() const noexcept { return image_; }

    const YSpectrumView* view = nullptr;

private:
    /// What the rows were rendered with: a change renders them all again.
    struct RenderedWith
    {
        YSpectrumShaping shaping;
        double xFrom = 0.0;
        double xTo = 0.0;
        double lowestDecibels = 0.0;
        YColorStops colorStops{};
        YSize size;

        bool operator==(const RenderedWith& other) const noexcept;
    };

    void TakePendingLines();
    void Resize(int height);
    void RenderRow(int row, const YGraphView& shown);
    /// The view's shaping of a line, which leaves out the smoothing.
    YSpectrumShaping GetShaping() const;
    RenderedWith GetRenderedWith(const YGraphEditor& editor) const;

    YSpectralAnalyzerAdvanced& analyzer_;

    YLock lock_; ///< guards the pool and the pending count
    std::vector<std::vector<float>> pool_;
    int pending_ = 0;
    std::atomic<int> rowCount_ = 0; ///< the audio thread keeps no line while it is 0
    bool poolFilled_ = false;       ///< a painting found every buffer taken

    // GUI thread
    std::vector<std::vector<float>> history_; ///< one line for each row
    int writePosition_ = 0;
    int renderedPosition_ = 0; ///< the first row whose pixels are out of date
    RenderedWith renderedWith_;
    YBitmap image_;           ///< row k shows history line k
    std::vector<float> data_; ///< work space
    std::vector<float> display_;
};
