/*
 * Lays out, measures and draws a plain text with an optional image beside, above or below it. The
 * constructor resolves text and image once and works out the room that the image takes from the
 * text. Measuring subtracts that room from the space on offer and WithImage adds it again; drawing
 * splits the rectangle by the same amounts. Sizes here are without margins, which the calling
 * YContent handles.
 */
#include "gui/window/content/YTextAndImage.h"

#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/graphics/fonts/TextLayout.h"
#include "gui/window/content/TextMeasuring.h"

namespace
{
/// The bits of the horizontal alignment of TextLayoutFlags.
constexpr int kHorizontalAlignment = 3;
} // namespace

// The text is fetched once here, so a text provider is asked a single time for each object, and
// all the methods work with the same text.
YTextAndImage::YTextAndImage(const YContent& content, const YDrawer& drawer)
    : data_(content.GetData()), font_(drawer.GetStdFont(data_.fontId)), text_(content.GetText())
{
    FindImage(content, drawer);
    if (!bitmap_ && !mask_)
        return;

    imageSize_ = bitmap_ ? bitmap_->GetSize() : mask_->GetSize();
    // The image takes room in one direction only, with the larger of the two gaps. An image 16
    // wide, an imageGap of 2 and a style gap of 4 take 20 pixels of width and none of height.
    if (data_.imagePosition == YImagePosition::Left || data_.imagePosition == YImagePosition::Right)
        taken_.width = imageSize_.width + std::max(data_.imageGap, drawer.GetMetric(YStdMetric::XSpaceInYContent));
    else
        taken_.height = imageSize_.height + std::max(data_.imageGap, drawer.GetMetric(YStdMetric::YSpaceInYContent));
}

void YTextAndImage::FindImage(const YContent& content, const YDrawer& drawer)
{
    // At most one of bitmap_ and mask_ gets set. A provider may return null, which the constructor
    // treats as no image.
    const auto* image = &data_.image_;
    if (const auto* bitmap = std::get_if<const YBitmap*>(image))
        bitmap_ = *bitmap;
    else if (const auto* mask = std::get_if<const YAlphaMask*>(image))
        mask_ = *mask;
    else if (const auto* icon = std::get_if<YStdIcon>(image))
        bitmap_ = &drawer.GetStdIcon(*icon);
    else if (const auto* picture = std::get_if<YStdBitmap>(image))
        bitmap_ = &drawer.GetStdBitmap(*picture);
    else if (const auto* provider = std::get_if<YContentData::ImageProvider>(image))
        bitmap_ = (*provider)(content);
    else if (const auto* maskProvider = std::get_if<YContentData::MaskProvider>(image))
        mask_ = (*maskProvider)(content);
}

YSize YTextAndImage::WithImage(YSize text) const
{
    // An image alone needs no gap, so taken_ is left out.
    if (!data_.HasText())
        return imageSize_;
    // Along the direction they share, the sizes add up; across it, the larger one counts. A text
    // 50 wide beside an image that takes 20 gives 70.
    return {std::max(imageSize_.width, text.width + taken_.width),
            std::max(imageSize_.height, text.height + taken_.height)};
}

YSize YTextAndImage::Measure() const
{
    // An empty text still gets the height of a line, so that its control keeps the height it has
    // with text.
    return WithImage(text_.IsEmpty() ? YSize{0, font_.GetLineHeight()} : MeasureTextExtent(font_, text_));
}

int YTextAndImage::GetWidth() const
{
    // Only the width is read from the result, so the height may be 0.
    return WithImage({MinimalTextWidth(font_, text_, data_.textFlags), 0}).width;
}

int YTextAndImage::GetHeight() const
{
    return WithImage(MeasureTextExtent(font_, text_)).height;
}

YSize YTextAndImage::MeasureInWidth(int width) const
{
    if (text_.IsEmpty())
        return imageSize_;
    // An image beside the text leaves it less width; one above or below leaves it the full width.
    return WithImage(MeasureTextInWidth(font_, text_, width - taken_.width, data_.textFlags));
}

int YTextAndImage::GetWidthForHeight(int height) const
{
    return WithImage({TextWidthForHeight(font_, text_, height - taken_.height, data_.textFlags), 0}).width;
}

void YTextAndImage::Draw(YDrawer& drawer, const YRect& rect, const YRect& clip, YColor textColor) const
{
    if (!data_.HasText())
    {
        // Without text the image is aligned in the whole rectangle.
        DrawImage(drawer, rect);
        return;
    }

    YRect imageRect = rect;
    switch (data_.imagePosition)
    {
    case YImagePosition::Right:
        // The edges are inclusive, hence the 1. In columns 0 to 99, an image 16 wide stands at 84
        // to 99 on the right, and at 0 to 15 on the left.
        imageRect.left = rect.right - imageSize_.width + 1;
        break;
    case YImagePosition::Left:
        imageRect.right = rect.left + imageSize_.width - 1;
        break;
    case YImagePosition::Below:
        imageRect.top = rect.bottom - imageSize_.height + 1;
        break;
    case YImagePosition::Above:
        imageRect.bottom = rect.top + imageSize_.height - 1;
        break;
    }
    drawer.AlignedTextOut(font_, GetTextRect(rect), GetShownText(rect, clip), data_.textFlags, textColor);
    // Drawn after the text, so the image lies on top where the two overlap.
    DrawImage(drawer, imageRect);
}

YRect YTextAndImage::GetTextRect(const YRect& rect) const
{
    YRect textRect = rect;
    switch (data_.imagePosition)
    {
    case YImagePosition::Right:
        // With 20 pixels taken from columns 0 to 99, the text gets 0 to 79. An image of 16 starts
        // at 84, and the gap of 4 lies between.
        textRect.right -= taken_.width;
        break;
    case YImagePosition::Left:
        textRect.left += taken_.width;
        break;
    case YImagePosition::Below:
        textRect.bottom -= taken_.height;
        break;
    case YImagePosition::Above:
        textRect.top += taken_.height;
        break;
    }
    return textRect;
}

YString YTextAndImage::GetShownText(const YRect& rect, const YRect& clip) const
{
    if (!HasFlags(data_.textFlags, TextLayoutFlags::SingleLine))
        return text_;

    // A line grows from its alignment, and shows whole as long as it stays within the clip; it may take the margins
    // but not the image beside it.
    const YRect textRect = GetTextRect(rect);
    // A margin counts only on a side where the text reaches the edge of `rect`; on the image's
    // side it is 0.
    const int left = textRect.left == rect.left ? std::max(rect.left - clip.left, 0) : 0;
    const int right = textRect.right == rect.right ? std::max(clip.right - rect.right, 0) : 0;
    // The mask drops flags such as VCenter, so that the comparisons below see the horizontal
    // alignment alone.
    const auto alignment = static_cast<TextLayoutFlags>(static_cast<int>(data_.textFlags) & kHorizontalAlignment);
    int room = textRect.GetWidth();
    // A centred line grows equally to both sides, so the smaller margin limits it and counts
    // twice. With `rect` from 4 to 95 in a clip from 0 to 99 and no image, the room is 92 + 2 * 4
    // = 100.
    if (alignment == TextLayoutFlags::HCenter)
        room += 2 * std::min(left, right);
    else if (alignment == TextLayoutFlags::Right)
        room += left;
    else
        room += right;
    return FitLineToWidth(font_, text_, room);
}

void YTextAndImage::DrawImage(YDrawer& drawer, const YRect& rect) const
{
    // This also has to catch a content without an image, because mask_ is dereferenced below.
    if (imageSize_.IsEmpty())
        return;

    // Adding 1 lets a state of 255 leave imageAlpha unchanged: 256 * 255 >> 8 is 255. A state of
    // 127 gives 128 * 255 >> 8 = 127.
    const auto alpha = static_cast<std::uint8_t>((drawer.GetStateMetric() + 1) * data_.imageAlpha >> 8);
    if (bitmap_)
    {
        drawer.BitBltAligned(rect, *bitmap_, bitmap_->GetRect(), data_.imageFlags, alpha);
        return;
    }

    // The opacity goes into the tint colour, so the blit below takes no alpha.
    YBitmap tinted;
    TintAlphaMask(*mask_, tinted, drawer.GetStdColor(data_.maskColorIndex).WithScaledAlpha(alpha));
    drawer.BitBltAligned(rect, tinted, tinted.GetRect(), data_.imageFlags);
}
