/*
 * Paints a control's frame with its caption bar and text, and the resize grip of a window. The
 * control's caption type selects the bar; without one, the frame fills the control. Otherwise bar
 * and frame are layered as the caption demands, and the text goes on top, placed by the caption
 * panel's layout.
 */
#include "gui/styles/painting/FramePainting.h"

#include "gui/graphics/drawers/YDrawer.h"
#include "gui/styles/captions/ControlCaptionInstance.h"
#include "gui/styles/definition/YStyleTables.h"
#include "gui/window/content/YContent.h"
#include "gui/window/control/YControl.h"

namespace
{
constexpr int kGripMargin = 2;
constexpr int kGripSide = 4;
constexpr int kGripAlpha = 180;

/// In the middle of the whole bar, or if the buttons are in the way, in the middle of what they leave.
YRect CenterText(const YRect& bar, const YRect& room, int textWidth)
{
    const int spare = bar.GetWidth() - textWidth;
    if (spare <= 0)
        return room;
    const YRect centered = bar.Inset(spare / 2, 0);
    // In a bar 200 wide, a text of 60 is inset by 70 on either side. If that place is not free and
    // the room is 100 wide, the room is inset by 20 instead. A text wider than the room gets all
    // of it.
    return room.Contains(centered) ? centered : room.Inset(std::max(room.GetWidth() - textWidth, 0) / 2, 0);
}

void PaintCaption(const YStyleCaption& caption, const YStyleTables& tables, const YControl& control, YDrawer& drawer)
{
    const ControlCaptionInstance* const instance = ControlCaptionInstance::Find(control);
    // Without a caption instance there is no layout to place the text by, so the bar stays without
    // text.
    if (instance == nullptr)
        return;

    const YControl& panel = instance->GetPanel();
    // The panel's rectangles are relative to the panel. Room and bar are both moved by this
    // origin, so that CenterText() can compare them.
    const YPoint origin = panel.position + YPoint{0, caption.textOffset};
    const YRect room = panel.contentRect.Translated(origin);
    const auto place = [&](int textWidth) {
        return caption.centerText ? CenterText(panel.overlayRect.Translated(origin), room, textWidth) : room;
    };
    const YColor color = tables.stateAlpha.Apply(caption.textColor, control.GetState());
    // A text that yields to the buttons shows whole or not at all.
    const auto fits = [&](int textWidth) { return !control.captionTextYields || textWidth <= room.GetWidth(); };

    if (control.captionContent != nullptr)
    {
        // A local copy takes the style's font and colour, which must be set before measuring, as
        // the font decides the width.
        YContent content = *control.captionContent;
        content.Edit().fontId = caption.font;
        content.Edit().textColor = color;
        const int width = content.Measure(drawer).width;
        if (fits(width))
            content.Draw(drawer, place(width));
        return;
    }

    const YFont& font = tables.fonts[caption.font];
    const int width = font.GetTextWidth(control.caption);
    if (fits(width))
        drawer.AlignedTextOut(font, place(width), control.caption, YContent::kLabelFlags, color, caption.textOp);
}
} // namespace

void PaintCaptionedElement(const YStyleCaptionedElement& element, const YStyleTables& tables, const YControl& control,
                           YDrawer& drawer)
{
    const YRect rect = control.GetLocalRect();
    const YDrawState state = control.GetState();
    const YStyleCaption* const caption = element.FindCaption(control.captionType);
    if (caption == nullptr)
    {
        element.image.Draw(drawer, rect, state);
        return;
    }

    // Edges are inclusive: a bar 24 high ends at row 23, and a frame below it begins at row 24.
    const YRect bar{rect.left, rect.top, rect.right, caption->imageHeight - 1};
    // A collapsed control is nothing but its bar, so the frame is not drawn.
    if (control.collapsed)
        caption->image.Draw(drawer, bar, state);
    else if (caption->backgroundUnderCaption)
    {
        // Here the frame starts below the bar, so its top border shows under the caption.
        caption->image.DrawCaption(drawer, bar, state);
        element.image.Draw(drawer, {rect.left, caption->imageHeight, rect.right, rect.bottom}, state);
    }
    else
    {
        // The frame spans the whole control, so the bar must be drawn after it or be covered.
        element.image.Draw(drawer, rect, state);
        caption->image.DrawCaption(drawer, bar, state);
    }
    PaintCaption(*caption, tables, control, drawer);
}

void PaintResizeGrip(YDrawer& drawer, const YRect& rect)
{
    const YPoint corner = rect.Inset(kGripMargin, kGripMargin).GetBottomRight();
    // For a rectangle ending at (100, 100), the corner is (98, 98) and the other points are (94,
    // 98) and (98, 94).
    const YPoint triangle[] = {{corner.x - kGripSide, corner.y}, corner, {corner.x, corner.y - kGripSide}};
    drawer.FillPolygon(triangle, drawer.GetStdColor(YStdColor::Shape).WithScaledAlpha(kGripAlpha));
}
