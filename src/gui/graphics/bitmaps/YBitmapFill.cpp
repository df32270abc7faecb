/*
 * Keeps a missing name, which means Stretch, apart from an unknown one, which ends in an
 * exception.
 */
#include "gui/graphics/bitmaps/YBitmapFill.h"

#include "core/object/YException.h"

YBitmapFill BitmapFillFromText(const YString& text)
{
    const auto parsed = text.IsEmpty() ? YBitmapFill::Stretch : TryParseEnumName<YBitmapFill>(text);
    if (!parsed)
        ThrowError("Invalid YBitmapFill identifier to parse ({0}).", text);
    return *parsed;
}
