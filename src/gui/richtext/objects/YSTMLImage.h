#pragma once

#include "gui/richtext/objects/YSTMLObject.h"

#include <variant>

class YBitmap;

/// An <img>: a picture of the style, or one that is registered with the document. A missing one takes no room.
class YSTMLImage final : public YSTMLObject
{
public:
    YSTMLImage() = default;
    explicit YSTMLImage(YStdIcon icon) noexcept : source_(icon) {}

    void LoadAttributes(const YSTMLAttributes& attributes) override;
    std::unique_ptr<YSTMLItem> Clone() const override { return std::make_unique<YSTMLImage>(*this); }
    YSize GetNaturalSize(const YSTMLContext& context) const override;

private:
    void PaintObject(const YSTMLContext& context, YDrawer& drawer, const YRect& rect, bool inverted) const override;
    const YBitmap* FindPicture(const YSTMLContext& context) const;

    std::variant<std::uint32_t, YStdIcon, YStdBitmap> source_; ///< the number is the id of a registered picture
};
