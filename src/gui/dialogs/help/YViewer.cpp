/*
 * A scroller around a single wrapped text, which can choose its own minimal size from that text.
 * ChooseSize() works in screen pixels, and Unscaled() turns its result into the unscaled units
 * that minimal sizes use.
 */
#include "gui/dialogs/help/YViewer.h"

#include "core/math/Rounding.h"
#include "gui/controls/labels/YStaticMultiLine.h"
#include "gui/window/layouts/YLayoutOccupyBorder.h"
#include "gui/window/style/YDrawerUsingStyle.h"

#include <cmath>

namespace
{
constexpr int kMargin = 10;
constexpr int kLeastTextWidth = 200;

/// The least minimal client size that the control's style scales to at least that many pixels.
YSize Unscaled(const YControl& control, YSize pixels)
{
    // Scaling a sample of 1000 reveals the style's factor. If 1000 becomes 1500, then 300 pixels
    // need 300 * 1000 / 1500 = 200 units; rounding up keeps the scaled size from falling short.
    constexpr int kSample = 1000;
    const auto divide = [](int length, int scaledSample) {
        return TruncateToInt(std::ceil(static_cast<double>(length) * kSample / scaledSample));
    };
    return {divide(pixels.width, control.ScaleWidth(kSample)), divide(pixels.height, control.ScaleHeight(kSample))};
}
} // namespace

YViewer::YViewer(YControl* parent, YString viewerName, const YContent& content, bool autoSize)
    : YScroller(parent, std::move(viewerName), YScrollBars::Vertical, YControlType::Panel)
{
    AddLayout<YLayoutOccupyBorder>(kMargin, kMargin, kMargin, kMargin);

    auto& text = GetContainer().AddChild<YStaticMultiLine>("static", content);
    text.plastic = true;
    // Holds only without `autoSize`, which replaces the whole minimal size below.
    text.minimalClientSize.width = kLeastTextWidth;
    GetContainer().SetClientControl(&text);

    if (autoSize)
        minimalClientSize = text.minimalClientSize = Unscaled(*this, ChooseSize(text.GetContent()));
}

YSize YViewer::ChooseSize(const YContent& content) const
{
    const YRect screen = GetScreenWorkArea();
    // The height is kept at 1 or more because it is a divisor further down.
    const YSize limit{screen.GetWidth() / 2, std::max(screen.GetHeight() / 2, 1)};
    const YControlDrawer drawer(*this);
    const auto layOutAt = [&](int width) {
        YSize block;
        block.height = content.GetHeightForWidth(drawer, width, &block.width);
        return block;
    };

    YSize block = content.Measure(drawer);
    if (block.width > limit.width)
    {
        // Text wider than half the screen is wrapped there first. If it is then still too tall, no
        // narrower width can help, so it gets the full height and scrolls.
        block = layOutAt(limit.width);
        if (block.height > limit.height)
            return {block.width, limit.height};
    }

    // Keeps the area but gives it the proportions of the limit. With a limit of 960 by 540, a line
    // of 900 by 40 has area 36000, and the root of 36000 * 960 / 540 gives a width of 252, just
    // above the floor of 240.
    const double area = static_cast<double>(block.width) * block.height;
    block = layOutAt(std::max(TruncateToInt(std::sqrt(area * limit.width / limit.height)), limit.width / 4));

    // Many short lines stay as tall as they are, however much width they get.
    return {block.width, std::min(block.height, limit.height)};
}
