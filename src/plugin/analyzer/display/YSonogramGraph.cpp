/*
 * Keeps a scrolling history of spectra and draws it as rows of colour. On the audio thread
 * OnNewBlock() fills buffers of pool_ under lock_; on the GUI thread Paint() swaps them into
 * history_, a ring whose next place is writePosition_. RenderRow() turns a history line into the
 * image row of the same number, so the image is a ring as well, and two blits unroll it onto the
 * screen. rowCount_ switches the collecting on and off: Resize() sets it during a painting, and
 * Release() returns it to 0.
 */
#include "plugin/analyzer/display/YSonogramGraph.h"

#include "core/threads/YLockGuard.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/graphics/drawers/YDrawerToYBitmap.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "plugin/analyzer/YSpectralAnalyzerAdvanced.h"

#include <algorithm>

namespace
{
/// Buffers that the pool starts with; it doubles up to its limit whenever a painting finds them all taken.
constexpr int kFirstPoolSize = 16;
} // namespace

// The shaping's smoothing is not compared, since GetShaping() sets it to null. Any other setting
// that RenderRow() comes to depend on must be added here, or rows keep their old colours when it
// changes.
bool YSonogramGraph::RenderedWith::operator==(const RenderedWith& other) const noexcept
{
    return shaping.slope == other.shaping.slope && shaping.gain == other.shaping.gain && xFrom == other.xFrom &&
           xTo == other.xTo && lowestDecibels == other.lowestDecibels && colorStops == other.colorStops &&
           size == other.size;
}

YSonogramGraph::YSonogramGraph(YSpectralAnalyzerAdvanced& analyzer) : analyzer_(analyzer)
{
    interactive = false;
    data_.resize(static_cast<std::size_t>(analyzer.GetCore().GetPointCount()));
    display_.resize(data_.size());

    // Registered last, with the work buffers already sized, because a block can arrive as soon as
    // the lock is free.
    const YLockGuard guard(analyzer_.GetLock());
    analyzer_.GetChannel(YSpectralAnalyzerAdvanced::kChannelA).AddListener(*this);
}

YSonogramGraph::~YSonogramGraph()
{
    // The listener leaves its channel under the lock that the audio thread holds while it hands out lines.
    const YLockGuard guard(analyzer_.GetLock());
    analyzer_.GetChannel(YSpectralAnalyzerAdvanced::kChannelA).RemoveListener(*this);
}

void YSonogramGraph::OnNewBlock(YAnalysisChannel& /*channel*/)
{
    if (rowCount_.load(std::memory_order_relaxed) == 0)
        return;
    const YLockGuard guard(lock_);
    // An emptied pool ends here too, as 0 >= 0, which covers a Release() that comes between the
    // check of rowCount_ and the lock.
    if (pending_ >= static_cast<int>(pool_.size()))
        return;
    const std::span line(pool_[static_cast<std::size_t>(pending_)]);
    analyzer_.GetSpectrum(YSpectralAnalyzerAdvanced::kChannelA, BlockProcessor::kAverage, line);
    analyzer_.ApplyPrefilter(line);
    ++pending_;
}

void YSonogramGraph::TakePendingLines()
{
    const YLockGuard guard(lock_);
    const int rows = static_cast<int>(history_.size());
    for (int line = 0; line < pending_ && rows > 0; ++line)
    {
        // Swapping hands the replaced line's buffer back to the pool, so nothing is copied or
        // allocated. It needs all buffers of both to have the same length, data_.size().
        history_[static_cast<std::size_t>(writePosition_)].swap(pool_[static_cast<std::size_t>(line)]);
        // With 100 rows, 99 is followed by 0. The loop's test for rows > 0 keeps this from
        // dividing by zero.
        writePosition_ = (writePosition_ + 1) % rows;
    }
    // The pool grows here, on this thread, so that the audio thread never allocates.
    if (pending_ == static_cast<int>(pool_.size()) && pool_.size() < kMaxPendingLines)
        pool_.resize(std::clamp<std::size_t>(pool_.size() * 2, kFirstPoolSize, kMaxPendingLines),
                     std::vector<float>(data_.size()));
    // Reset only now, because the test for growth reads the count.
    pending_ = 0;
}

void YSonogramGraph::Resize(int height)
{
    // Lines below the new height keep what they show.
    const auto rows = static_cast<std::size_t>(std::max(height, 0));
    {
        const YLockGuard guard(lock_);
        history_.resize(rows, std::vector<float>(data_.size()));
        // Only the first painting, or the first after Release(), fills the pool; a later change of
        // height keeps the size it has grown to.
        if (pool_.empty() && rows > 0)
            pool_.assign(kFirstPoolSize, std::vector<float>(data_.size()));
        pending_ = 0;
    }
    writePosition_ = 0;
    renderedPosition_ = 0;
    // Relaxed order is enough: the flag only lets OnNewBlock() go on, and lock_ is what makes the
    // pool's contents visible to it.
    rowCount_.store(static_cast<int>(rows), std::memory_order_relaxed);
}

void YSonogramGraph::Release()
{
    // Set first, so that new blocks turn back without waiting for the lock.
    rowCount_.store(0, std::memory_order_relaxed);
    const YLockGuard guard(lock_);
    history_.clear();
    history_.shrink_to_fit();
    pool_.clear();
    pool_.shrink_to_fit();
    pending_ = 0;
    writePosition_ = 0;
    renderedPosition_ = 0;
    // The range returns to 0..0, so a view of any real width differs from it and the next painting
    // renders every row.
    renderedWith_ = {};
    image_.Free();
}

// Reads through the view, so a caller must test it for null first.
YSpectrumShaping YSonogramGraph::GetShaping() const
{
    // Unsmoothed: a row keeps every detail of its line, which a smoothing as wide as the curves' would blur.
    YSpectrumShaping shaping = view->shaping;
    shaping.smoothing = nullptr;
    return shaping;
}

YSonogramGraph::RenderedWith YSonogramGraph::GetRenderedWith(const YGraphEditor& editor) const
{
    const YRect& area = editor.GetDrawingArea();
    // The area's edges are inclusive: left 10 and right 109 make a width of 100.
    RenderedWith with{.xFrom = editor.GetView().xFrom,
                      .xTo = editor.GetView().xTo,
                      .size = {area.right - area.left + 1, area.bottom - area.top + 1}};
    if (view != nullptr)
    {
        with.shaping = GetShaping();
        with.lowestDecibels = view->lowestDecibels;
        with.colorStops = view->colorStops;
    }
    return with;
}

void YSonogramGraph::RenderRow(int row, const YGraphView& shown)
{
    const std::vector<float>& line = history_[static_cast<std::size_t>(row)];
    // Shaping works in place, so it gets a copy; the history keeps the unshaped line, which can
    // then be rendered again with other settings. The caller must have brought renderedWith_ up to
    // date before.
    std::ranges::copy(line, data_.begin());
    if (view != nullptr)
        ShapeSpectrum(data_, GetShaping());
    MapSpectrumToDisplay(data_, display_, renderedWith_.lowestDecibels);

    const std::span<YColor> pixels = image_.GetRow(row);
    const int width = static_cast<int>(pixels.size());
    const double span = shown.xTo - shown.xFrom;
    const YSpectrumSampler sampler(display_, span * static_cast<double>(data_.size()) / std::max(width, 1));
    // Dividing by width - 1 puts the last pixel exactly on xTo: five pixels over 0..1 step by
    // 0.25. A single column takes xFrom.
    const double step = width > 1 ? span / (width - 1) : 0.0;
    for (int x = 0; x < width; ++x)
        pixels[static_cast<std::size_t>(x)] =
            BlendColorStops(renderedWith_.colorStops, sampler(shown.xFrom + x * step));
}

void YSonogramGraph::Paint(YGraphEditor& editor, YDrawer& drawer)
{
    if (data_.empty())
        return;
    const RenderedWith with = GetRenderedWith(editor);
    if (with.size.width <= 0 || with.size.height <= 0)
        return;

    if (static_cast<int>(history_.size()) != with.size.height)
        Resize(with.size.height);
    image_.Create(with.size);
    TakePendingLines();

    const int rows = static_cast<int>(history_.size());
    const YGraphView& shown = editor.GetView();
    if (!(with == renderedWith_))
    {
        renderedWith_ = with;
        for (int row = 0; row < rows; ++row)
            RenderRow(row, shown);
        renderedPosition_ = writePosition_;
    }
    else
    {
        for (; renderedPosition_ != writePosition_; renderedPosition_ = (renderedPosition_ + 1) % rows)
            RenderRow(renderedPosition_, shown);
    }
    YDrawerToYBitmap::UpdateBitmap(image_);

    // The oldest line is the one that the next will replace.
    const YRect& area = editor.GetDrawingArea();
    const auto alpha = static_cast<std::uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f);
    const int oldest = writePosition_;
    const int width = with.size.width;
    // With 100 rows and the oldest line at 30, image rows 30..99 go to the top 70 rows of the
    // area, and rows 0..29 to the 30 below.
    drawer.BitBlt({area.left, area.top, area.left + width - 1, area.top + rows - oldest - 1}, image_, {0, oldest},
                  alpha);
    // At 0 the first blit has covered the whole area, and this one would start below its bottom.
    if (oldest > 0)
        drawer.BitBlt({area.left, area.top + rows - oldest, area.left + width - 1, area.bottom}, image_, {0, 0}, alpha);
}
