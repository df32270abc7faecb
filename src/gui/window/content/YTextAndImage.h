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
    void Draw(YDrawer& drawer, const YRect& rect, YColor textColor) const;

private:
    void FindImage(const YContent& content, const YDrawer& drawer);
    void DrawImage(YDrawer& drawer, const YRect& rect) const;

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
