#pragma once

#include "gui/graphics/colors/YColor.h"
#include "gui/graphics/geometry/YRect.h"
#include "gui/richtext/items/Lengths.h"
#include "values/enums/StandardResources.h"

#include <memory>

class YDrawer;
class YSTML;
class YSTMLAttributes;

/// What every item of a document is measured and painted with.
struct YSTMLContext
{
    const YSTML& document;
    const YDrawer& style; ///< answers for fonts, colours, metrics and standard pictures
    YStdFont defaultFont;
    YColor defaultColor{}; ///< for painting only
};

/// The outline of a table row or cell, and the room inside it.
struct YSTMLFrame
{
    /// Reads "padding", "border" and "borderalpha".
    void LoadAttributes(const YSTMLAttributes& attributes);

    /// From each edge to the content.
    int GetInset() const noexcept { return padding + border; }

    std::int16_t padding = 0;
    std::int16_t border = 0; ///< rings of one pixel
    std::uint8_t borderAlpha = 255;
};

/// A node of a rich-text document. It owns the nodes below it, and its copies are deep.
class YSTMLItem
{
public:
    YSTMLItem& operator=(const YSTMLItem&) = delete;
    virtual ~YSTMLItem() = default;

    virtual std::unique_ptr<YSTMLItem> Clone() const = 0;

    /// Settles the heights that Paint() uses, within the room given, and returns this item's.
    int Layout(const YSTMLContext& context, YSize room) { return height_ = ComputeLayout(context, room); }

    /// As of the last Layout().
    int GetHeight() const noexcept { return height_; }

    /// How much of the width the item uses, and the height that it then needs.
    virtual YSize Measure(const YSTMLContext& context, int width) const = 0;

    virtual int GetMinimalWidth(const YSTMLContext& context) const = 0;
    virtual int GetMinimalHeight(const YSTMLContext& context) const = 0;

    /// `inverted` says that the item lies on a background in the text colour.
    virtual void Paint(const YSTMLContext& context, YDrawer& drawer, const YRect& rect, bool inverted) const = 0;

    /// Whether the item holds text that can wrap.
    virtual bool IsMultiLine() const = 0;

protected:
    YSTMLItem() = default;
    YSTMLItem(const YSTMLItem&) = default;

    virtual int ComputeLayout(const YSTMLContext& context, YSize room) = 0;

    /// Reads "invert", "fillalpha" and "fill".
    void LoadBackground(const YSTMLAttributes& attributes);

    /// Returns whether the item's content lies on an inverted background.
    bool PaintBackground(YDrawer& drawer, YRect rect, bool inverted, const YSTMLFrame& frame = {}) const;

private:
    int height_ = 0;

    // Of these three backgrounds, the first that is set holds.
    bool invert_ = false;
    std::uint8_t fillAlpha_ = 0; ///< of the text colour
    YColor fill_;
};
