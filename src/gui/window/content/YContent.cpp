/*
 * Measures, aligns and draws whatever a content record holds, and manages the sharing of that
 * record between handles. Each measuring method takes the margins off the space it is given, asks
 * the draw provider, content object, rich text or YTextAndImage, in that order of precedence, and
 * adds the margins to the answer. Draw follows the same order, after Align has used the
 * measurements to place the content. Writing goes through Edit, which separates a shared record
 * first.
 */
#include "gui/window/content/YContent.h"

#include "gui/graphics/drawers/YDrawerClipSaver.h"
#include "gui/richtext/YSTML.h"
#include "gui/window/content/YTextAndImage.h"

namespace
{
YStdFont GetRichTextFont(const YContentData& data)
{
    return data.fontId.value_or(YStdFont::Normal);
}

int WithMargins(int length, int margin)
{
    // The sum is made in 64 bits and then brought back into the coordinate range, so huge lengths
    // do not overflow. A negative margin takes the margins off: 100 with 4 gives 108, and with -4
    // it gives 92.
    return SaturateCoordinate(length + std::int64_t{2} * margin);
}

/// Narrows the inclusive edges to a length, which stands at the end or in the middle.
void Narrow(int& first, int& last, int length, bool atEnd)
{
    // For the edges 10 to 19 and a length of 4, 6 pixels are spare. At the end this gives 16 to
    // 19, in the middle 13 to 16.
    const int spare = last - first + 1 - length;
    first += atEnd ? spare : spare / 2;
    last = first + length - 1;
}
} // namespace

// The other constructors delegate to this one, directly or through each other, so they can use
// data_ at once.
YContent::YContent() : data_(std::make_shared<YContentData>())
{
}

YContent::YContent(const YString& text, TextLayoutFlags textFlags) : YContent()
{
    data_->SetText(text);
    data_->textFlags = textFlags;
}

YContent::YContent(const char* text, TextLayoutFlags textFlags) : YContent(YString(text), textFlags)
{
}

YContent::YContent(YStdIcon icon, YImageAlignment imageFlags) : YContent()
{
    data_->SetStdImage(icon);
    data_->imageFlags = imageFlags;
}

YContent::YContent(YStdBitmap bitmap, YImageAlignment imageFlags) : YContent()
{
    data_->SetStdBitmap(bitmap);
    data_->imageFlags = imageFlags;
}

YContent::YContent(const YBitmap* bitmap, YImageAlignment imageFlags) : YContent()
{
    data_->SetBitmap(bitmap);
    data_->imageFlags = imageFlags;
}

YContent::YContent(const YAlphaMask* mask, YStdColor color, YImageAlignment imageFlags) : YContent()
{
    data_->SetMask(mask);
    data_->maskColorIndex = color;
    data_->imageFlags = imageFlags;
}

YContent::YContent(const YString& text, YStdIcon icon, YImagePosition position) : YContent(icon)
{
    data_->SetText(text);
    data_->imagePosition = position;
}

YContent::YContent(const YString& text, YStdBitmap bitmap, YImagePosition position) : YContent(bitmap)
{
    data_->SetText(text);
    data_->imagePosition = position;
}

YContent::YContent(const YString& text, const YBitmap* bitmap, YImagePosition position) : YContent(bitmap)
{
    data_->SetText(text);
    data_->imagePosition = position;
}

YContent::YContent(const YString& text, const YAlphaMask* mask, YStdColor color, YImagePosition position)
    : YContent(mask, color)
{
    data_->SetText(text);
    data_->imagePosition = position;
}

YContent::YContent(std::unique_ptr<YSTML> document) : YContent()
{
    // SetRichText clears the record first; any format has to be set after this.
    data_->SetRichText(std::move(document));
}

YContent YContent::FromSTML(const YString& markup)
{
    return YContent(std::make_unique<YSTML>(markup));
}

YContentData& YContent::Edit()
{
    // Other handles keep the old record, and this one goes on with a copy. The copy follows the
    // rules of YContentData's copy constructor, so an owned user value does not come along.
    if (data_.use_count() > 1)
        data_ = std::make_shared<YContentData>(*data_);
    return *data_;
}

YString YContent::GetText() const
{
    // The provider runs at each call and gets this handle, so two calls may give different texts.
    if (const auto* provider = std::get_if<YContentData::TextProvider>(&data_->text_))
        return (*provider)(*this);
    const auto* text = std::get_if<YString>(&data_->text_);
    return text ? *text : YString();
}

bool YContent::IsEmpty() const
{
    // The text comes last, so a text provider is only asked when there is nothing else to show.
    return !data_->object_ && !data_->drawProvider_ && !data_->richText_ && !data_->HasImage() && GetText().IsEmpty();
}

bool YContent::IsReflowable() const
{
    if (data_->drawProvider_)
        return false;
    // The object decides for itself; the text flags play no part here.
    if (data_->object_)
        return data_->object_->IsReflowable(*this);
    if (data_->richText_)
        return data_->richText_->IsMultiLine();
    return data_->HasText() && !HasFlags(data_->textFlags, TextLayoutFlags::SingleLine);
}

YSize YContent::GetMargins(const YDrawer& drawer) const
{
    // Each axis falls back to the style on its own, so a content may set one margin and leave the
    // other to the drawer.
    return {data_->marginX.value_or(drawer.GetMetric(YStdMetric::XBorderInYContent)),
            data_->marginY.value_or(drawer.GetMetric(YStdMetric::YBorderInYContent))};
}

YSize YContent::Measure(const YDrawer& drawer) const
{
    const YSize margins = GetMargins(drawer);
    // A draw provider has no size of its own: only the vertical margins count, and the width is 0.
    if (data_->drawProvider_)
        return {0, WithMargins(0, margins.height)};

    YSize size;
    if (data_->object_)
        size = data_->object_->Measure(*this, drawer);
    else if (data_->richText_)
    {
        // The height comes first, because the width wanted is the least one that still keeps the
        // text at this minimal height.
        size.height = data_->richText_->GetMinimalHeight(drawer, GetRichTextFont(*data_));
        size.width = data_->richText_->GetWidthForHeight(drawer, size.height, GetRichTextFont(*data_));
    }
    else
        size = YTextAndImage(*this, drawer).Measure();
    // A width of 0 gets no margins, but the height does. An empty text with a line height of 16
    // and margins of 2 measures 0 by 20.
    return {size.width > 0 ? WithMargins(size.width, margins.width) : size.width,
            WithMargins(size.height, margins.height)};
}

int YContent::GetWidth(const YDrawer& drawer) const
{
    const int margin = GetMargins(drawer).width;
    if (data_->drawProvider_)
        return 0;
    if (data_->object_)
        return WithMargins(data_->object_->GetWidth(*this, drawer), margin);
    if (data_->richText_)
        return WithMargins(data_->richText_->GetMinimalWidth(drawer, GetRichTextFont(*data_)), margin);
    return WithMargins(YTextAndImage(*this, drawer).GetWidth(), margin);
}

int YContent::GetHeight(const YDrawer& drawer) const
{
    const int margin = GetMargins(drawer).height;
    if (data_->drawProvider_)
        return WithMargins(0, margin);
    if (data_->object_)
        return WithMargins(data_->object_->GetHeight(*this, drawer), margin);
    if (data_->richText_)
        return WithMargins(data_->richText_->GetMinimalHeight(drawer, GetRichTextFont(*data_)), margin);
    return WithMargins(YTextAndImage(*this, drawer).GetHeight(), margin);
}

int YContent::GetHeightForWidth(const YDrawer& drawer, int width, int* usedWidth) const
{
    const YSize margins = GetMargins(drawer);
    if (data_->drawProvider_)
        return WithMargins(0, margins.height);

    // The content is laid out in what the margins leave: a width of 100 with margins of 4 leaves
    // 92. The margins are added again to both results below.
    const int available = WithMargins(width, -margins.width);
    YSize size;
    if (data_->object_)
        size.height = data_->object_->GetHeightForWidth(*this, drawer, available, size.width);
    else if (data_->richText_)
        size = data_->richText_->Measure(drawer, available, GetRichTextFont(*data_));
    else
        size = YTextAndImage(*this, drawer).MeasureInWidth(available);

    if (usedWidth)
        *usedWidth = WithMargins(size.width, margins.width);
    return WithMargins(size.height, margins.height);
}

int YContent::GetWidthForHeight(const YDrawer& drawer, int height) const
{
    if (data_->drawProvider_)
        return 0;

    const YSize margins = GetMargins(drawer);
    // As with the width above, the content sees the height without margins, while callers pass and
    // receive sizes that include them.
    const int available = WithMargins(height, -margins.height);
    int width = 0;
    if (data_->object_)
        width = data_->object_->GetWidthForHeight(*this, drawer, available);
    else if (data_->richText_)
        width = data_->richText_->GetWidthForHeight(drawer, available, GetRichTextFont(*data_));
    else
        width = YTextAndImage(*this, drawer).GetWidthForHeight(available);
    return WithMargins(width, margins.width);
}

YColor YContent::GetTextColor(const YDrawer& drawer) const
{
    // The content's own colour goes before the style's, and textAlpha scales either one.
    return data_->textColor.value_or(drawer.GetStdColor(data_->textColorIndex)).WithScaledAlpha(data_->textAlpha);
}

YRect YContent::Align(const YDrawer& drawer, YRect rect) const
{
    // Left and top stand for the full width and height, so with both set nothing needs measuring.
    const auto is = [this](YAlignment side) { return HasFlags(data_->alignment, side); };
    if (is(YAlignment::Left | YAlignment::Top))
        return rect;

    // The height is taken at the full width, and the width is then the least one that keeps that
    // height, so narrowing adds no lines. In a rectangle of 200 by 50, a content 20 high that
    // needs a width of 80 gets the last 80 columns when aligned right. Both lengths are capped at
    // the rectangle.
    const int height = std::min(GetHeightForWidth(drawer, rect.GetWidth()), rect.GetHeight());
    if (!is(YAlignment::Left))
        Narrow(rect.left, rect.right, std::min(GetWidthForHeight(drawer, height), rect.GetWidth()),
               is(YAlignment::Right));
    if (!is(YAlignment::Top))
        Narrow(rect.top, rect.bottom, height, is(YAlignment::Bottom));
    return rect;
}

void YContent::Draw(YDrawer& drawer, const YRect& rect) const
{
    const YSize margins = GetMargins(drawer);
    // Align works with sizes that include the margins, so the inset has to come after it.
    const YRect inner = Align(drawer, rect).Inset(margins.width, margins.height);
    // The clip is the whole rectangle and not the inner one, so that a single line may run into
    // the margins, as YTextAndImage::GetShownText reckons.
    const YDrawerClipSaver clip(drawer, rect);

    if (data_->drawProvider_)
        data_->drawProvider_(*this, drawer, inner);
    else if (data_->object_)
        data_->object_->Draw(*this, drawer, inner);
    else if (data_->richText_)
    {
        // Rich text gets a colour only if the content sets its own. Otherwise a default YColor is
        // passed, and textColorIndex and textAlpha have no effect here.
        const YColor color = data_->textColor ? GetTextColor(drawer) : YColor{};
        data_->richText_->Paint(drawer, inner, false, GetRichTextFont(*data_), color);
    }
    else
        YTextAndImage(*this, drawer).Draw(drawer, inner, rect, GetTextColor(drawer));
}

YString YContent::GetShownText(const YDrawer& drawer, const YRect& rect) const
{
    if (data_->drawProvider_ || data_->object_ || data_->richText_ || !data_->HasText())
        return {};
    const YSize margins = GetMargins(drawer);
    // These must be the same rectangles as in Draw, or the text reported here would be cut at
    // another place than the one on screen.
    const YRect inner = Align(drawer, rect).Inset(margins.width, margins.height);
    return YTextAndImage(*this, drawer).GetShownText(inner, rect);
}
