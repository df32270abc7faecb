#include "gui/richtext/items/YSTMLParagraph.h"

#include "gui/graphics/drawers/YDrawer.h"
#include "gui/graphics/fonts/Justification.h"
#include "gui/graphics/fonts/YFont.h"
#include "gui/richtext/items/Colors.h"
#include "gui/richtext/items/YSTMLLineState.h"
#include "gui/richtext/markup/YSTMLAttributes.h"

namespace
{

class LinePainter
{
public:
    LinePainter(const YSTMLContext& context, YDrawer& drawer, bool inverted)
        : context_(context), drawer_(drawer), boxColor_(stml::GetContrastColor(drawer, inverted)), inverted_(inverted)
    {
    }

    void Paint(YSTMLCursor cursor, const YSTMLLineState& line, YPoint pen, Justification justification) const
    {
        for (int i = 0; i < line.visible; ++i, cursor.Advance())
        {
            if (cursor.IsControl())
                continue;

            const YSTMLRun& run = cursor.GetRun();
            const int advance =
                stml::Add(cursor.GetSize().width, cursor.IsBreak() ? justification.TakeBlankShare() : 0);
            const YRect cell = YRect::FromSize(pen, {advance, line.height});
            if (run.style.inverse)
                drawer_.FillRectangle(cell, boxColor_);

            if (run.object)
                run.object->Paint(context_, drawer_, cell, inverted_);
            else
                pen = pen + YPoint{0, PaintGlyph(cursor, pen + YPoint{0, line.ascent})};
            pen = pen + YPoint{stml::Add(advance, justification.GetStep()), 0};
        }
    }

private:
    /// Returns the glyph's vertical advance.
    int PaintGlyph(const YSTMLCursor& cursor, YPoint baseline) const
    {
        const YGlyph& glyph = cursor.GetFont().GetGlyph(cursor.GetCharacter());
        if (!glyph.coverage.IsEmpty())
        {
            const YPoint topLeft = baseline + glyph.offset - YPoint{0, cursor.GetFont().GetAscent()};
            drawer_.AlphaMask(YRect::FromSize(topLeft, glyph.coverage.GetSize()), glyph.coverage, {},
                              GetColor(cursor.GetRun().style));
        }
        return glyph.advance.y;
    }

    YColor GetColor(const YSTMLRunStyle& style) const
    {
        const YColor plain = style.color ? drawer_.GetStdColor(*style.color) : context_.defaultColor;
        const YColor color = plain.WithScaledAlpha(style.alpha);
        return style.inverse != inverted_ ? InvertColorValue(color) : color;
    }

    const YSTMLContext& context_;
    YDrawer& drawer_;
    YColor boxColor_;
    bool inverted_;
};

/// A single line is aligned with a blank at its very end, but does not draw it.
void HideTrailingBlank(YSTMLCursor cursor, YSTMLLineState& line)
{
    for (int i = 1; i < line.visible; ++i)
        cursor.Advance();
    if (line.visible > 0 && cursor.IsBreak())
        --line.visible;
}

} // namespace

YSTMLParagraph::YSTMLParagraph(YSTMLAlignment alignment, bool singleLine, const YSTMLRunStyle& style)
    : runs_(1), alignment_(alignment), singleLine_(singleLine)
{
    runs_.back().style = style;
}

void YSTMLParagraph::LoadAttributes(const YSTMLAttributes& attributes)
{
    LoadBackground(attributes);
    attributes.Read("singleline", singleLine_);
}

void YSTMLParagraph::BeginRun(const YSTMLRunStyle& style)
{
    if (!runs_.back().text.IsEmpty())
        runs_.emplace_back();
    runs_.back().style = style;
}

void YSTMLParagraph::AppendText(YString text)
{
    if (runs_.size() == 1 && runs_.back().text.IsEmpty())
        text.TrimLeft();
    runs_.back().text += text;
}

void YSTMLParagraph::AppendImage(const YSTMLImage& image, const YSTMLRunStyle& style)
{
    BeginRun(style);
    runs_.back().text = " ";
    runs_.back().object.emplace(image);
    BeginRun(style);
}

std::unique_ptr<YSTMLItem> YSTMLParagraph::Clone() const
{
    return std::make_unique<YSTMLParagraph>(*this);
}

template <class Visit>
void YSTMLParagraph::ForEachLine(const YSTMLContext& context, int width, Visit&& visit) const
{
    YSTMLCursor start(context, runs_);
    while (true)
    {
        const YSTMLLineState line = YSTMLLineState::Build(start, singleLine_ ? stml::kUnlimited : width);
        if (line.consumed == 0 || !visit(start, line) || singleLine_)
            return;
        start = line.next;
    }
}

int YSTMLParagraph::GetEmptyHeight(const YSTMLContext& context) const
{
    return context.style.GetStdFont(runs_.front().style.font.value_or(context.defaultFont)).GetLineHeight();
}

int YSTMLParagraph::ComputeLayout(const YSTMLContext& context, YSize room)
{
    return Measure(context, room.width).height;
}

YSize YSTMLParagraph::Measure(const YSTMLContext& context, int width) const
{
    YSize size;
    ForEachLine(context, width, [&](const YSTMLCursor&, const YSTMLLineState& line) {
        size = {std::max(size.width, line.width), stml::Add(size.height, line.height)};
        return true;
    });
    return {size.width, size.height != 0 ? size.height : GetEmptyHeight(context)};
}

int YSTMLParagraph::GetMinimalWidth(const YSTMLContext& context) const
{
    if (singleLine_)
        return Measure(context, stml::kUnlimited).width;

    int widestWord = 0;
    int word = 0;
    for (YSTMLCursor cursor(context, runs_); !cursor.IsAtEnd(); cursor.Advance())
    {
        word = cursor.IsBreak() ? 0 : stml::Add(word, cursor.GetSize().width);
        widestWord = std::max(widestWord, word);
    }
    return widestWord;
}

int YSTMLParagraph::GetMinimalHeight(const YSTMLContext& context) const
{
    // Here alone, a run without a font counts with the control's font and not with the document's default.
    int height = 0;
    for (const YSTMLRun& run : runs_)
        height = std::max(height, context.style.GetStdFont(run.style.font).GetLineHeight());
    return height != 0 ? height : GetEmptyHeight(context);
}

void YSTMLParagraph::Paint(const YSTMLContext& context, YDrawer& drawer, const YRect& rect, bool inverted) const
{
    const LinePainter painter(context, drawer, PaintBackground(drawer, rect, inverted));

    int top = rect.top;
    ForEachLine(context, rect.GetWidth(), [&](const YSTMLCursor& start, YSTMLLineState line) {
        if (singleLine_)
            HideTrailingBlank(start, line);

        const int spare = stml::Subtract(rect.GetWidth(), line.width);
        int indent = 0;
        Justification justification;
        if (alignment_ == YSTMLAlignment::Center)
            indent = stml::Add(spare, 1) >> 1;
        else if (alignment_ == YSTMLAlignment::Right)
            indent = spare;
        else if (alignment_ == YSTMLAlignment::Justify && line.end == YSTMLLineState::End::Wrap)
            justification = Justification(spare, line.consumed, line.spaces);

        painter.Paint(start, line, {stml::Add(rect.left, indent), top}, justification);
        top = stml::Add(top, line.height);
        return top <= rect.bottom;
    });
}
