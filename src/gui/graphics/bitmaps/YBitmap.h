#pragma once

#include "data/resources/YResourceTable.h"
#include "gui/graphics/bitmaps/YBaseBitmap.h"
#include "gui/graphics/colors/YColor.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

class YAlphaMask;
class YSystemSurface;

/// A picture: 32-bit pixels, or 8-bit indices into a palette. Rows run from the top and have no padding.
///
/// Draw into it with YDrawerToYBitmap. A paletted bitmap, which only image files produce, can be the source of any
/// blit but is never drawn into.
///
/// With system backing the pixels lie in a YSystemSurface, so that software, GDI and the window share them without
/// copying. After changing the pixels of a bitmap that has been the source of a blit, call
/// YDrawerToYBitmap::UpdateBitmap(): the system blends from a copy. One thread uses a bitmap at a time.
class YBitmap final : public YBaseBitmap
{
public:
    using Palette = std::array<YColor, 256>;

    YBitmap() noexcept;
    explicit YBitmap(YSize size, bool systemBacking = false);

    /// A copy always lies in plain memory.
    YBitmap(const YBitmap& other);
    YBitmap(YBitmap&& other) noexcept;
    YBitmap& operator=(YBitmap other) noexcept;
    ~YBitmap() override;

    // Storage

    /// Makes a 32-bit bitmap of transparent black, or an empty one for a side below 1. A 32-bit bitmap that already has
    /// this size stays exactly as it is. Throws YException, leaving it empty, for an absurd size or when the system
    /// refuses.
    void Create(YSize size, bool systemBacking = false);

    /// Likewise for a paletted bitmap, which takes the palette in any case and always lies in plain memory.
    void CreatePaletted(YSize size, const Palette& palette);

    void Assign(const YBitmap& other) { *this = other; }
    void Free() noexcept { *this = YBitmap(); }

    // Pixels. Nothing here checks coordinates or clips.

    bool IsPaletted() const noexcept { return palette_ != nullptr; }

    /// Empty for a paletted bitmap.
    std::span<YColor> GetPixels() noexcept { return pixels_; }
    std::span<const YColor> GetPixels() const noexcept { return pixels_; }

    /// For 32-bit bitmaps only.
    std::span<YColor> GetRow(int y) noexcept { return pixels_.subspan(IndexOf(0, y), IndexOf(0, 1)); }
    std::span<const YColor> GetRow(int y) const noexcept { return pixels_.subspan(IndexOf(0, y), IndexOf(0, 1)); }
    int GetBytesPerRow() const noexcept { return GetWidth() * static_cast<int>(sizeof(YColor)); }

    /// Empty for a 32-bit bitmap.
    std::span<std::uint8_t> GetIndices() noexcept { return indices_; }
    std::span<const std::uint8_t> GetIndices() const noexcept { return indices_; }

    /// Every colour that the bitmap stores: its palette if it has one, otherwise its pixels.
    std::span<YColor> GetColors() noexcept { return palette_ ? *palette_ : pixels_; }
    std::span<const YColor> GetColors() const noexcept { return palette_ ? *palette_ : pixels_; }

    /// The colour of a pixel of either kind of bitmap.
    YColor GetColorAt(int x, int y) const noexcept
    {
        return palette_ ? (*palette_)[indices_[IndexOf(x, y)]] : pixels_[IndexOf(x, y)];
    }

    // Whole-picture operations. The colour adjustments leave alpha alone.

    void FlipVertical() noexcept;

    /// Rescales into a system-backed 32-bit bitmap. The size 0 x 0 only moves the picture into plain memory.
    void Resize(YSize size);

    /// See the functions of the same names in YHSV.h.
    void Colorize(YColor tint) noexcept;
    void ColorizeWithSaturation(YColor tint) noexcept;

    /// Saturation (0..255) becomes saturation * factor + add.
    void ChangeSaturation(int add, float factor) noexcept;

    /// Scales the distance from mid grey by contrast / 255 and adds brightness. Works inside the clip rectangle only,
    /// and not on a paletted bitmap.
    void ChangeContrastBrightness(int contrast, int brightness) noexcept;

    /// The mask takes this bitmap's size and alpha channel.
    void CopyAlphaToMask(YAlphaMask& mask) const;

    // Files. The readers start at the stream's position and throw YException; the bitmap then keeps what they had read.

    /// Palette and grey images become paletted bitmaps, all others system-backed 32-bit ones.
    void ReadPNG(YStream& stream);
    void WritePNG(YStream& stream) const;

    /// Colour-mapped images become paletted bitmaps. A side below 1 gives an empty bitmap and no error.
    void ReadTGA(YStream& stream, bool systemBacking = false);

    /// ReadTGA() of a resource, which may be compressed.
    void LoadFromResource(const YResourceTable::Resource& resource, bool systemBacking = false);

    // System companions. On a platform without surfaces there never are any.

    /// The surface that holds the pixels; null for plain memory.
    YSystemSurface* GetSystemBitmap() const noexcept { return surface_.get(); }

    /// Takes a snapshot of a plain-memory bitmap for the system to show. It is null if the system refuses, and for a
    /// system-backed bitmap, which needs none.
    void CreateSystemCopy();
    YSystemSurface* GetSystemCopy() const noexcept { return systemCopy_.get(); }

    /// Makes the attachment anew: the premultiplied copy that the system blends from. Throws YException.
    void CreateSystemBitmap() const;

    /// Null while there is none or its pixels are out of date.
    const YSystemSurface* GetAttachment() const noexcept { return isAttachmentCurrent_ ? attachment_.get() : nullptr; }

    /// Puts the attachment out of date. Its surface stays for the next CreateSystemBitmap() of the same size.
    void FreeAttachment() const noexcept;

    /// Where LineTo() and LineToF() continue. All drawers on this bitmap share them.
    YPoint currentPoint;
    YPointF currentPointF;

private:
    std::size_t IndexOf(int x, int y) const noexcept { return static_cast<std::size_t>(y * GetWidth() + x); }

    /// Empties the bitmap and returns whether the size asks for pixels.
    bool BeginCreation(YSize size);

    /// Gives back what AllocatePixels() took.
    struct FreePixels
    {
        void operator()(YColor* pixels) const noexcept;
    };
    using PlainPixels = std::unique_ptr<YColor[], FreePixels>;

    /// Plain memory for `count` pixels, transparent black or a copy of `from`; null for none. Throws std::bad_alloc.
    static PlainPixels AllocatePixels(std::size_t count, const YColor* from = nullptr);

    std::span<YColor> pixels_; ///< in plainPixels_ or in surface_
    PlainPixels plainPixels_;
    std::unique_ptr<YSystemSurface> surface_;
    std::unique_ptr<Palette> palette_;
    std::vector<std::uint8_t> indices_;
    std::unique_ptr<YSystemSurface> systemCopy_;
    mutable std::unique_ptr<YSystemSurface> attachment_;
    mutable YSize attachmentSize_;
    mutable bool isAttachmentCurrent_ = false;
};

/// Makes `bitmap` a system-backed picture of the mask: the colour everywhere, its alpha scaled by the mask.
void TintAlphaMask(const YAlphaMask& mask, YBitmap& bitmap, YColor color);
