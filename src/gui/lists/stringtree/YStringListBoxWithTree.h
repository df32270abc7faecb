#pragma once

#include "gui/lists/listbox/YListBoxT.h"
#include "gui/window/control/YPanel.h"

#include <map>
#include <optional>
#include <vector>

class YSplitter;
class YTreeControl;
class YTreeControlItem;

/// Lets the user pick one of many strings sorted into groups: a tree of the groups, and beside it the strings of the
/// group selected there. Without groups one list shows them all.
///
///     chooser.AddString(YString("Band 1 - Gain").Split(" - "), gainIndex);
///     chooser.SetItem(currentIndex);
class YStringListBoxWithTree : public YContainer
{
public:
    using List = YListBoxT<YStringListBoxItem>;

    YStringListBoxWithTree(YControl* parent, YString containerName, const YString& rootTitle);

    /// The names of the groups from the top, followed by the string. An empty path is ignored; a group is the same
    /// whatever its case, and keeps the letters of its first use.
    void AddString(YStringList path, std::int64_t value);

    /// Shows the entry with that value, the first of several, in the tree and the lists, without telling of it.
    /// Throws YException if no entry has it.
    void SetItem(std::int64_t value);

    /// The value of the current row of the list that shows; none without one.
    std::optional<std::int64_t> GetChosenValue() const;

    /// The list that shows the strings: the one beside the tree, or the single one.
    List& GetShownList() const;

    YTreeControl& GetTree() const noexcept { return tree_; }
    bool ShowsTree() const;

    void UpdatePlacement() override;

    /// Fills the lists with the strings of the group selected in the tree.
    void Actualise() override;

protected:
    /// A double click on a string ends the window's modal use with Ok.
    void AcceptOnDoubleClick();

private:
    struct Entry
    {
        YTreeControlItem* group;
        YString name;
        std::int64_t value;
    };

    struct NoCase
    {
        bool operator()(const YString& a, const YString& b) const { return a.CompareNoCase(b) < 0; }
    };

    YTreeControlItem& FindOrAddGroup(const YStringList& groups);
    void ChooseLook();
    void FillList(List& list);

    YSplitter& splitter_;
    YTreeControl& tree_;
    List& list_;
    List& singleList_;
    std::vector<Entry> entries_;
    std::map<YString, YTreeControlItem*, NoCase> groups_; ///< by the names from the top, joined by "#"
    const YTreeControlItem* shownGroup_ = nullptr;
    std::size_t shownEntries_ = 0;
};

/// A YStringListBoxWithTree as a dialog with "Ok" and "Cancel". A double click on a string chooses it too.
class YStringListBoxWithTreeWindow : public YStringListBoxWithTree
{
public:
    YStringListBoxWithTreeWindow(YString windowName, const YString& caption, const YString& rootTitle);
};
