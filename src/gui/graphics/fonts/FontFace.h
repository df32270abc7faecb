#pragma once

#include "gui/graphics/fonts/YFontDescriptor.h"
#include "gui/graphics/fonts/YGlyph.h"

#include <memory>

class YStream;
struct FT_FaceRec_;
struct FT_LibraryRec_;
struct FT_StreamRec_;

/// The first face of a font file, open in FreeType: the only code that talks to that library.
///
/// Each face has a FreeType instance of its own. That costs little, and leaves nothing to start or end with the module
/// and nothing that two editors on different threads could share.
class FontFace
{
public:
    struct LineMetrics
    {
        int ascent = 0;
        int descent = 0;
        int lineHeight = 0;
    };

    /// Both throw YException for a file that FreeType refuses. `owner` keeps the bytes alive, unless they are static.
    explicit FontFace(const YString& path);
    FontFace(std::span<const std::uint8_t> bytes, std::shared_ptr<const void> owner);
    ~FontFace();

    /// Sets the name and the two style flags.
    void Describe(YFontDescriptor& descriptor) const;

    void SetTransform(bool widens, bool slants);

    /// Nothing for a size that the face cannot take.
    std::optional<LineMetrics> SetSize(double size, double width);

    YGlyph Render(char16_t character, int ascent);

private:
    struct Closer
    {
        void operator()(FT_LibraryRec_* library) const noexcept;
        void operator()(FT_FaceRec_* face) const noexcept;
    };

    FontFace();

    // In this order, so that the face is closed before what it reads from.
    std::shared_ptr<const void> bytesOwner_;
    std::unique_ptr<YStream> file_;
    std::unique_ptr<FT_StreamRec_> stream_;
    std::unique_ptr<FT_LibraryRec_, Closer> library_;
    std::unique_ptr<FT_FaceRec_, Closer> face_;
};
