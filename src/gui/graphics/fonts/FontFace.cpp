/*
 * Opens a font from a file or a block of bytes in FreeType and turns its characters into pixel
 * metrics and 8-bit coverage. Both public constructors first run the private one, which starts the
 * library, and then open the face through a read callback or straight from memory. The ascent that
 * SetSize() returns goes back into Render(), which needs it to place a glyph from the top of the
 * line. A refused file ends in an exception, a refused size or character in an empty result.
 */
#include "gui/graphics/fonts/FontFace.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/object/YException.h"
#include "data/files/YStdFileStream.h"

#include <cmath>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
/// FreeType measures in 1/64 pixel, and its matrices in 1/65536.
constexpr int kUnitsPerPixel = 64;
constexpr FT_Fixed kFixedOne = 0x10000;

/// FreeType's own limit.
constexpr double kLargestSize = 65535.0;

int ToPixels(FT_Pos units)
{
    // The division drops the fraction towards zero: 730 units give 11 pixels, and -730 give -11.
    return SaturateCoordinate(units / kUnitsPerPixel);
}

FT_Face OpenFace(FT_Library library, const FT_Open_Args& source)
{
    FT_Face face = nullptr;
    // Index 0 takes the first face, so further faces of a collection are not reached.
    const FT_Error error = FT_Open_Face(library, &source, 0, &face);
    if (error == FT_Err_Unknown_File_Format)
        ThrowInvalidFileContents("Unknown font file format.");
    if (error != FT_Err_Ok)
        ThrowInvalidFileContents("Invalid font file format.");
    return face;
}

/// Returns the number of bytes read. A count of 0 only seeks, and then 0 means success.
unsigned long ReadFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    if (count == 0)
        return offset > stream->size;

    // FreeType is C code that no exception may unwind through, so the read runs in a guard with 0
    // bytes as its fallback.
    return GuardEntry("FontFace::Read", 0ul, [&] {
        auto& file = *static_cast<YStream*>(stream->descriptor.pointer);
        file.Seek(static_cast<std::int64_t>(offset));
        // A negative count would become a huge number once it is unsigned.
        return static_cast<unsigned long>(std::max(file.Read(buffer, static_cast<std::int32_t>(count)), 0));
    });
}

YAlphaMask ToCoverage(const FT_Bitmap& bitmap)
{
    YAlphaMask mask;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return mask;

    mask.SetSize({SaturateCoordinate(bitmap.width), SaturateCoordinate(bitmap.rows)});
    for (int y = 0; y < mask.GetHeight(); ++y)
    {
        // Rows lie `pitch` bytes apart, which can be more than the width: with a pitch of 8,
        // column 2 of row 3 is byte 26.
        for (int x = 0; x < mask.GetWidth(); ++x)
            mask.SetValue(x, y, bitmap.buffer[y * bitmap.pitch + x]);
    }
    mask.BuildSpans();
    return mask;
}
} // namespace

void FontFace::Closer::operator()(FT_Library library) const noexcept
{
    FT_Done_FreeType(library);
}

void FontFace::Closer::operator()(FT_Face face) const noexcept
{
    FT_Done_Face(face);
}

FontFace::FontFace()
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != FT_Err_Ok)
        throw std::bad_alloc();
    library_.reset(library);
}

// FreeType could only open the file by an 8-bit path, so it reads through a stream.
FontFace::FontFace(const YString& path) : FontFace()
{
    try
    {
        file_ = std::make_unique<YStdFileStream>(path, YFileMode::Read);
    }
    catch (const YException&)
    {
        ThrowInvalidFileContents("Invalid font file format.");
    }

    // FreeType keeps the address of this record, and the record that of the file, so both stay on
    // the heap for as long as the face is open.
    stream_ = std::make_unique<FT_StreamRec>();
    stream_->size = static_cast<unsigned long>(SaturateCoordinate(file_->GetSize()));
    stream_->descriptor.pointer = file_.get();
    stream_->read = ReadFontFile;
    face_.reset(OpenFace(library_.get(), {.flags = FT_OPEN_STREAM, .stream = stream_.get()}));
}

FontFace::FontFace(std::span<const std::uint8_t> bytes, std::shared_ptr<const void> owner) : FontFace()
{
    // FreeType does not copy the bytes but goes back to them for later glyphs, so this share has
    // to last as long as the face.
    bytesOwner_ = std::move(owner);
    face_.reset(OpenFace(
        library_.get(),
        {.flags = FT_OPEN_MEMORY, .memory_base = bytes.data(), .memory_size = static_cast<FT_Long>(bytes.size())}));
}

// Defaulted here because the header only declares the types that the members delete.
FontFace::~FontFace() = default;

void FontFace::Describe(YFontDescriptor& descriptor) const
{
    // The style flags come from the file, not from the style's name. "Sans" with the style "Bold"
    // stays "Sans", while "Condensed" makes it "Sans Condensed". The path is left to the caller.
    descriptor.name = face_->family_name;
    const YString style = face_->style_name;
    if (!style.IsEmpty() && !style.EqualsNoCase("regular") && !style.EqualsNoCase("italic") &&
        !style.EqualsNoCase("bold"))
        descriptor.name += " " + style;

    descriptor.isBold = (face_->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    descriptor.isItalic = (face_->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
}

void FontFace::SetTransform(bool widens, bool slants)
{
    // Bold stretches x by 1.25. Italic adds a quarter of the height to x, so a point 8 pixels
    // above the baseline moves 2 to the right. The matrix replaces the one before and affects only
    // glyphs loaded from now on.
    FT_Matrix matrix{
        .xx = widens ? kFixedOne * 5 / 4 : kFixedOne, .xy = slants ? kFixedOne / 4 : 0, .yx = 0, .yy = kFixedOne};
    FT_Set_Transform(face_.get(), &matrix, nullptr);
}

std::optional<FontFace::LineMetrics> FontFace::SetSize(double size, double width)
{
    // Written as a negation so that NaN, for which every comparison is false, is refused too.
    if (!(std::abs(size) <= kLargestSize && std::abs(width) <= kLargestSize))
        return {};

    // Resolution 0 is 72 dpi, at which a point is a pixel.
    const auto toUnits = [](double points) { return static_cast<FT_F26Dot6>(points * kUnitsPerPixel); };
    const auto toWhole = [](double negated) { return static_cast<FT_UInt>(std::abs(negated)); };
    // One negative number switches both to whole pixels: -12.7 asks for 12, whereas 12.5 asks for
    // 800 units.
    const FT_Error error = size >= 0.0 && width >= 0.0
                               ? FT_Set_Char_Size(face_.get(), toUnits(width), toUnits(size), 0, 0)
                               : FT_Set_Pixel_Sizes(face_.get(), toWhole(width), toWhole(size));
    const FT_Size_Metrics& metrics = face_->size->metrics;
    if (error != FT_Err_Ok || metrics.height <= 0)
        return {};

    const int ascent = ToPixels(metrics.ascender);
    const int descent = ToPixels(-metrics.descender);
    // FreeType's descender is negative below the baseline, hence the sign change above. The line
    // is never lower than its two parts: 11 and 3 with a height of 13 give 14.
    return LineMetrics{ascent, descent, std::max(ascent + descent, ToPixels(metrics.height))};
}

YGlyph FontFace::Render(char16_t character, int ascent)
{
    // Bitmaps embedded in a font may have one bit a pixel; only outlines are sure to give 8-bit coverage.
    if (FT_Load_Char(face_.get(), character, FT_LOAD_RENDER | FT_LOAD_FORCE_AUTOHINT | FT_LOAD_NO_BITMAP) != FT_Err_Ok)
        return {};

    // The next load overwrites the slot, so the coverage is copied out of it.
    const FT_GlyphSlotRec& slot = *face_->glyph;
    // bitmap_top counts upwards from the baseline: with an ascent of 11 and a top of 9, the
    // coverage starts 2 pixels below the top of the line.
    return {{ToPixels(slot.advance.x), ToPixels(slot.advance.y)},
            {slot.bitmap_left, ascent - slot.bitmap_top},
            ToCoverage(slot.bitmap)};
}
