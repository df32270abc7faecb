/*
 * Parses an alignment by comparing the text, regardless of case, with each pair of a horizontal
 * and a vertical name.
 */
#include "gui/window/layouts/YAlignment.h"

#include "core/object/YException.h"

YAlignment AlignmentFromText(const YString& text)
{
    using Name = std::pair<const char*, YAlignment>;
    constexpr Name kAcross[] = {
        {"center", YAlignment::Center}, {"left", YAlignment::Left}, {"right", YAlignment::Right}};
    constexpr Name kDown[] = {{"center", YAlignment::Center}, {"top", YAlignment::Top}, {"bottom", YAlignment::Bottom}};

    for (const auto& [acrossName, across] : kAcross)
    {
        for (const auto& [downName, down] : kDown)
        {
            // The whole text has to match, so "top,left" ends in the exception. "center" adds no
            // flag: "left,center" gives just Left.
            if (text.EqualsNoCase(YString(acrossName) + u',' + downName))
                return across | down;
        }
    }
    ThrowError("Invalid YAlignment identifier to parse ({0}).", text);
}
