#include "gui/graphics/colors/YColorOp.h"

#include "core/object/YException.h"

YColorOp ColorOpFromText(const YString& text)
{
    const auto parsed = text.IsEmpty() ? YColorOp::Alphablend : TryParseEnumName<YColorOp>(text);
    if (!parsed)
        ThrowError("Invalid YColorOp identifier to parse ({0}).", text);
    return *parsed;
}
