/*
 * Paints the controls that show a value, as a bar or as a dial with a pointer. A bar reveals part
 * of a selector laid out over its whole length. A dial is placed first, and its centre and size
 * then decide where the pointer goes. The pointer is drawn last, to stay on top.
 */
#include "gui/styles/painting/ValuePainting.h"

#include "core/math/Rounding.h"

#include <numbers>

namespace
{
/// The pointer travels clockwise over the top of an ellipse.
void PaintPointer(const YStyleRotaryElement& element, YDrawer& drawer, YPoint center, YSize dial, YDrawState state,
                  double position)
{
    using std::numbers::pi;
    // The base angle, in radians, is the gap on either side of straight down. With pi/4, position
    // 0 points to the lower left, 0.5 straight up and 1 to the lower right.
    const double angle = (2 * pi - 2 * element.baseAngle) * position + element.baseAngle - pi / 2;
    const auto reach = [&](int diameter, double direction) {
        // The diameter is halved in whole pixels before the ratio applies: 41 gives 20, and at a
        // ratio of 0.75 a reach of 15.
        return TruncateToInt(std::trunc(diameter / 2 * -direction) * element.selectorRatio);
    };
    const YPoint offset{reach(dial.width, std::cos(angle)), reach(dial.height, std::sin(angle))};

    const YSize size = element.selector.GetNormal().GetFirstImageSize();
    const YPoint corner = center + offset - YPoint{size.width / 2, size.height / 2};
    element.selector.Draw(drawer, YRect::FromSize(corner, size), state);
}

YSize ScaleToFit(YSize picture, YSize room)
{
    // An empty size would lead to a division by zero below.
    if (picture.IsEmpty() || room.IsEmpty())
        return picture;
    const double excess =
        std::max(static_cast<double>(picture.width) / room.width, static_cast<double>(picture.height) / room.height);
    // Both axes share one divisor, which keeps the proportions: 100 by 50 in 50 by 50 gives 50 by
    // 25. Small pictures are enlarged: 20 by 20 in 40 by 60 gives 40 by 40.
    return {TruncateToInt(picture.width / excess), TruncateToInt(picture.height / excess)};
}
} // namespace

void PaintSelector(const YStyleSelectorElement& element, YDrawer& drawer, YRect rect, YDrawState state,
                   YSelectorSpan span, std::optional<int> valueButtonWidth)
{
    if (valueButtonWidth && element.valueButton)
    {
        element.valueButton->Draw(drawer, {rect.right - *valueButtonWidth, rect.top, rect.right, rect.bottom}, state);
        // With a right edge of 100 and a width of 20, the button starts at 80 and the bar ends at
        // 79.
        rect.right -= *valueButtonWidth + 1;
    }

    const int length = rect.right - rect.left - 2 * element.borderSize;
    const auto columnAt = [&](double position) {
        // For a bar from 0 to 104 with a border of 2, the length is 100 and position 0.5 falls on
        // column 52.
        return TruncateToInt(std::trunc(length * position) + element.borderSize);
    };
    const YRect filled{columnAt(span.low), rect.top, columnAt(span.high), rect.bottom};

    if (element.selectorOverlay)
    {
        element.image.Draw(drawer, rect, state);
    }
    else
    {
        // The image is left out under the filled stretch, so it cannot show through the selector.
        // Widening by one gives the neighbouring columns: 2 to 52 becomes 1 to 53.
        const YRect around = filled.Inset(-1, 0);
        element.image.DrawClipped(drawer, rect, {rect.left, rect.top, around.left, rect.bottom}, state);
        element.image.DrawClipped(drawer, rect, {around.right, rect.top, rect.right, rect.bottom}, state);
    }
    // Laid out over the whole bar and then clipped, so a changing value uncovers the picture
    // instead of stretching it.
    element.selector.DrawClipped(drawer, rect, filled, state);
}

void PaintRotator(const YStyleRotaryElement& element, YDrawer& drawer, YSize size, YDrawState state, double position)
{
    // Centred in the height that the value button leaves: 80 high with a button of 20 gives 30.
    const YPoint center{size.width / 2, (size.height - element.valueButton.GetNormal().size.height) / 2};
    const YSize fitted = ScaleToFit(element.image.GetNormal().GetFirstImageSize(), size);
    const YRect dial = YRect::FromCorners(center, center).Inset(-(fitted.width / 2), -(fitted.height / 2));
    element.image.Draw(drawer, dial, state);
    PaintPointer(element, drawer, center, dial.GetSize(), state, position);
}

void PaintKnob(const YStyleRotaryElement& element, YDrawer& drawer, YSize size, YDrawState state, double position)
{
    const YSize picture = element.image.GetNormal().GetFirstImageSize();
    const YSize dial{picture.width, std::min(picture.height, size.height)};
    const int top = (size.height - dial.height) / 2;
    element.image.Draw(drawer, YRect::FromSize({0, top}, dial), state);
    // Covers the whole control, so it goes after the dial and before the pointer, which it could
    // otherwise hide.
    element.valueButton.Draw(drawer, YRect::FromSize(size), state);
    PaintPointer(element, drawer, {dial.width / 2, top + dial.height / 2}, dial, state, position);
}
