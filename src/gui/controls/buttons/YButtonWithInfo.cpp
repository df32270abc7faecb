/*
 * Builds the whole face as one STML table row and hands it to YButton as ordinary content.
 */
#include "gui/controls/buttons/YButtonWithInfo.h"

#include "core/text/YStringFormatter.h"

namespace
{
// The picture cell is written even when there is no icon, with its text left empty, so it still
// takes its fixed width and the title starts where it would beside an icon.
YContent MakeFace(const YString& title, const YString& info, std::optional<YStdIcon> icon)
{
    const YString iconName = icon ? GetEnumName(*icon) : YString();
    const YString image =
        iconName.IsEmpty() ? YString() : FormatText("<img icon={0} align=center valign=center>", iconName);
    return YContent::FromSTML(FormatText("<tr padding=0 cellspaces=0 height=100%>"
                                         "<td valign=center width=MaxStdIconSizeX padding=3>{0}</td>"
                                         "<td valign=center autosize=1><p><b>{1}</b><p>{2}</td></tr>",
                                         image, title, info));
}
} // namespace

YButtonWithInfo::YButtonWithInfo(YControl* parent, YString buttonName, const YString& title, const YString& info,
                                 std::optional<YStdIcon> icon)
    : YButton(parent, std::move(buttonName), MakeFace(title, info, icon))
{
}
