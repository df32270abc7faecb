/*
 * Joins the two texts into one STML label and leaves all behaviour, the binding included, to
 * YCheckBox.
 */
#include "gui/controls/buttons/YCheckBoxWithInfo.h"

#include "core/text/YStringFormatter.h"

YCheckBoxWithInfo::YCheckBoxWithInfo(YControl* parent, YString boxName, const YString& title, const YString& info,
                                     const YCheckBinding& state)
    : YCheckBox(parent, std::move(boxName), YContent::FromSTML(FormatText("<b>{0}</b><p>{1}", title, info)), state)
{
}
