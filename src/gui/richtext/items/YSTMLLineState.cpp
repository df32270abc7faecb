#include "gui/richtext/items/YSTMLLineState.h"

#include "gui/graphics/fonts/YFont.h"

namespace
{
/// The line as it would be if it ended at the break under its cursor. The break is not drawn, so it takes one blank
/// off the count, even when it is a control character that never counted as one.
YSTMLLineState EndAtBreak(YSTMLLineState line)
{
    line.spaces -= static_cast<int>(line.next.IsControl());
    line.end = line.next.GetCharacter() == u'\n' ? YSTMLLineState::End::LineFeed : YSTMLLineState::End::Wrap;
    line.next.Advance();
    ++line.consumed;
    return line;
}
} // namespace

YSTMLLineState YSTMLLineState::Build(YSTMLCursor start, int maxWidth)
{
    YSTMLLineState line{.next = start};
    std::optional<YSTMLLineState> atLastBreak;
    for (YSTMLCursor& cursor = line.next; !cursor.IsAtEnd(); cursor.Advance())
    {
        const YSize size = cursor.GetSize();

        // A font raises the line even with a character that then does not fit; a picture only once it does.
        if (!cursor.GetRun().object)
        {
            line.height = std::max(line.height, size.height);
            line.ascent = std::max(line.ascent, cursor.GetFont().GetAscent());
        }

        if (cursor.IsBreak())
        {
            atLastBreak = EndAtBreak(line);
            if (atLastBreak->end == End::LineFeed)
                return *atLastBreak;
        }

        if (!cursor.IsControl() && std::int64_t{line.width} + size.width > maxWidth)
        {
            line.end = End::Wrap;
            return atLastBreak.value_or(line);
        }

        line.width += size.width;
        line.height = std::max(line.height, size.height);
        line.spaces += cursor.IsBreak() && !cursor.IsControl();
        line.visible = ++line.consumed;
    }
    return line;
}
