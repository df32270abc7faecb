#pragma once

#include "core/object/YObject.h"
#include "gui/graphics/bitmaps/YBitmap.h"

/// The picture of a mouse cursor. A pixel is shown opaque when its alpha reaches the threshold, and otherwise not at
/// all.
class YCursor
{
public:
    /// Also drops the system cursor of the earlier picture.
    void SetImage(YBitmap image, YPoint hotSpot, std::uint8_t alphaThreshold) noexcept
    {
        nativeCursor.reset();
        image_ = std::move(image);
        hotSpot_ = hotSpot;
        alphaThreshold_ = alphaThreshold;
    }

    const YBitmap& GetImage() const noexcept { return image_; }
    YPoint GetHotSpot() const noexcept { return hotSpot_; }
    std::uint8_t GetAlphaThreshold() const noexcept { return alphaThreshold_; }

    /// The window system keeps its own cursor here, made on first use.
    mutable std::unique_ptr<YObject> nativeCursor;

private:
    YBitmap image_;
    YPoint hotSpot_;
    std::uint8_t alphaThreshold_ = 0;
};
