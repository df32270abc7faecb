/*
 * Draws the thumbnail of one basic shape by sampling its wave table once per pixel column. Each
 * column first gets a bar between the middle row and the sample, then the line is carried on to
 * it, so that the line lies over the bars.
 */
#include "gui/editors/signal/ShapePicture.h"

#include "dsp/signal/generator/ShapeTables.h"
#include "gui/graphics/drawers/YDrawerToYBitmap.h"

#include <algorithm>

namespace
{
constexpr YSize kSize{54, 25};
constexpr int kMiddle = 12; ///< the row of the value 0; the shape spans 12 rows either way
} // namespace

YBitmap DrawShapePicture(int shape, YColor color)
{
    YBitmap picture;
    YDrawerToYBitmap::CreateBitmap(picture, kSize);
    // Falls back to a plain bitmap when the first call leaves the picture empty.
    if (picture.GetWidth() == 0)
        picture.Create(kSize);
    std::ranges::fill(picture.GetColors(), color.WithAlpha(0));

    YDrawerToYBitmap drawer(picture);
    const YColor bar = color.Inverted();
    const YColor line = color.WithAlpha(255);
    const YWaveView table = GetShapeTable(shape);
    for (int x = 0; x < kSize.width; ++x)
    {
        // Column 27 of 54 reads the entry at half of kWaveLength; the last column, 53, stays below
        // the table's end.
        const double value = table[static_cast<std::size_t>(x * kWaveLength / kSize.width)];
        const double y = kMiddle - kMiddle * value;
        // The cast drops the fraction towards the middle: 0.99 gives 11.88, so 11, and the bar
        // ends in row 1.
        const int row = kMiddle - static_cast<int>(kMiddle * value);
        drawer.FillRectangle({x, std::min(row, kMiddle), x, std::max(row, kMiddle)}, bar, YColorOp::Overlay);
        if (x == 0)
            drawer.MoveToF({0.0, y});
        else
            drawer.LineToF({static_cast<double>(x), y}, line, YColorOp::Overlay);
    }
    return picture;
}
