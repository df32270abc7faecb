#pragma once

#include "core/text/YString.h"

/// Which face a font file holds.
struct YFontDescriptor
{
    YString path; ///< says nothing for a face that was read from memory

    /// The family, followed by the style unless that is plain regular, bold or italic: "Sans", "Sans Bold Italic".
    YString name;

    bool isBold = false;
    bool isItalic = false;

    /// By name, ignoring case and accents; within a name the plain face first and the bold italic one last.
    static int Compare(const YFontDescriptor& a, const YFontDescriptor& b) noexcept
    {
        const int byName = a.name.CompareNoCase(b.name);
        return byName != 0 ? byName : (a.isBold - b.isBold) + (a.isItalic - b.isItalic);
    }
};
