#pragma once

#include "gui/richtext/items/YSTMLContainer.h"

#include <optional>
#include <variant>

class YBitmap;
class YString;

/// A rich-text document: paragraphs in several fonts and colours, pictures, tables, lists, lines and bars.
///
///     YSTML help("<b>Gain</b><p>Sets the output level.<li size=1>0 dB leaves it alone.</li>");
///     help.Paint(drawer, YRect::FromSize({200, help.Measure(drawer, 200).height}));
///
/// docs/rich-text.md describes the markup. Fonts, colours, metrics and standard pictures come from the drawer, which
/// must be a styled one. A `font` argument is the font of text whose markup names none.
class YSTML final : public YSTMLContainer
{
public:
    /// A bitmap is borrowed: it must outlive the document and its copies.
    using Picture = std::variant<const YBitmap*, YStdIcon, YStdBitmap>;

    static constexpr std::size_t kMaxImages = 64;

    YSTML() = default;
    explicit YSTML(const YString& markup) { SetText(markup); }

    /// Whether the paragraphs of later texts stay on one line unless their markup says otherwise.
    void SetSingleLine(bool singleLine) noexcept { singleLine_ = singleLine; }

    /// Appends the items of a text. Bad markup is never an error: a broken tag ends the text.
    void SetText(const YString& markup);

    /// Supplies the picture of <img number=...> or <img id=...>. The first one for an id holds.
    /// Throws YException beyond kMaxImages.
    void RegisterImage(std::uint32_t id, Picture picture);

    /// Null for an id that is not registered.
    const YBitmap* FindImage(std::uint32_t id, const YDrawer& drawer) const;

    using YSTMLContainer::GetMinimalHeight;
    using YSTMLContainer::GetMinimalWidth;
    using YSTMLContainer::Measure;
    using YSTMLContainer::Paint;

    /// How much of the width the document uses, and the height that it then needs.
    YSize Measure(const YDrawer& drawer, int width, YStdFont font = YStdFont::Normal) const;

    /// The narrowest width at which the document fits the height; its unwrapped width if none does.
    int GetWidthForHeight(const YDrawer& drawer, int maxHeight, YStdFont font = YStdFont::Normal) const;

    int GetMinimalWidth(const YDrawer& drawer, YStdFont font = YStdFont::Normal) const;
    int GetMinimalHeight(const YDrawer& drawer, YStdFont font = YStdFont::Normal) const;

    /// Lays the document out in the rectangle and draws it, without clipping. `inverted` says that the background is
    /// in the text colour. A transparent `color` stands for the style's text colour.
    void Paint(YDrawer& drawer, const YRect& rect, bool inverted = false, YStdFont font = YStdFont::Normal,
               YColor color = {});

private:
    std::vector<std::pair<std::uint32_t, Picture>> images_;
    bool singleLine_ = false;
};
