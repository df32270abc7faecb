#pragma once

#include "data/streams/YMemoryStream.h"
#include "gui/graphics/fonts/YFontDescriptor.h"
#include "gui/graphics/fonts/YGlyph.h"

#include <unordered_map>

class FontFace;

/// A scalable face at one size, with the glyphs that have been drawn in it.
///
///     font.LoadEmbedded();
///     font.SetStyle(true, false);
///     font.SetSize(12.0);
///
/// A font without a face or a size measures and draws nothing. Even its const operations fill the glyph cache, so one
/// thread uses a font at a time. A character is one UTF-16 unit; there is no kerning.
class YFont
{
public:
    /// How much of a text fits into a width.
    struct Fit
    {
        int count = 0;            ///< characters
        int width = 0;            ///< pixels
        bool endsAtBreak = false; ///< the last of them ends the line and is neither measured nor drawn

        friend bool operator==(Fit, Fit) = default;
    };

    YFont();
    YFont(YFont&&) noexcept;
    YFont& operator=(YFont&&) noexcept;
    ~YFont();

    // Choosing a face. A file that cannot be used throws YException and leaves the font without a face.

    /// Opens an installed face (see FindSystemFont()) and emulates the style that it lacks.
    void Select(const YString& name, bool bold, bool italic, bool anyStyle);
    void LoadFile(const YFontDescriptor& descriptor);

    /// The font holds on to the bytes for as long as it reads them.
    void LoadFromMemory(YSharedBytes bytes);

    /// Reads bytes that stay where they are for as long as the library is loaded, such as its own resources.
    void LoadFromStaticMemory(std::span<const std::uint8_t> bytes);

    /// DejaVu Sans, which is built in.
    void LoadEmbedded();

    void Unload() noexcept;

    /// The flags tell the face's own style together with the emulated one.
    const YFontDescriptor& GetDescriptor() const noexcept { return descriptor_; }

    /// Widens the face for bold and slants it for italic, unless it has that style already.
    void SetStyle(bool bold, bool italic);

    /// In pixels; negative numbers ask for whole pixels, and a width of 0 for the natural one.
    /// Throws YException for a size that the face cannot take.
    void SetSize(double size, double width = 0.0);

    // Metrics, in pixels

    int GetAscent() const noexcept { return ascent_; }
    int GetDescent() const noexcept { return descent_; }
    int GetLineHeight() const noexcept { return lineHeight_; }

    /// Added after every character.
    int GetCharacterSpacing() const noexcept { return characterSpacing_; }
    void SetCharacterSpacing(int spacing) noexcept { characterSpacing_ = spacing; }

    /// Rendered on first use; valid until the face, the style or the size changes.
    const YGlyph& GetGlyph(char16_t character) const;
    void ClearGlyphCache() noexcept { glyphs_.clear(); }

    /// The advance with the character spacing.
    int GetCharacterWidth(char16_t character) const;

    /// The sum over all characters, control characters included.
    int GetTextWidth(const YString& text) const;

    /// Stops before a line feed or the first character that does not fit.
    Fit FitUnwrapped(const YString& text, int width) const;

    /// One line of wrapped text, from `start`. If that is not the rest of it, the line ends after its last blank,
    /// control character or line feed, whose width is left out; only a line without any is cut inside a word.
    Fit FitWrapped(const YString& text, int width, int start = 0) const;

    /// Whether a character takes no room and is never drawn. A tab is drawn as its glyph.
    static constexpr bool IsControl(char16_t character) noexcept { return character < u' ' && character != u'\t'; }

    // The installed fonts: every file in and below the system's font folder. Any thread may use these.

    /// Scans the folder if that has not been done. Throws YException when there is no face of that name, or, unless
    /// `anyStyle` accepts the name's first face instead, none of that style.
    static YFontDescriptor FindSystemFont(const YString& name, bool bold, bool italic, bool anyStyle);

    static void ReScanSystemFonts() noexcept;

    /// Frees the list when the module ends; the next search scans again.
    static void ReleaseSystemFonts() noexcept;

private:
    void Adopt(std::unique_ptr<FontFace> face);

    /// Adds the character to `fit`, or returns false if that would exceed the width.
    bool TakeCharacter(Fit& fit, char16_t character, int width) const;

    YFontDescriptor descriptor_;
    std::unique_ptr<FontFace> face_;
    mutable std::unordered_map<char16_t, YGlyph> glyphs_;
    int ascent_ = 0;
    int descent_ = 0;
    int lineHeight_ = 0;
    int characterSpacing_ = 0;
};
