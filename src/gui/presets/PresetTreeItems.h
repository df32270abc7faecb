/*
 * Lets a tree control walk and show preset folders by passing its questions on to the YPresetTree
 * node, which also keeps the open state, so nothing is stored here.
 */
#pragma once

#include "gui/lists/trees/TreeItems.h"
#include "presets/store/YPresetTree.h"

/// The folders of a preset store as items of a tree control. The root reads "Default", in italics.
template <>
struct YTreeItemTraits<YPresetTree>
{
    static YPresetTree* GetParent(const YPresetTree& item) { return item.GetParent(); }
    static YPresetTree* GetNext(const YPresetTree& item) { return item.GetNext(); }
    static YPresetTree* GetPrevious(const YPresetTree& item) { return item.GetPrevious(); }
    static int GetDepth(const YPresetTree& item) { return item.GetDepth(); }
    static int GetChildCount(YPresetTree& item) { return item.GetChildCount(); }
    static YPresetTree* GetChild(YPresetTree& item, int index) { return item.GetChild(index); }
    static YTreeItemMarks GetMarks(const YPresetTree& item) { return {.open = item.open, .hasCheckBox = false}; }
    // Only the open mark is kept; a check mark is dropped, in line with GetMarks(), which reports
    // no check box.
    static void SetMarks(YPresetTree& item, const YTreeItemMarks& marks) { item.open = marks.open; }
    static YContent GetContent(const YPresetTree& item);
    static YString GetIdentity(const YPresetTree& item) { return item.GetName(); }
};
