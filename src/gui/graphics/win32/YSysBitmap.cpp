/*
 * Implements the system drawing surface on GDI bitmaps whose pixels lie in memory that the program
 * can also reach directly. Each drawing operation sets up a BitmapDC, which borrows the bitmap's
 * kept context or makes a temporary one, applies the clip, and cleans up when it goes. Outlined
 * and filled shapes share DrawWithInk, while Stretch and Blend open one context for the target and
 * one for the source.
 */
#include "gui/graphics/win32/YSysBitmap.h"

#include <cstring>
#include <optional>

namespace
{
/// The device context through which one operation draws a bitmap: the bitmap's kept one where it has one, otherwise
/// one made for the operation. Either way the system has finished with the pixels when it goes.
class BitmapDC
{
public:
    // A bitmap can be selected into only one device context at a time, so a kept context has to be
    // reused.
    explicit BitmapDC(const YSysBitmap& bitmap) : kept_(bitmap.FindKeptContext())
    {
        if (kept_ == nullptr)
            made_.emplace(bitmap);
    }

    // Once the delegated constructor has finished, the destructor runs even if creating the region
    // throws.
    BitmapDC(const YSysBitmap& bitmap, const YRect& clip) : BitmapDC(bitmap)
    {
        // A clip that covers the whole bitmap needs no region.
        if (clip != YRect::FromSize(bitmap.GetSize()))
        {
            GetContext().SelectClipRegion(YWin32Region(clip));
            isClipped_ = true;
        }
    }

    BitmapDC(const BitmapDC&) = delete;
    BitmapDC& operator=(const BitmapDC&) = delete;

    ~BitmapDC()
    {
        // A context made for this operation takes its clip with it, so only a kept one needs
        // restoring.
        if (kept_ == nullptr)
            return;
        // The next operation on the kept context must not inherit this one's clip.
        if (isClipped_)
            kept_->RemoveClipRegion();
        // GDI may queue drawing calls; without the flush, code reading the pixels directly could
        // miss the latest ones.
        GdiFlush();
    }

    YWin32DC& GetContext() noexcept { return kept_ != nullptr ? *kept_ : made_->context; }

private:
    // Not owned; null means that made_ holds the context.
    YWin32DC* kept_;
    std::optional<YSysBitmap::SelectedContext> made_;
    bool isClipped_ = false;
};

void DrawWithInk(const YSysBitmap& bitmap, const YSystemSurface::Ink& ink, const auto& draw)
{
    BitmapDC target(bitmap, ink.clip);
    const YWin32Pen pen(ink.color);
    const YWin32Brush brush = ink.isFilled ? YWin32Brush(ink.color) : YWin32Brush();
    // Declared after the pen and brush so that the selections end first: GDI does not delete a pen
    // or brush that is still selected.
    const auto penSelection = target.GetContext().Select(pen);
    const auto brushSelection = target.GetContext().Select(brush);
    draw(target.GetContext());
}

/// Null unless the system gives both a handle and the bits.
YGDIObject CreateSection(const BITMAPINFOHEADER& header, void*& bits)
{
    // The system allocates the pixels along with the bitmap, and deleting the bitmap frees them.
    // For 8-bit headers it also reads the colour table that follows the header in memory.
    YGDIObject section(
        CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0));
    return bits != nullptr ? std::move(section) : YGDIObject(nullptr);
}
} // namespace

bool YSystemSurface::IsAvailable() noexcept
{
    return true;
}

std::unique_ptr<YSystemSurface> YSystemSurface::Create(YSize size)
{
    void* bits = nullptr;
    YGDIObject section = CreateSection(YSysBitmap::MakeHeader(size, 32), bits);
    if (section.GetHandle() == nullptr)
        return nullptr;
    return std::make_unique<YSysBitmap>(std::move(section), static_cast<YColor*>(bits));
}

std::unique_ptr<YSystemSurface> YSystemSurface::CreatePaletted(YSize size, std::span<const YColor, 256> palette,
                                                               std::span<const std::uint8_t> indices)
{
    struct
    {
        // Must stay first, with the table directly behind it, because CreateSection passes on just
        // the header's address.
        BITMAPINFOHEADER header;
        YColor colorTable[256];
    } info{YSysBitmap::MakeHeader(size, 8), {}};
    info.header.biClrUsed = static_cast<DWORD>(palette.size());
    std::ranges::copy(palette, info.colorTable);

    void* bits = nullptr;
    YGDIObject section = CreateSection(info.header, bits);
    if (section.GetHandle() == nullptr)
        return nullptr;

    const auto width = static_cast<std::size_t>(size.width);
    // DIB rows are padded to a multiple of four bytes, while `indices` is packed tightly: a width
    // of 5 gives (5 + 3) / 4 * 4 = 8.
    const std::size_t paddedWidth = (width + 3) / 4 * 4;
    for (std::size_t y = 0; y < static_cast<std::size_t>(size.height); ++y)
        std::memcpy(static_cast<std::uint8_t*>(bits) + y * paddedWidth, &indices[y * width], width);
    return std::make_unique<YSysBitmap>(std::move(section));
}

YSysBitmap::YSysBitmap(YGDIObject bitmap, YColor* pixels) noexcept : YGDIObject(std::move(bitmap)), pixels_(pixels)
{
    // Stays zeroed if the handle is null, which gives a size of 0 by 0.
    BITMAP description{};
    GetObjectW(GetHandle(), sizeof description, &description);
    size_ = {description.bmWidth, description.bmHeight};
}

// The selection uses the context, so the context must be declared, and thus initialised, before
// it.
YSysBitmap::SelectedContext::SelectedContext(const YSysBitmap& bitmap)
    : context(YWin32DC::CreateCompatibleWithDesktop()), selection(context.Select(bitmap))
{
}

YWin32DC& YSysBitmap::GetKeptContext() const
{
    // Made on the first call and then owned by the bitmap, so the returned reference is valid no
    // longer than the bitmap.
    if (kept_ == nullptr)
        kept_ = std::make_unique<SelectedContext>(*this);
    return kept_->context;
}

BITMAPINFOHEADER YSysBitmap::MakeHeader(YSize size, WORD bitsPerPixel) noexcept
{
    // The negative height puts the top row first in memory; a positive one would store the picture
    // bottom-up.
    return {.biSize = sizeof(BITMAPINFOHEADER),
            .biWidth = size.width,
            .biHeight = -size.height,
            .biPlanes = 1,
            .biBitCount = bitsPerPixel,
            .biCompression = BI_RGB};
}

void YSysBitmap::DrawRectangle(const YRect& rect, const Ink& ink)
{
    DrawWithInk(*this, ink, [&](YWin32DC& context) { context.Rectangle(rect); });
}

void YSysBitmap::DrawRoundRectangle(const YRect& rect, int cornerSize, const Ink& ink)
{
    DrawWithInk(*this, ink, [&](YWin32DC& context) { context.RoundRect(rect, {cornerSize, cornerSize}); });
}

void YSysBitmap::DrawEllipse(const YRect& rect, const Ink& ink)
{
    DrawWithInk(*this, ink, [&](YWin32DC& context) { context.Ellipse(rect); });
}

void YSysBitmap::DrawPath(std::span<const YPoint> points, const Ink& ink)
{
    DrawWithInk(*this, ink,
                [&](YWin32DC& context) { ink.isFilled ? context.Polygon(points) : context.Polyline(points); });
}

void YSysBitmap::Stretch(const YRect& rect, const YSystemSurface& source, const YRect& sourceRect, const YRect& clip)
{
    BitmapDC to(*this, clip);
    BitmapDC from(From(source));
    to.GetContext().StretchBlt(rect, from.GetContext(), sourceRect);
}

void YSysBitmap::Blend(const YRect& rect, const YSystemSurface& source, const YRect& sourceRect, YBitmapFill fill,
                       std::uint8_t alpha, const YRect& clip)
{
    BitmapDC to(*this, clip);
    BitmapDC from(From(source));
    // One AlphaBlend call is made per tile, with `part` being the piece of the source that belongs
    // to it.
    ForEachTile(rect, sourceRect, fill, clip, [&](const YRect& tile, const YRect& part) {
        to.GetContext().AlphaBlend(tile, from.GetContext(), part, alpha);
    });
}
