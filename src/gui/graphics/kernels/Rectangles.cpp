#include "dsp/primitives/Image.h"
#include "gui/graphics/kernels/Painter.h"
#include "gui/graphics/kernels/Shapes.h"

using namespace kernels;

void FillRectangleKernel(YBitmap& bitmap, const YRect& rect, YColor color, YColorOp op)
{
    const YRect area = rect.Intersected(DrawableRect(bitmap));
    if (area.IsEmpty())
        return;

    if (op == YColorOp::Copy || (op == YColorOp::Alphablend && color.alpha == 255))
    {
        ImgSetC4U8(reinterpret_cast<const std::uint8_t*>(&color),
                   reinterpret_cast<std::uint8_t*>(RowWithin(bitmap, area, area.top).data()), bitmap.GetBytesPerRow(),
                   {area.GetWidth(), area.GetHeight()});
        return;
    }
    Paint(bitmap, color, op, [&](const auto& painter) { painter.Fill(area.left, area.top, area.right, area.bottom); });
}

void RectangleKernel(YBitmap& bitmap, const YRect& rect, YColor color, YColorOp op)
{
    Paint(bitmap, color, op, [&](const auto& painter) {
        const auto [left, right] = std::minmax(rect.left, rect.right);
        painter.Fill(left, rect.top, right, rect.top);
        if (rect.bottom != rect.top)
            painter.Fill(left, rect.bottom, right, rect.bottom);

        const Coord top = Coord{rect.top} + 1;
        const Coord bottom = Coord{rect.bottom} - 1;
        painter.Fill(left, top, left, bottom);
        if (right != left)
            painter.Fill(right, top, right, bottom);
    });
}
