// Draws everything once and saves it as build/pictures/graphics.png, for the faults that only an eye finds.

#include "GraphicsTest.h"
#include "gui/graphics/kernels/Lines.h"

#include <numbers>

namespace
{
constexpr YColor kPaper = YColor::FromRGB(36, 40, 48);
constexpr YColor kInk = YColor::FromRGB(230, 232, 236);
constexpr YColor kOrange = YColor::FromRGB(255, 160, 40);
constexpr YColor kBlue = YColor::FromRGB(70, 160, 255);
constexpr int kCell = 110;
constexpr int kColumns = 8;

// Counts turns clockwise from the top: 0 gives {50, 45 - radius} and 0.25 gives {50 + radius, 45}.
// The centre {50, 45} is the middle of a cell, so a radius up to 44 stays inside it.
YPointF OnCircle(double turns, double radius)
{
    return {50 + radius * std::sin(turns * 2 * std::numbers::pi), 45 - radius * std::cos(turns * 2 * std::numbers::pi)};
}

YPoint Whole(YPointF point)
{
    return {static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))};
}

std::vector<YPoint> Star()
{
    // Even corners lie on radius 44 and odd ones on 18, which makes a five-pointed star; the first
    // corner is {50, 1}.
    std::vector<YPoint> points;
    for (int i = 0; i < 10; ++i)
        points.push_back(Whole(OnCircle(i / 10.0, i % 2 == 0 ? 44 : 18)));
    return points;
}

YBitmap Button()
{
    // Rectangles include their right and bottom edges, so {0, 0, 20, 20} needs 21 pixels each way.
    Canvas canvas({21, 21});
    canvas.drawer.FillRoundRectangle({0, 0, 20, 20}, 6, kBlue, YColorOp::Overlay);
    canvas.drawer.FillCircle({10, 10}, 3, kOrange, YColorOp::Overlay);
    return canvas.bitmap;
}

// Lays out titled cells in the order of the Add calls, eight to a row. The canvas has room for
// five rows, so a cell after the fortieth would fall below it.
class ContactSheet
{
public:
    /// Draws into the next cell, within {0, 0, 99, 89}.
    void Add(const YString& title, const std::function<void(YDrawer&)>& draw)
    {
        // The tenth cell (count_ is 9) lies in column 1 of row 1, at {8 + 110, 8 + 114} = {118,
        // 122}. The drawer made here shifts by that much, so callers draw as if the cell began at
        // {0, 0}.
        YDrawer cell(canvas.drawer, YPoint{8 + count_ % kColumns * kCell, 8 + count_ / kColumns * (kCell + 4)});
        ++count_;
        // Runs before Add returns, which is why callers may pass lambdas that refer to their
        // locals.
        draw(cell);
        cell.AlignedTextOut(font, {0, 92, 99, 108}, title, TextLayoutFlags::SingleLine | TextLayoutFlags::HCenter,
                            kInk);
    }

    Canvas canvas{{kColumns * kCell + 8, 5 * (kCell + 4) + 8}, kPaper};
    YFont font = EmbeddedFont(11);

private:
    int count_ = 0;
};

void AddOperations(ContactSheet& sheet)
{
    // Starts at 1, so the operation of value 0 gets no cell.
    for (int index = 1; index < kEnumCount<YColorOp>; ++index)
    {
        const YColorOp op{index};
        sheet.Add(GetEnumName(op), [&](YDrawer& d) {
            // The backdrop runs from black to white above and from blue to green below, so that
            // the disc and the button show what op does on dark, light and coloured pixels.
            d.FillRectangleGradient({0, 0, 99, 44}, kOpaqueBlack, kOpaqueWhite, YGradientDirection::Horizontal);
            d.FillRectangleGradient({0, 45, 99, 89}, kBlue, YColor::FromRGB(20, 120, 40), YGradientDirection::Vertical);
            d.FillCircle({50, 45}, 32, YColor::FromRGB(190, 110, 30, 210), op);
            d.BitBlt({2, 66, 22, 86}, Button(), {}, 255, op);
        });
    }
}

void AddShapes(ContactSheet& sheet)
{
    const auto repeated = [&](const YString& title, int count, const std::function<void(YDrawer&, int)>& draw) {
        sheet.Add(title, [&](YDrawer& d) {
            for (int i = 0; i < count; ++i)
                draw(d, i);
        });
    };
    repeated("LineTo", 28, [](YDrawer& d, int i) {
        d.MoveTo(Whole(OnCircle(i / 28.0, 10)));
        d.LineTo(Whole(OnCircle(i / 28.0, 44)), kInk);
    });
    repeated("LineToF", 28, [](YDrawer& d, int i) {
        d.MoveToF(OnCircle(i / 28.0, 10));
        d.LineToF(OnCircle(i / 28.0, 44), kInk);
    });
    repeated("Circle", 8, [](YDrawer& d, int i) { d.Circle({50, 45}, 2 + 6 * i, kInk); });
    // Largest first, from radius 44 down to 4, since a later disc covers the middle of the earlier
    // ones.
    repeated("FillCircle", 6, [](YDrawer& d, int i) { d.FillCircle({50, 45}, 44 - 8 * i, i % 2 ? kOrange : kBlue); });
    repeated("RoundRectangle", 6, [](YDrawer& d, int i) {
        // The last of the six is inset by 35 and has radius 0, so square corners are on the sheet
        // too.
        d.RoundRectangle(YRect{0, 0, 99, 89}.Inset(7 * i, 7 * i), 25 - 5 * i, kInk);
    });
    repeated("FillRoundRect", 6, [](YDrawer& d, int i) {
        d.FillRoundRectangle(YRect{0, 0, 99, 89}.Inset(7 * i, 7 * i), 25 - 5 * i, i % 2 ? kOrange : kBlue);
    });
    sheet.Add("FillPolygon", [](YDrawer& d) { d.FillPolygon(Star(), kOrange); });
    sheet.Add("PolyLine", [](YDrawer& d) { d.PolyLine(Star(), kOrange); });
}

void AddPictures(ContactSheet& sheet)
{
    const YRect area{0, 0, 99, 89};
    const YBitmap button = Button();
    for (int index = 0; index < kEnumCount<YBitmapFill>; ++index)
    {
        const auto fill = static_cast<YBitmapFill>(index);
        sheet.Add(GetEnumName(fill), [&](YDrawer& d) { d.DrawBitmapLayout(area, button, button.GetRect(), fill); });
    }
    sheet.Add("Borders", [&](YDrawer& d) {
        using enum YBitmapFill;
        d.DrawBitmapBorders(area, button, button.GetRect(), {6, 6}, Pattern, Stretch, Stretch);
    });
    sheet.Add("Aligned", [&](YDrawer& d) {
        using enum YImageAlignment;
        d.Rectangle(area, kInk);
        for (const YImageAlignment alignment : {Left | Top, Center, Right | Top, StretchAcross | Bottom})
            d.BitBltAligned(area, button, button.GetRect(), alignment);
    });
    sheet.Add("AlphaMask", [&](YDrawer& d) {
        YAlphaMask mask;
        button.CopyAlphaToMask(mask);
        for (int i = 0; i < 6; ++i)
            d.AlphaMask(area.Translated({14 * i, 13 * i}), mask, {}, kOrange.WithAlpha(255 - 40 * i));
    });
    sheet.Add("Dotted", [&](YDrawer& d) {
        // DrawLineAlternating takes the bitmap and not the cell's drawer, so it needs bitmap
        // coordinates. Seen from the cell, the clip rectangle's top left is minus the cell's
        // position; negating it gives the offset.
        const YPoint origin = -d.GetClipRect().GetTopLeft();
        for (int y = 0; y < 90; y += 11)
            DrawLineAlternating(sheet.canvas.bitmap, origin + YPoint{0, y}, origin + YPoint{99, y}, kInk,
                                kInk.WithAlpha(60));
    });
}

void AddText(ContactSheet& sheet)
{
    using enum TextLayoutFlags;
    const YRect area{0, 0, 99, 89};
    for (const auto& [title, flags] : {std::pair{"Left", TopLeft},
                                       {"Centred", HCenter | VCenter},
                                       {"Right, bottom", Right | Bottom},
                                       {"Justified", Justify}})
    {
        sheet.Add(title, [&, alignment = flags](YDrawer& d) {
            d.Rectangle(area, kBlue);
            d.AlignedTextOut(sheet.font, area.Inset(3, 2), "The gain of a band is set in dB, from -24 to +24.\nTry it.",
                             alignment, kInk);
        });
    }
    for (int style = 0; style < 4; ++style)
    {
        YFont font = EmbeddedFont(style == 0 ? 22 : 15);
        // Bits 0 and 1 of style switch the two arguments, in step with the titles: 1 is Bold, 2 is
        // Italic, 3 has both and 0 neither.
        font.SetStyle(style & 1, style & 2);
        sheet.Add(std::array{"Shadow", "Bold", "Italic", "Both"}[static_cast<std::size_t>(style)], [&](YDrawer& d) {
            sheet.canvas.drawer.textHaloAlpha = style == 0 ? 200 : 0;
            d.FillRectangle(area, YColor::FromRGB(90, 100, 120));
            d.AlignedTextOut(font, area, u"Quillfern \u00C5\u00E9\u00DF \u03A9 440 Hz", HCenter | VCenter, kInk);
        });
    }
}

TEST(ContactSheetTest, ShowsEveryOperation)
{
    ContactSheet sheet;
    AddOperations(sheet);
    AddShapes(sheet);
    AddPictures(sheet);
    AddText(sheet);
    // The check covers the saving alone; whether the cells look right is left to whoever opens the
    // picture.
    EXPECT_NO_THROW(SavePicture(sheet.canvas.bitmap, "graphics"));
}
} // namespace
