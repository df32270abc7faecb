#include "gui/graphics/geometry/SegmentClipping.h"
#include "gui/graphics/kernels/Painter.h"
#include "gui/graphics/kernels/Shapes.h"

#include <compare>
#include <tuple>

using namespace kernels;

namespace
{
/// A side of the outline that is not horizontal.
struct YPolygonEdge
{
    YPoint top;
    YPoint bottom;
    bool runsDown = false; ///< in the order of the points
    Coord x = 0;           ///< where it crosses the current row

    void MoveToRow(Coord y) { x = top.x + ScaleDistance(Coord{bottom.x} - top.x, y - top.y, Coord{bottom.y} - top.y); }

    /// Edges are ordered by their upper ends.
    auto operator<=>(const YPolygonEdge& other) const
    {
        return std::tie(top.y, top.x) <=> std::tie(other.top.y, other.top.x);
    }

    bool operator==(const YPolygonEdge& other) const { return top == other.top; }
};

using Edges = std::span<YPolygonEdge>;

// The order in which two edges with the same upper end come out of the sort decides how the crossings of that row are
// paired. The sort is therefore spelled out here, not left to the standard library.

void SelectionSort(Edges edges)
{
    for (auto end = edges.end(); end - edges.begin() > 1; --end)
        std::iter_swap(std::max_element(edges.begin(), end), end - 1);
}

/// Splits around the median of three. Returns the lengths of the lower and the upper part that are still unsorted.
std::pair<std::size_t, std::size_t> Partition(Edges edges)
{
    const std::size_t last = edges.size() - 1;
    std::size_t pivot = last / 2;
    const auto order = [&](std::size_t a, std::size_t b) {
        if (edges[a] > edges[b])
            std::swap(edges[a], edges[b]);
    };
    order(0, last);
    order(0, pivot);
    order(pivot, last);

    std::size_t low = 0;
    std::size_t high = last;
    for (;;)
    {
        do
            ++low;
        while (low <= last && edges[low] <= edges[pivot]);
        do
            --high;
        while (high > pivot && edges[high] > edges[pivot]);
        if (high < low)
            break;
        std::swap(edges[low], edges[high]);
        if (pivot == high)
            pivot = low;
    }

    while (high > 0 && edges[high] == edges[pivot])
        --high;
    return {high + 1, edges.size() - low};
}

void Sort(Edges edges)
{
    constexpr std::size_t kShortestPartition = 8;
    while (edges.size() >= kShortestPartition)
    {
        const auto [lower, upper] = Partition(edges);
        Sort(edges.first(lower));
        edges = edges.last(upper);
    }
    SelectionSort(edges);
}

std::vector<YPolygonEdge> BuildEdgeTable(std::span<const YPoint> points)
{
    std::vector<YPolygonEdge> edges;
    YPoint previous = points.empty() ? YPoint{} : points.back();
    for (const YPoint point : points)
    {
        if (previous.y < point.y)
            edges.push_back({previous, point, true});
        else if (previous.y > point.y)
            edges.push_back({point, previous, false});
        previous = point;
    }
    Sort(edges);
    return edges;
}

/// The index of the crossing that ends the span begun by crossing `start`; it may be past the last one.
/// That is the next crossing of the other direction, but the tip of a notch does not count.
std::size_t FindSpanEnd(Edges crossings, std::size_t start)
{
    const std::size_t count = crossings.size();
    const bool direction = crossings[start].runsDown;
    const auto isNotchTip = [&](std::size_t i) {
        return i + 2 < count && crossings[i].x == crossings[i + 1].x &&
               crossings[i].runsDown != crossings[i + 1].runsDown;
    };

    std::size_t end = start + 1;
    while (end + 1 < count && (isNotchTip(end) || crossings[end].runsDown == direction))
        end += isNotchTip(end) ? 3 : 1;
    if (end < count && crossings[end].x != crossings[end - 1].x)
    {
        while (end + 2 < count && crossings[end + 1].runsDown != direction)
            ++end;
    }
    return end;
}

/// The cursor never moves left, which keeps overlapping spans from drawing a pixel twice.
void AddRowSpans(Edges crossings, int y, const YRect& clip, std::vector<YRect>& spans)
{
    Coord cursor = clip.left;
    for (std::size_t start = 0; start < crossings.size();)
    {
        const std::size_t end = FindSpanEnd(crossings, start);
        const Coord endX = crossings[std::min(end, crossings.size() - 1)].x;
        cursor = std::max(cursor, crossings[start].x);
        if (cursor <= clip.right && endX >= clip.left)
        {
            const Coord last = std::clamp<Coord>(endX, cursor, clip.right);
            spans.push_back({static_cast<int>(cursor), y, static_cast<int>(last), y});
            cursor = last + 1;
        }
        start = end + 1;
    }
}

/// The runs of pixels that the polygon covers inside the clip rectangle.
std::vector<YRect> ScanPolygon(std::span<const YPoint> points, const YRect& clip)
{
    const std::vector<YPolygonEdge> table = BuildEdgeTable(points);
    if (table.empty())
        return {};

    // Edges that cross a row at one column keep the order they had on earlier rows, so the scan starts above the clip
    // rectangle; but not billions of rows above it.
    constexpr int kLeadInRows = YBaseBitmap::kMaxSide;
    std::vector<YRect> spans;
    std::vector<YPolygonEdge> active;
    auto next = table.begin();
    for (int y = std::max(next->top.y, clip.top - kLeadInRows); y <= clip.bottom; ++y)
    {
        for (; next != table.end() && next->top.y <= y; ++next)
            active.push_back(*next);
        std::erase_if(active, [y](const YPolygonEdge& edge) { return edge.bottom.y < y; });
        if (active.empty())
            break;

        for (YPolygonEdge& edge : active)
            edge.MoveToRow(y);
        if (!std::ranges::is_sorted(active, {}, &YPolygonEdge::x))
            std::ranges::stable_sort(active, {}, &YPolygonEdge::x);
        if (y >= clip.top)
            AddRowSpans(active, y, clip, spans);
    }
    return spans;
}
} // namespace

void FillPolygonKernel(YBitmap& bitmap, std::span<const YPoint> points, YColor color, YColorOp op)
{
    Paint(bitmap, color, op, [&](const auto& painter) {
        for (const YRect& span : ScanPolygon(points, painter.GetClip()))
            painter.Fill(span.left, span.top, span.right, span.bottom);
    });
}
