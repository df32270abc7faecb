/*
 * Replaces the button's content with a framed swatch of a bound colour. Attributes and saved state
 * both enter through ReadColor and BindColor, which repaints only on a change; without a "color"
 * attribute the present colour stays.
 */
#include "gui/controls/buttons/YColorButton.h"

#include "data/xml/YXMLItem.h"
#include "gui/graphics/colors/ColorText.h"
#include "gui/graphics/drawers/YDrawer.h"

namespace
{
constexpr YSize kFaceSize{32, 16};
constexpr int kFaceMargin = 4;
} // namespace

YColorButton::YColorButton(YControl* parent, YString buttonName, const YBinding<YColor>& color)
    : YButton(parent, std::move(buttonName))
{
    color_.Bind(color);
}

void YColorButton::BindColor(const YBinding<YColor>& binding)
{
    const auto lock = LockForWriting();
    if (color_.Bind(binding))
        Invalidate();
}

YColor YColorButton::GetBoundColor() const
{
    const auto lock = LockForReading();
    return color_.Get();
}

void YColorButton::ReadColor(const YXMLItem& item)
{
    if (const YString* const text = item.FindAttribute("color"))
        BindColor(ColorFromHexText(*text));
}

void YColorButton::LoadAttributes(const YXMLItem& element)
{
    YButton::LoadAttributes(element);
    ReadColor(element);
}

// Goes straight to YControl, as LoadState does, so what YButton would save is not kept. The two
// must stay a pair.
bool YColorButton::SaveState(YXMLItem& item) const
{
    YControl::SaveState(item);
    item.SetAttribute("color", ColorToHexText(GetBoundColor()));
    return true;
}

void YColorButton::LoadState(const YXMLItem& item)
{
    YControl::LoadState(item);
    ReadColor(item);
}

YSize YColorButton::GetContentSize() const
{
    return {ScaleWidth(kFaceSize.width), ScaleHeight(kFaceSize.height)};
}

void YColorButton::PaintContent(YDrawer& drawer)
{
    const YRect face = GetContentRect().Inset(kFaceMargin, kFaceMargin);
    const YColor frame = GetColor(YStdColor::Shape);
    drawer.Rectangle(face, frame);
    // The fill takes the frame's alpha in place of its own, so both fade together. A 32 by 16
    // content gives a 24 by 8 frame around a 22 by 6 fill.
    drawer.FillRectangle(face.Inset(1, 1), GetBoundColor().WithAlpha(frame.alpha));
}
