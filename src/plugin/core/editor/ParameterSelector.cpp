/*
 * Lists the parameters in a modal tree, where each entry carries its parameter's index, so the
 * choice comes back as an index however the tree arranges the names.
 */
#include "plugin/core/editor/ParameterSelector.h"

#include "core/text/Translation.h"
#include "core/text/YStringList.h"
#include "gui/lists/stringtree/YStringListBoxWithTree.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"

int SelectParameter(const YAudioPluginAutomation& plugin, YControl* parent, int current)
{
    YStringListBoxWithTreeWindow selector("ParameterSelector", TranslateText("Select parameter"),
                                          TranslateText("Global"));
    // The window keeps its place and size, but shows the current parameter, not the one chosen the last time.
    selector.saveSubControlState = false;
    const int count = plugin.GetParameterCount();
    for (int index = 0; index < count; ++index)
        selector.AddString(plugin.GetParameterID(index).SplitNoCase(" - "), index);
    // An index out of range, such as -1 for no current parameter, selects nothing.
    if (current >= 0 && current < count)
        selector.SetItem(current);
    if (selector.ShowModal(parent) != YModalValue::Ok)
        return -1;
    // Ok without a chosen value gives -1, just as a cancel does.
    const std::optional<std::int64_t> chosen = selector.GetChosenValue();
    return chosen ? static_cast<int>(*chosen) : -1;
}
