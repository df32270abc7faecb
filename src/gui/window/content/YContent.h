#pragma once

#include "gui/window/content/YContentData.h"

/// What a control, a menu item or a caption shows: a text, an image, both, rich text, or an object that draws itself.
///
///     YContent save("Save", YStdIcon::Save);
///     save.Edit().fontId = YStdFont::Bold;
///
/// It is a handle that is cheap to copy and never null: copies share one record until one of them is edited.
/// Fonts, colours, metrics and standard pictures come from the drawer, which must be a styled one. All sizes include
/// the margins.
class YContent
{
public:
    /// One line, centred vertically.
    static constexpr TextLayoutFlags kLabelFlags = TextLayoutFlags::SingleLine | TextLayoutFlags::VCenter;
    static constexpr TextLayoutFlags kCenteredLabelFlags = kLabelFlags | TextLayoutFlags::HCenter;

    /// Neither text nor image.
    YContent();

    YContent(const YString& text, TextLayoutFlags textFlags = kLabelFlags);
    YContent(const char* text, TextLayoutFlags textFlags = kLabelFlags);

    YContent(YStdIcon icon, YImageAlignment imageFlags = YImageAlignment::Center);
    YContent(YStdBitmap bitmap, YImageAlignment imageFlags = YImageAlignment::Center);
    explicit YContent(const YBitmap* bitmap, YImageAlignment imageFlags = YImageAlignment::Center);
    explicit YContent(const YAlphaMask* mask, YStdColor color = YStdColor::Shape,
                      YImageAlignment imageFlags = YImageAlignment::Center);

    /// A text with an image. Unlike a plain label, this text may wrap.
    YContent(const YString& text, YStdIcon icon, YImagePosition position = YImagePosition::Left);
    YContent(const YString& text, YStdBitmap bitmap, YImagePosition position = YImagePosition::Left);
    YContent(const YString& text, const YBitmap* bitmap, YImagePosition position = YImagePosition::Left);
    YContent(const YString& text, const YAlphaMask* mask, YStdColor color = YStdColor::Shape,
             YImagePosition position = YImagePosition::Left);

    explicit YContent(std::unique_ptr<YSTML> document);

    /// Rich text whose paragraphs wrap unless the markup says otherwise.
    static YContent FromSTML(const YString& markup);

    // There is no moving, which would leave a null handle behind.
    YContent(const YContent&) = default;
    YContent& operator=(const YContent&) = default;

    const YContentData& GetData() const noexcept { return *data_; }
    const YContentData* operator->() const noexcept { return data_.get(); }

    /// The record, made this handle's own. Do not keep the reference past the next copy of the handle.
    YContentData& Edit();

    /// Empty for a content without plain text.
    YString GetText() const;

    /// Whether it shows nothing but, at most, an empty text.
    bool IsEmpty() const;

    /// Whether the height depends on the width.
    bool IsReflowable() const;

    /// The size with no line wrapped.
    YSize Measure(const YDrawer& drawer) const;

    /// The least width, at which every line wraps that can.
    int GetWidth(const YDrawer& drawer) const;

    /// The least height, at which no line wraps.
    int GetHeight(const YDrawer& drawer) const;

    int GetHeightForWidth(const YDrawer& drawer, int width, int* usedWidth = nullptr) const;

    /// The least width at which the content is no higher than `height`.
    int GetWidthForHeight(const YDrawer& drawer, int height) const;

    /// Clips to the rectangle.
    void Draw(YDrawer& drawer, const YRect& rect) const;

    /// The plain text as Draw() shows it in the rectangle: whole, or a single line cut at its end with an ellipsis, or
    /// nothing where not one character fits beside that. Empty for a content without plain text.
    YString GetShownText(const YDrawer& drawer, const YRect& rect) const;

private:
    YSize GetMargins(const YDrawer& drawer) const;
    YColor GetTextColor(const YDrawer& drawer) const;
    YRect Align(const YDrawer& drawer, YRect rect) const;

    std::shared_ptr<YContentData> data_;
};
