/*
 * Loads a YBitmap from a PNG stream and saves one to a stream through libpng. PngCodec holds
 * libpng's structures, connects them to the stream by callbacks and turns libpng's jumps into
 * exceptions inside Run. Reading takes two runs: the first parses the header, then the bitmap is
 * allocated where no jump can occur, and the second decodes rows straight into its memory. Grey
 * and palette pictures become paletted bitmaps, the others 32-bit pixels. Writing needs a single
 * run and makes an 8-bit palette or RGBA file.
 */
#include "core/diagnostics/EntryGuard.h"
#include "core/object/YException.h"
#include "data/streams/YStream.h"
#include "gui/graphics/bitmaps/YBitmap.h"

#include <png.h>

namespace
{
/// Owns libpng's structures for one image and is the only place that knows about its long jump.
class PngCodec
{
public:
    enum class Direction
    {
        Read,
        Write
    };

    PngCodec(Direction direction, YStream& stream) : direction_(direction)
    {
        const auto create = direction == Direction::Read ? png_create_read_struct : png_create_write_struct;
        png = create(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
        if (png == nullptr)
            throw YException("Could not initialize libpng.");

        info = png_create_info_struct(png);
        if (info == nullptr)
        {
            // The destructor does not run for an object whose constructor throws, so the first
            // structure is released by hand.
            Destroy();
            throw YException("Could not initialize libpng info structure.");
        }

        // libpng keeps only the address of the stream, so the stream must outlive the codec.
        if (direction == Direction::Read)
            png_set_read_fn(png, &stream, PNGReadCallback);
        else
            png_set_write_fn(png, &stream, PNGWriteCallback, PNGFlushCallback);
    }

    PngCodec(const PngCodec&) = delete;
    PngCodec& operator=(const PngCodec&) = delete;
    ~PngCodec() { Destroy(); }

    /// Runs calls of libpng and turns its error exit into a YException. The jump leaves `calls` without running
    /// destructors, so it must not create anything that has one.
    void Run(const auto& calls)
    {
        // The jump target is set afresh in each Run because it is valid only while this frame
        // lives; libpng calls that can fail therefore belong inside `calls`. The exception is
        // thrown after the jump has landed, so unwinding reaches the codec's destructor as usual.
        if (setjmp(png_jmpbuf(png)) != 0)
            ThrowError(direction_ == Direction::Read ? "Error loading a PNG file." : "Error saving a PNG file.");
        calls();
    }

    png_structp png = nullptr;
    png_infop info = nullptr;

private:
    // libpng's own handlers print to the host's console.
    [[noreturn]] static void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void OnWarning(png_structp, png_const_charp) {}

    /// No exception may cross libpng: a failing stream becomes one of its errors.
    static void UseStream(png_structp png, const char* error, const auto& use)
    {
        // png_error jumps only after GuardEntry has returned, when the stream's own frames have
        // been unwound.
        if (!GuardEntry(error, [&] { use(*static_cast<YStream*>(png_get_io_ptr(png))); }))
            png_error(png, error);
    }

    static void PNGReadCallback(png_structp png, png_bytep data, png_size_t size)
    {
        // libpng takes `data` as filled once the callback returns, so a short read has to count as
        // a failure.
        UseStream(png, "read error", [=](YStream& stream) { stream.ReadExactly(data, static_cast<int>(size)); });
    }

    static void PNGWriteCallback(png_structp png, png_bytep data, png_size_t size)
    {
        UseStream(png, "write error", [=](YStream& stream) { stream.Write(data, static_cast<int>(size)); });
    }

    static void PNGFlushCallback(png_structp png)
    {
        UseStream(png, "write error", [](YStream& stream) { stream.Flush(); });
    }

    void Destroy() noexcept
    {
        // Reading and writing structures have separate release functions. A null `info` is
        // accepted, which the constructor relies on when creating it fails.
        if (direction_ == Direction::Read)
            png_destroy_read_struct(&png, &info, nullptr);
        else
            png_destroy_write_struct(&png, &info);
    }

    Direction direction_;
};

// Entry i is the grey (i, i, i), so an 8-bit grey sample serves unchanged as an index: sample 128
// shows as (128, 128, 128).
YBitmap::Palette GreyPalette()
{
    YBitmap::Palette palette;
    int level = 0;
    for (YColor& entry : palette)
    {
        entry = YColor::FromRGB(level, level, level);
        ++level;
    }
    return palette;
}

YBitmap::Palette ReadPalette(const PngCodec& codec)
{
    // The getters leave these untouched when the chunk is absent, so they must start as null and
    // zero. The arrays stay libpng's property and are copied below.
    png_colorp colors = nullptr;
    png_bytep alphas = nullptr;
    int colorCount = 0;
    int alphaCount = 0;
    png_get_PLTE(codec.png, codec.info, &colors, &colorCount);
    png_get_tRNS(codec.png, codec.info, &alphas, &alphaCount, nullptr);

    YBitmap::Palette palette;
    if (colorCount > std::ssize(palette))
        ThrowError("Error loading PNG palette.");
    for (int i = 0; i < colorCount; ++i)
    {
        // A file may list fewer alphas than colours, and the rest are opaque: with 3 alphas and 10
        // colours, entries 3 to 9 get 255.
        palette[static_cast<std::size_t>(i)] =
            YColor::FromRGB(colors[i].red, colors[i].green, colors[i].blue, i < alphaCount ? alphas[i] : 255);
    }
    return palette;
}

/// Has libpng deliver one index byte or one YColor for each pixel, whatever the file stores.
void RequestBitmapLayout(png_structp png, int colorType)
{
    png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
    {
        // Spreads 1, 2 and 4-bit indices to a byte each without scaling, since they are numbers of
        // entries: index 7 stays 7.
        png_set_packing(png);
    }
    else if (colorType == PNG_COLOR_TYPE_GRAY)
    {
        // Grey levels, unlike indices, are scaled to the full range so that they fit GreyPalette:
        // the 4-bit level 7 becomes 119.
        png_set_expand_gray_1_2_4_to_8(png);
    }
    else
    {
        if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(png);
        // Adds an opaque alpha byte only where the file has none. With the swap below, each pixel
        // takes four bytes in the order blue, green, red, alpha.
        png_set_filler(png, 255, PNG_FILLER_AFTER);
        png_set_bgr(png);
    }
}

// The palette must have exactly PNG_MAX_PALETTE_LENGTH entries, as both arrays are handed over at
// full length. It runs inside PngCodec::Run, so its locals are plain arrays without destructors.
void WritePalette(const PngCodec& codec, std::span<const YColor> palette)
{
    png_color colors[PNG_MAX_PALETTE_LENGTH];
    png_byte alphas[PNG_MAX_PALETTE_LENGTH];
    for (std::size_t i = 0; i < palette.size(); ++i)
    {
        colors[i] = {palette[i].red, palette[i].green, palette[i].blue};
        alphas[i] = palette[i].alpha;
    }
    png_set_PLTE(codec.png, codec.info, colors, PNG_MAX_PALETTE_LENGTH);
    // An opaque palette goes without the alpha chunk; ReadPalette gives 255 to entries that lack
    // one.
    if (std::ranges::any_of(alphas, [](png_byte alpha) { return alpha != 255; }))
        png_set_tRNS(codec.png, codec.info, alphas, PNG_MAX_PALETTE_LENGTH, nullptr);
}
} // namespace

void YBitmap::ReadPNG(YStream& stream)
{
    Free();
    PngCodec codec(PngCodec::Direction::Read, stream);
    codec.Run([&] {
        // Skip all chunks but the picture's own: libpng would take as much memory as one of them claims to need.
        constexpr int kAllAncillaryChunks = -1;
        // Must precede png_read_info, which reads the chunks before the image data. With a count
        // of -1 libpng still keeps the palette and its transparency, which ReadPalette needs.
        png_set_keep_unknown_chunks(codec.png, PNG_HANDLE_CHUNK_NEVER, nullptr, kAllAncillaryChunks);
        png_read_info(codec.png, codec.info);
    });

    const YSize size{SaturateCoordinate(png_get_image_width(codec.png, codec.info)),
                     SaturateCoordinate(png_get_image_height(codec.png, codec.info))};
    const int colorType = png_get_color_type(codec.png, codec.info);
    // Allocation stays between the two runs because it may throw and creates objects with
    // destructors, which a jump would skip.
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        CreatePaletted(size, ReadPalette(codec));
    else if (colorType == PNG_COLOR_TYPE_GRAY)
        CreatePaletted(size, GreyPalette());
    else
        Create(size, true);

    auto* const bytes = IsPaletted() ? indices_.data() : reinterpret_cast<png_bytep>(pixels_.data());
    const auto rowSize = static_cast<std::size_t>(IsPaletted() ? GetWidth() : GetBytesPerRow());
    codec.Run([&] {
        RequestBitmapLayout(codec.png, colorType);
        // Must come before png_read_update_info. Gives 7 for an interlaced file and 1 otherwise.
        const int passes = png_set_interlace_handling(codec.png);
        png_read_update_info(codec.png, codec.info);
        // png_read_row writes as many bytes as libpng computes and knows nothing of the buffer, so
        // a mismatch would run past the rows.
        if (png_get_rowbytes(codec.png, codec.info) != rowSize)
            png_error(codec.png, "unexpected row size");

        // Each pass goes over all the rows again and adds pixels to what earlier passes left
        // there. At height 10 with 7 passes there are 70 reads, and read 23 lands on row 3.
        for (int row = 0; row < passes * size.height; ++row)
            png_read_row(codec.png, bytes + static_cast<std::size_t>(row % size.height) * rowSize, nullptr);
    });
}

void YBitmap::WritePNG(YStream& stream) const
{
    constexpr int kBestCompression = 9;
    constexpr int kBitsPerSample = 8;
    if (IsEmpty())
        throw YException("Empty image cannot be saved to PNG.");

    PngCodec codec(PngCodec::Direction::Write, stream);
    codec.Run([&] {
        png_set_compression_level(codec.png, kBestCompression);
        png_set_IHDR(codec.png, codec.info, static_cast<png_uint_32>(GetWidth()), static_cast<png_uint_32>(GetHeight()),
                     kBitsPerSample, IsPaletted() ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB_ALPHA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (IsPaletted())
            WritePalette(codec, *palette_);
        else
            png_set_bgr(codec.png);

        // Writes the header and the palette, so everything set above has to be in place by now.
        png_write_info(codec.png, codec.info);
        for (int y = 0; y < GetHeight(); ++y)
        {
            png_write_row(codec.png, IsPaletted() ? &indices_[IndexOf(0, y)]
                                                  : reinterpret_cast<png_const_bytep>(GetRow(y).data()));
        }
        png_write_end(codec.png, codec.info);
    });
}
