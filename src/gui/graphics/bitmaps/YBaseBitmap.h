#pragma once

#include "gui/graphics/geometry/YRect.h"

/// What bitmaps and alpha masks share: a size, and a clip rectangle that never reaches outside it.
class YBaseBitmap
{
public:
    /// Sizes come from files that anybody can write; larger pictures are refused before memory is taken.
    static constexpr int kMaxSide = 32767;
    static constexpr std::int64_t kMaxPixels = 8192 * 8192;

    virtual ~YBaseBitmap() = default;

    int GetWidth() const noexcept { return size_.width; }
    int GetHeight() const noexcept { return size_.height; }
    YSize GetSize() const noexcept { return size_; }
    YRect GetRect() const noexcept { return YRect::FromSize(size_); }
    bool IsEmpty() const noexcept { return size_.IsEmpty(); }

    /// Drawing changes no pixel outside this rectangle. It becomes the whole picture whenever the size changes.
    const YRect& GetClipRect() const noexcept { return clip_; }
    void SetClipRect(const YRect& rect) noexcept { clip_ = rect.Intersected(GetRect()); }
    void ResetClipRect() noexcept { clip_ = GetRect(); }

protected:
    YBaseBitmap() = default;
    YBaseBitmap(const YBaseBitmap&) = default;
    YBaseBitmap& operator=(const YBaseBitmap&) = default;

    /// Throws YException for a size above the limits.
    static void CheckSize(std::int64_t width, std::int64_t height);

    void SetExtent(YSize size) noexcept
    {
        size_ = size;
        ResetClipRect();
    }

private:
    YSize size_;
    YRect clip_;
};
