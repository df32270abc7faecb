/*
 * Builds a folder's row from its caption, in italics when it has no parent.
 */
#include "gui/presets/PresetTreeItems.h"

#include "core/text/Translation.h"

YContent YTreeItemTraits<YPresetTree>::GetContent(const YPresetTree& item)
{
    YContent content(item.GetCaption());
    if (item.GetParent() == nullptr)
        content.Edit().fontId = YStdFont::Italic;
    return content;
}
