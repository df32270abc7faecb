/*
 * Holds a face together with its style, size and rendered glyphs, and measures text by adding up
 * glyph advances. Every way of loading goes through Unload() and Adopt(), after which SetSize() is
 * needed before anything has a width. Glyphs are rendered on demand into a cache, which is emptied
 * whenever the face, style or size is set. The two Fit functions share TakeCharacter() and differ
 * in where they let a line end.
 */
#include "gui/graphics/fonts/YFont.h"

#include "core/object/YException.h"
#include "gui/graphics/fonts/FontFace.h"

YFont::YFont() = default;
YFont::YFont(YFont&&) noexcept = default;
YFont& YFont::operator=(YFont&&) noexcept = default;
YFont::~YFont() = default;

void YFont::Select(const YString& name, bool bold, bool italic, bool anyStyle)
{
    // A font that is not found throws before the current face is unloaded. The style comes second,
    // since SetStyle() compares it with the flags that loading has just read.
    LoadFile(FindSystemFont(name, bold, italic, anyStyle));
    SetStyle(bold, italic);
}

void YFont::LoadFile(const YFontDescriptor& descriptor)
{
    // Unloading first means that a file which fails to open leaves no face behind, rather than the
    // old one.
    Unload();
    Adopt(std::make_unique<FontFace>(descriptor.path));
    descriptor_.path = descriptor.path;
}

void YFont::LoadFromMemory(YSharedBytes bytes)
{
    Unload();
    Adopt(std::make_unique<FontFace>(*bytes, bytes));
}

void YFont::LoadFromStaticMemory(std::span<const std::uint8_t> bytes)
{
    Unload();
    Adopt(std::make_unique<FontFace>(bytes, nullptr));
}

void YFont::Adopt(std::unique_ptr<FontFace> face)
{
    face_ = std::move(face);
    // Overwrites the name and both flags, and with them any style that was emulated on the
    // previous face.
    face_->Describe(descriptor_);
}

void YFont::Unload() noexcept
{
    ClearGlyphCache();
    face_.reset();
    // A line height of 0 marks the size as unset, and GetGlyph() then renders nothing. The
    // descriptor and the character spacing are kept.
    ascent_ = descent_ = lineHeight_ = 0;
}

void YFont::SetStyle(bool bold, bool italic)
{
    ClearGlyphCache();
    const bool widens = bold && !descriptor_.isBold;
    const bool slants = italic && !descriptor_.isItalic;
    if (!face_ || (!widens && !slants))
        return;

    face_->SetTransform(widens, slants);
    descriptor_.isBold |= bold;
    descriptor_.isItalic |= italic;
}

void YFont::SetSize(double size, double width)
{
    ClearGlyphCache();
    const auto metrics = face_ ? face_->SetSize(size, width) : std::nullopt;
    // Having no face ends here as well.
    if (!metrics)
        ThrowError("Unable to accept required font size.");

    ascent_ = metrics->ascent;
    descent_ = metrics->descent;
    lineHeight_ = metrics->lineHeight;
}

const YGlyph& YFont::GetGlyph(char16_t character) const
{
    if (const auto cached = glyphs_.find(character); cached != glyphs_.end())
        return cached->second;
    // Failed and blank glyphs are cached too. The map never moves its elements, so the reference
    // survives later insertions.
    return glyphs_.emplace(character, face_ && lineHeight_ > 0 ? face_->Render(character, ascent_) : YGlyph{})
        .first->second;
}

int YFont::GetCharacterWidth(char16_t character) const
{
    return SaturateCoordinate(std::int64_t{GetGlyph(character).advance.x} + characterSpacing_);
}

int YFont::GetTextWidth(const YString& text) const
{
    std::int64_t width = 0;
    for (const char16_t character : text)
        width += GetCharacterWidth(character);
    return SaturateCoordinate(width);
}

YFont::Fit YFont::FitUnwrapped(const YString& text, int width) const
{
    Fit fit;
    for (const char16_t character : text)
    {
        if (character == u'\n' || !TakeCharacter(fit, character, width))
            break;
    }
    return fit;
}

YFont::Fit YFont::FitWrapped(const YString& text, int width, int start) const
{
    Fit fit;
    Fit atBreak;
    while (start + fit.count < text.GetLength())
    {
        const char16_t character = text[start + fit.count];
        // Noted before the character is measured, so the break is counted but its width is not.
        // With 10 pixels a character and a width of 40, "ab cd" fails at the d and returns 3
        // characters, 20 pixels wide.
        if (character <= u' ')
            atBreak = {fit.count + 1, fit.width, true};
        if (character == u'\n' || !TakeCharacter(fit, character, width))
            return atBreak.count > 0 ? atBreak : fit;
    }
    return fit;
}

bool YFont::TakeCharacter(Fit& fit, char16_t character, int width) const
{
    // Control characters are counted without a width, so they fit even where no room is left.
    if (!IsControl(character))
    {
        const std::int64_t widened = std::int64_t{fit.width} + GetCharacterWidth(character);
        if (widened > width)
            return false;
        fit.width = SaturateCoordinate(widened);
    }
    ++fit.count;
    return true;
}
