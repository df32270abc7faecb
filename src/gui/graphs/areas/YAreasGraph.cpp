/*
 * Paints the list of areas as filled, outlined and named boxes. Under the lock, Paint() first has
 * ArrangeRows() work out each item's display row and the row pitch, then maps the interval ends
 * through the editor's view to columns and the rows to pixel edges. Each box is filled before its
 * name is drawn, because the name's colour depends on the pixels already there.
 */
#include "gui/graphs/areas/YAreasGraph.h"

#include "core/math/Rounding.h"
#include "core/threads/YLockGuard.h"
#include "gui/graphics/colors/YHSV.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/graphics/drawers/YDrawerClipSaver.h"
#include "gui/graphics/fonts/YFont.h"
#include "gui/graphs/editor/YGraphEditor.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace
{
// The frequencies' steps, in decades
constexpr double kFrequencyStep = 0.003;
constexpr double kFrequencyPage = 0.03;

/// The value's brightness moves this far away from the middle, so that the outline and the name stand out.
constexpr int kOutlineContrast = 180;
constexpr int kMiddleValue = 128;

void PrepareFrequency(YValueFrequencyLog& value)
{
    value.SetName("value");
    value.SetSteps(kFrequencyStep, kFrequencyPage);
}

/// The area's colour with its brightness pushed away from the middle.
YColor OutlineColor(YColor color, int alpha)
{
    YHSV hsv = BGRToHSV(color);
    // A value of 40 becomes 220 and 200 becomes 20; 100 would reach 280 and stops at 255.
    const int value = hsv.value < kMiddleValue ? std::min(hsv.value + kOutlineContrast, 255)
                                               : std::max(hsv.value - kOutlineContrast, 0);
    hsv.value = static_cast<std::uint8_t>(value);
    return HSVToBGR(hsv, static_cast<std::uint8_t>(alpha));
}

/// Of the style's light and dark colours, the one that differs more in brightness from the fill as it shows.
YColor NameColor(const YDrawer& drawer, YColor shownFill)
{
    const YColor light = drawer.GetStdColor(YStdColor::Light).WithAlpha(255);
    const YColor dark = drawer.GetStdColor(YStdColor::Dark).WithAlpha(255);
    const int shown = LuminanceOf(shownFill);
    // A tie goes to the light colour.
    return std::abs(LuminanceOf(light) - shown) >= std::abs(LuminanceOf(dark) - shown) ? light : dark;
}
} // namespace

template <typename Value>
YAreasGraphT<Value>::Item::Item()
{
    PrepareFrequency(from);
    PrepareFrequency(to);
}

template <typename Value>
bool YAreasGraphT<Value>::ArrangeRows(const YRect& area, double& pitch)
{
    int topEnd = INT_MIN;
    int bottomRow = INT_MAX;
    for (Item& item : areas)
    {
        item.displayRow = item.row;
        if (item.IsEnabled())
        {
            topEnd = std::max(topEnd, item.row + item.height);
            bottomRow = std::min(bottomRow, item.row);
        }
    }
    // Rows stay as stored and the caller's pitch holds. This is true even with no enabled area, as
    // the painting loop then skips every item.
    if (!invertRows && !maximizeRows)
        return true;
    if (bottomRow == INT_MAX)
        return false;
    // Areas lying wholly below row 0 still count the rows up to 0 as part of the span.
    topEnd = std::max(topEnd, 0);
    for (Item& item : areas)
    {
        // With rows 1 to 3 in use, bottomRow is 1 and topEnd 4: an area at row 1 of height 2 moves
        // to 4 - 1 - 2 + 1 = 2, and one at row 3 of height 1 moves to 1.
        if (invertRows)
            item.displayRow = topEnd - item.row - item.height + bottomRow;
        if (maximizeRows)
            item.displayRow -= bottomRow;
    }
    const int rowsInUse = topEnd - bottomRow;
    // Areas without height can leave no rows in use; the pitch then stays as passed in, which
    // avoids a division by zero.
    if (maximizeRows && rowsInUse > 0)
        pitch = static_cast<double>(area.bottom - area.top) / rowsInUse;
    return true;
}

template <typename Value>
void YAreasGraphT<Value>::Paint(YGraphEditor& editor, YDrawer& drawer)
{
    // Held for the whole painting, since ArrangeRows() writes displayRow into the items that the
    // loop below reads.
    const YLockGuard guard(lock);
    if (areas.IsEmpty())
        return;
    const YRect& area = editor.GetDrawingArea();
    const YDrawerClipSaver clip(drawer, area);
    const YFont& font = drawer.GetStdFont(YStdFont::Small);
    // With `alpha` within 0..1 the result fits a byte; 0.5 gives 127.
    const int alphaScale = static_cast<std::uint8_t>(TruncateToInt(alpha * 255.0));

    double pitch = drawer.ScaleY(rowHeight);
    if (!ArrangeRows(area, pitch))
        return;
    double origin = area.bottom;
    if (fromTop)
    {
        pitch = -pitch;
        origin = area.top;
    }

    const YGraphView& view = editor.GetView();
    const auto columnOf = [&](const Value& value) {
        // With a view of 0.25 to 0.75 over columns 100 to 500, a normalized 0.5 lands on 400 *
        // 0.25 / 0.5 + 100 = 300. The view's width is the divisor, so it must not be zero.
        return TruncateToInt((area.right - area.left) * (value.GetNormalized() - view.xFrom) / (view.xTo - view.xFrom) +
                             area.left);
    };
    for (const Item& item : areas)
    {
        if (!item.IsEnabled())
            continue;
        const int x1 = columnOf(item.from);
        const int x2 = columnOf(item.to);
        // Both edges are rounded from the origin rather than from each other, so an area's far
        // edge equals the near edge of the one stacked on it, without gaps.
        const int y1 = TruncateToInt(origin) - RoundHalfUpToInt(item.displayRow * pitch);
        const int y2 = TruncateToInt(origin) - RoundHalfUpToInt((item.displayRow + item.height) * pitch);
        // The ends may come in either order: `from` can exceed `to`, and rows counted from the top
        // swap y1 and y2.
        const YRect box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
        drawer.FillRectangle(box, item.color.WithScaledAlpha(alphaScale));
        // The outline's alpha is the graph's opacity alone, without the area's own alpha.
        const YColor outline = OutlineColor(item.color, alphaScale);
        drawer.Rectangle(box, outline);
        YRect nameBox = box.Inset(1, 1);
        // The first term lifts the name above the strip, the second keeps one line's height below
        // the box's top. With an area bottom of 300, a clearance of 30, a line height of 12 and a
        // box bottom of 299, a top of 200 gives 270, but a top of 280 gives 292.
        nameBox.bottom = std::max(std::min(nameBox.bottom, area.bottom - nameClearance),
                                  std::min(nameBox.bottom, nameBox.top + font.GetLineHeight()));
        // The name is written opaque over the fill as it shows, whatever lies under a faint one.
        const YPoint under{(nameBox.left + nameBox.right) / 2,
                           std::max(nameBox.top, nameBox.bottom - font.GetLineHeight() / 2)};
        // The pixel has to be read after the fill, so that it holds the blended colour.
        drawer.AlignedTextOut(font, nameBox, item.name, TextLayoutFlags::SingleLine | TextLayoutFlags::Bottom,
                              NameColor(drawer, drawer.GetPixel(under)));
    }
}

// The member definitions live here, so another `Value` needs its own instantiation and a
// PrepareFrequency() that accepts it.
template class YAreasGraphT<YValueFrequencyLog>;
