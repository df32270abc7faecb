/*
 * Keeps a picture either as 32-bit pixels, in plain or surface memory, or as palette indices;
 * pixels_ is only a view of the block that owns the former. Create() and CreatePaletted() empty
 * the bitmap through BeginCreation() and set the extent once the storage exists, so a failure on
 * the way leaves an empty picture. CreateSystemBitmap() makes a premultiplied attachment, which
 * the whole-picture edits mark as stale through FreeAttachment() without releasing its surface.
 */
#include "gui/graphics/bitmaps/YBitmap.h"

#include "core/object/YException.h"
#include "gui/graphics/bitmaps/YAlphaMask.h"
#include "gui/graphics/bitmaps/YSystemSurface.h"
#include "gui/graphics/kernels/Blits.h"
#include "gui/graphics/kernels/Painter.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace
{
// Swaps rows from both ends inwards. With three rows, the first and last change places, then
// exactly one row is left between the iterators and the loop ends. An empty span swaps nothing.
template <class T>
void ReverseRows(std::span<T> elements, int width)
{
    for (auto upper = elements.begin(), lower = elements.end(); lower - upper > width; upper += width, lower -= width)
        std::swap_ranges(upper, upper + width, lower - width);
}

YColor Premultiplied(YColor color)
{
    return MixRGB(YColor{}, color, color.alpha).WithAlpha(color.alpha);
}
} // namespace

YBitmap::YBitmap() noexcept = default;

YBitmap::YBitmap(YSize size, bool systemBacking)
{
    Create(size, systemBacking);
}

// The surface, system copy and attachment stay behind, and the clip rectangle becomes the whole
// picture. A paletted source has no pixels, so plainPixels_ is null and pixels_ empty.
YBitmap::YBitmap(const YBitmap& other)
    : YBaseBitmap(other),
      plainPixels_(AllocatePixels(other.pixels_.size(), other.pixels_.data())),
      palette_(other.palette_ ? std::make_unique<Palette>(*other.palette_) : nullptr),
      indices_(other.indices_)
{
    pixels_ = {plainPixels_.get(), other.pixels_.size()};
    ResetClipRect();
}

// Moving a span would leave the source's view intact, so pixels_ is exchanged for an empty one.
// The source must also lose its extent, or its size would promise pixels that it no longer owns.
YBitmap::YBitmap(YBitmap&& other) noexcept
    : YBaseBitmap(other),
      pixels_(std::exchange(other.pixels_, {})),
      plainPixels_(std::move(other.plainPixels_)),
      surface_(std::move(other.surface_)),
      palette_(std::move(other.palette_)),
      indices_(std::move(other.indices_)),
      systemCopy_(std::move(other.systemCopy_)),
      attachment_(std::move(other.attachment_)),
      attachmentSize_(other.attachmentSize_),
      isAttachmentCurrent_(std::exchange(other.isAttachmentCurrent_, false))
{
    other.SetExtent({});
}

// The parameter is a finished copy or a moved bitmap, so a copy that throws does so before
// anything here changes. The swaps hand the old storage to `other`, which releases it; pixels_ can
// simply be copied because `other` is about to die. The drawing positions are not assigned.
YBitmap& YBitmap::operator=(YBitmap other) noexcept
{
    YBaseBitmap::operator=(other);
    pixels_ = other.pixels_;
    plainPixels_.swap(other.plainPixels_);
    surface_.swap(other.surface_);
    palette_.swap(other.palette_);
    indices_.swap(other.indices_);
    systemCopy_.swap(other.systemCopy_);
    attachment_.swap(other.attachment_);
    std::swap(attachmentSize_, other.attachmentSize_);
    std::swap(isAttachmentCurrent_, other.isAttachmentCurrent_);
    return *this;
}

YBitmap::~YBitmap() = default;

void YBitmap::FreePixels::operator()(YColor* pixels) const noexcept
{
    std::free(pixels);
}

YBitmap::PlainPixels YBitmap::AllocatePixels(std::size_t count, const YColor* from)
{
    static_assert(std::is_trivially_copyable_v<YColor> && std::is_trivially_destructible_v<YColor> &&
                      YColor{} == std::bit_cast<YColor>(std::uint32_t{0}),
                  "pixels from calloc() and copies by memcpy() are YColors, all zeros transparent black");
    if (count == 0)
        return nullptr;
    // Zeros from calloc() cost no write of their own, where a picture's every pixel would otherwise be set one by one:
    // a large one comes in pages that the system has cleared already. Both functions create the YColor objects.
    PlainPixels pixels(static_cast<YColor*>(from == nullptr ? std::calloc(count, sizeof(YColor))
                                                            : std::malloc(count * sizeof(YColor))));
    if (pixels == nullptr)
        throw std::bad_alloc();
    if (from != nullptr)
        std::memcpy(pixels.get(), from, count * sizeof(YColor));
    return pixels;
}

// Frees before checking, so that a size that throws still leaves the bitmap empty.
bool YBitmap::BeginCreation(YSize size)
{
    Free();
    if (size.IsEmpty())
        return false;
    CheckSize(size.width, size.height);
    return true;
}

void YBitmap::Create(YSize size, bool systemBacking)
{
    // On this early return the old pixels and the old kind of memory stay, whatever
    // `systemBacking` says. Callers that need a cleared picture cannot rely on Create() alone.
    if ((size == GetSize() && !IsPaletted()) || !BeginCreation(size))
        return;

    const auto count = static_cast<std::size_t>(size.width * size.height);
    if (systemBacking && YSystemSurface::IsAvailable())
    {
        surface_ = YSystemSurface::Create(size);
        if (!surface_)
            ThrowError("Could not create system bitmap with direct access.");
        pixels_ = {surface_->GetPixels(), count};
    }
    else
    {
        plainPixels_ = AllocatePixels(count);
        pixels_ = {plainPixels_.get(), count};
    }
    SetExtent(size);
}

void YBitmap::CreatePaletted(YSize size, const Palette& palette)
{
    // Copied before BeginCreation(), since `palette` may be this bitmap's own, which Free() would
    // destroy.
    auto newPalette = std::make_unique<Palette>(palette);
    // With an unchanged size the indices stay, and only the palette is replaced.
    if (size != GetSize() || !IsPaletted())
    {
        if (!BeginCreation(size))
            return;
        indices_.resize(static_cast<std::size_t>(size.width * size.height));
        SetExtent(size);
    }
    palette_ = std::move(newPalette);
    FreeAttachment();
}

// One of the two spans is empty for either kind of bitmap, so only the rows in use are reversed.
void YBitmap::FlipVertical() noexcept
{
    ReverseRows(GetPixels(), GetWidth());
    ReverseRows(GetIndices(), GetWidth());
    FreeAttachment();
}

void YBitmap::Resize(YSize size)
{
    if (size == GetSize())
        return;
    if (size == YSize{})
    {
        *this = YBitmap(*this);
        return;
    }

    // Built apart because the stretch still reads from this bitmap. If the creation throws, the
    // old picture is untouched.
    YBitmap resized(size, true);
    StretchBltKernel(resized, resized.GetRect(), *this, GetRect(), YBitmapFill::Stretch, 255, YColorOp::Copy);
    *this = std::move(resized);
}

void YBitmap::Colorize(YColor tint) noexcept
{
    // For a paletted bitmap this changes the 256 palette entries and leaves the indices alone.
    for (YColor& color : GetColors())
        color = ::Colorize(color, tint);
    FreeAttachment();
}

void YBitmap::ColorizeWithSaturation(YColor tint) noexcept
{
    ::ColorizeWithSaturation(GetColors(), tint);
    FreeAttachment();
}

void YBitmap::ChangeSaturation(int add, float factor) noexcept
{
    for (YColor& color : GetColors())
    {
        YHSV hsv = BGRToHSV(color);
        // The product is truncated before the addition: saturation 101 with factor 0.5 and add 10
        // gives 50 + 10 = 60. The sum is a double, so a large `add` cannot overflow before the
        // clamp.
        const double saturation = static_cast<double>(std::trunc(static_cast<float>(hsv.saturation) * factor)) + add;
        // The comparison also turns a NaN, as from an invalid factor, into 0 before the cast.
        hsv.saturation = static_cast<std::uint8_t>(saturation > 0.0 ? std::min(saturation, 255.0) : 0.0);
        color = HSVToBGR(hsv, color.alpha);
    }
    FreeAttachment();
}

void YBitmap::ChangeContrastBrightness(int contrast, int brightness) noexcept
{
    const YRect area = kernels::DrawableRect(*this);
    if (area.IsEmpty())
        return;

    const auto adjust = [=](int channel, int) { return kernels::ScaleContrast(channel, contrast, brightness); };
    for (int y = area.top; y <= area.bottom; ++y)
    {
        for (YColor& pixel : kernels::RowWithin(*this, area, y))
            pixel = kernels::PerChannel(pixel, pixel, adjust);
    }
    FreeAttachment();
}

void YBitmap::CopyAlphaToMask(YAlphaMask& mask) const
{
    // This drops the mask's spans too; a caller that wants them must call BuildSpans() afterwards.
    mask.SetSize(GetSize());
    for (int y = 0; y < GetHeight(); ++y)
    {
        for (int x = 0; x < GetWidth(); ++x)
            mask.SetValue(x, y, GetColorAt(x, y).alpha);
    }
}

void YBitmap::CreateSystemCopy()
{
    systemCopy_.reset();
    if (IsEmpty() || surface_)
        return;

    systemCopy_ =
        palette_ ? YSystemSurface::CreatePaletted(GetSize(), *palette_, indices_) : YSystemSurface::Create(GetSize());
    // A paletted bitmap has no pixels, so nothing is written through the null pointer of its 8-bit
    // surface; the indices went in at creation.
    if (systemCopy_)
        std::ranges::copy(pixels_, systemCopy_->GetPixels());
}

void YBitmap::CreateSystemBitmap() const
{
    // A picture that is drawn anew for every painting keeps its surface, and only its pixels are copied again.
    isAttachmentCurrent_ = false;
    if (attachment_ == nullptr || attachmentSize_ != GetSize())
        attachment_.reset();
    if (!YSystemSurface::IsAvailable())
        return;

    if (attachment_ == nullptr)
        attachment_ = YSystemSurface::Create(GetSize());
    if (!attachment_)
        ThrowError("Could not create system bitmap with alpha.");
    attachmentSize_ = GetSize();
    isAttachmentCurrent_ = true;

    YColor* target = attachment_->GetPixels();
    for (int y = 0; y < GetHeight(); ++y)
    {
        // GetColorAt() resolves palette entries, so the attachment is 32-bit for either kind of
        // bitmap.
        for (int x = 0; x < GetWidth(); ++x)
            *target++ = Premultiplied(GetColorAt(x, y));
    }
}

void YBitmap::FreeAttachment() const noexcept
{
    isAttachmentCurrent_ = false;
}

void TintAlphaMask(const YAlphaMask& mask, YBitmap& bitmap, YColor color)
{
    // Create() may keep old pixels of the same size, which does no harm because the loop
    // overwrites every one.
    bitmap.Create(mask.GetSize(), true);
    for (int y = 0; y < mask.GetHeight(); ++y)
    {
        int x = 0;
        for (YColor& pixel : bitmap.GetRow(y))
            pixel = color.WithScaledAlpha(mask.GetValue(x++, y));
    }
    // A bitmap that Create() kept may still have an attachment with the previous picture.
    bitmap.FreeAttachment();
}
