#pragma once

#include "gui/window/content/YContent.h"

class YFont;

/// The plain text and the image of a content, looked up for one measuring or drawing. Sizes are without margins.
class YTextAndImage
{
public:
    YTextAndImage(const YContent& content, const YDrawer& drawer);

    YSize Measure() const;
    int GetWidth() const;
    int GetHeight() const;
    YSize MeasureInWidth(int width) const;
    int GetWidthForHeight(int height) const;
    /// The text may run into the margins that lie between `rect` and `clip`.
    void Draw(YDrawer& drawer, const YRect& rect, const YRect& clip, YColor textColor) const;

    /// The text as Draw() shows it, where a single line that the clip would cut is cut at its end rather than losing
    /// both ends to the clip of a centred line.
    YString GetShownText(const YRect& rect, const YRect& clip) const;

private:
    void FindImage(const YContent& content, const YDrawer& drawer);
    void DrawImage(YDrawer& drawer, const YRect& rect) const;

    /// What the image and the gap leave of the rectangle.
    YRect GetTextRect(const YRect& rect) const;

    /// The size of both together, given that of the text.
    YSize WithImage(YSize text) const;

    const YContentData& data_;
    const YFont& font_;
    YString text_;
    const YBitmap* bitmap_ = nullptr;
    const YAlphaMask* mask_ = nullptr;
    YSize imageSize_;
    YSize taken_; ///< what the image and the gap take from the text's room; one side is 0
};
