#pragma once

#include "gui/graphics/DrawingFlags.h"
#include "gui/graphics/colors/YColor.h"
#include "gui/graphics/colors/YColorOp.h"
#include "gui/graphics/fonts/YFont.h"

#include <functional>

class YBitmap;

/// A text in one font, broken into lines and aligned in a rectangle. Measuring and drawing both go through it, so they
/// break lines alike.
///
/// Lines end at line feeds and wrap after blanks (see YFont::FitWrapped()). The text ends early at a character that is
/// wider than the rectangle. Nothing is clipped to the rectangle, but lines that would start below it are left out,
/// except the first.
class TextLayout
{
public:
    /// Measures the text. The font must outlive the layout.
    TextLayout(const YFont& font, const YRect& rect, YString text, TextLayoutFlags flags);

    int GetLineCount() const noexcept { return lineCount_; }
    int GetTotalHeight() const noexcept { return totalHeight_; }
    int GetWidestLine() const noexcept { return widestLine_; }

    /// Calls visit(character, pen) for each character that is drawn, in text order. The pen is at the top of the line.
    void ForEachCharacter(const std::function<void(char16_t, YPoint)>& visit) const;

    void Draw(YBitmap& bitmap, YColor color, YColorOp op) const;

private:
    YFont::Fit FitLine(int start) const;
    int AlignedLeft(int lineWidth) const noexcept;
    int AlignedTop() const noexcept;
    void PlaceLine(int start, YFont::Fit line, int top, const std::function<void(char16_t, YPoint)>& visit) const;

    const YFont& font_;
    YRect rect_;
    YString text_;
    TextLayoutFlags flags_;
    int lineCount_ = 0;
    int totalHeight_ = 0;
    int widestLine_ = 0;
};

/// The size of a text that is broken only at its line feeds.
YSize MeasureTextExtent(const YFont& font, const YString& text);

/// A line as it fits into a width: whole, or cut at its end, where an ellipsis shows that the rest is missing. Where
/// not even one character fits beside the ellipsis the result is empty, since an ellipsis alone would tell nothing.
YString FitLineToWidth(const YFont& font, const YString& line, int width);
