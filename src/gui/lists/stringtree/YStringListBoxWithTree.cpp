/*
 * Keeps every string in one flat vector, each entry pointing to its group's tree item, and fills
 * two lists with the entries of the selected group. One list sits beside the tree, the other
 * stands alone while no group exists. Adding a string only records it; Actualise brings the rows
 * up to date, and each row carries its entry's index, through which the chosen value is found
 * again.
 */
#include "gui/lists/stringtree/YStringListBoxWithTree.h"

#include "core/object/YException.h"
#include "core/text/YStringList.h"
#include "gui/controls/panels/YSplitter.h"
#include "gui/controls/windows/YDialogButtons.h"
#include "gui/lists/trees/YTreeControl.h"

namespace
{
constexpr YSize kLeastTreeSize{200, 200};
constexpr YSize kLeastSingleListSize{300, 200};
constexpr char16_t kGroupSeparator = u'#';
} // namespace

YStringListBoxWithTree::YStringListBoxWithTree(YControl* parent, YString containerName, const YString& rootTitle)
    : YContainer(parent, std::move(containerName)),
      splitter_(AddChild<YSplitter>("splitter")),
      tree_(splitter_.AddChild<YTreeControl>("tree")),
      list_(splitter_.AddChild<List>("list")),
      singleList_(AddChild<List>("listsingle"))
{
    splitter_.SetGridSize({2, 1});
    SetClientControl(&splitter_);
    tree_.ResetRoot().content = YContent(rootTitle);
    tree_.showRoot = true;
    tree_.onSelect.Connect(this, [this] { Actualise(); });
    tree_.minimalClientSize = kLeastTreeSize;
    list_.minimalClientSize = kLeastTreeSize;
    singleList_.minimalClientSize = kLeastSingleListSize;
    splitter_.SetCell({0, 0}, &tree_);
    splitter_.SetCell({1, 0}, &list_);
    // The root has no children yet, so this starts with the single list.
    ChooseLook();
}

void YStringListBoxWithTree::AddString(YStringList path, std::int64_t value)
{
    const auto lock = LockForWriting();
    if (path.IsEmpty())
        return;
    // The last name is the string and the rest are its groups: "Band 1", "Gain" files "Gain" under
    // "Band 1". A path of one name leaves no groups, and the entry goes to the root.
    YString name = path.Last();
    path.RemoveAt(path.GetCount() - 1);
    entries_.push_back({&FindOrAddGroup(path), std::move(name), value});
}

YTreeControlItem& YStringListBoxWithTree::FindOrAddGroup(const YStringList& groups)
{
    YTreeControlItem* group = tree_.GetRootItem();
    YString key;
    for (const YString& name : groups)
    {
        // The key is the whole path so far, so groups of the same name under different parents
        // stay apart. For "A", "B" the loop looks up "A", then "A#B".
        key = key.IsEmpty() ? name : key + kGroupSeparator + name;
        auto found = groups_.find(key);
        if (found == groups_.end())
        {
            found = groups_.emplace(key, &group->AddItem(name)).first;
            tree_.Actualise();
            // The first group gives the root a child, which switches from the single list to the
            // tree.
            ChooseLook();
        }
        group = found->second;
    }
    return *group;
}

void YStringListBoxWithTree::SetItem(std::int64_t value)
{
    const auto lock = LockForWriting();
    const auto entry = std::ranges::find(entries_, value, &Entry::value);
    // The check comes before any change, so an unknown value leaves the selection as it was.
    if (entry == entries_.end())
        throw YException("Unknown item to set.");
    tree_.SetSelectedItem(entry->group);
    tree_.EnsureVisible(entry->group);
    // The tree's selection must be set first, because Actualise takes the group from it. Only then
    // do the lists hold the row searched for below. Actualise locks for writing again while this
    // lock is held, so the lock has to allow nesting.
    Actualise();
    for (List* list : {&list_, &singleList_})
        list->SetSelected(list->FindItemByText(entry->name));
}

std::optional<std::int64_t> YStringListBoxWithTree::GetChosenValue() const
{
    const auto lock = LockForReading();
    List& list = GetShownList();
    if (!list.IsValidIndex(list.GetCurrent()))
        return std::nullopt;
    // The row's data is an index into entries_, not the value itself: a row holding 4 yields
    // entries_[4].value.
    const std::int64_t index = list.GetItem(list.GetCurrent()).data.AsInt();
    return index >= 0 && index < std::ssize(entries_) ? std::optional(entries_[index].value) : std::nullopt;
}

YStringListBoxWithTree::List& YStringListBoxWithTree::GetShownList() const
{
    return ShowsTree() ? list_ : singleList_;
}

bool YStringListBoxWithTree::ShowsTree() const
{
    return tree_.GetRootItem() != nullptr && tree_.GetRootItem()->GetChildCount() > 0;
}

void YStringListBoxWithTree::ChooseLook()
{
    const bool showsTree = ShowsTree();
    splitter_.SetVisible(showsTree);
    singleList_.SetVisible(!showsTree);
    // The client control must change together with the visibility, so that it is the one that
    // shows.
    SetClientControl(showsTree ? static_cast<YControl*>(&splitter_) : &singleList_);
}

void YStringListBoxWithTree::UpdatePlacement()
{
    const auto lock = LockForWriting();
    // The look and the rows are settled before the base class does its placement.
    ChooseLook();
    Actualise();
    YContainer::UpdatePlacement();
}

void YStringListBoxWithTree::Actualise()
{
    const auto lock = LockForWriting();
    // Refilling would lose the current rows, so only a new group or new strings refill.
    // Until the tree has chosen its current item, the root stands for it.
    const YTreeControlItem* group = tree_.GetCurrent() != nullptr ? tree_.GetCurrent() : tree_.GetRootItem();
    // Comparing the count is enough because entries_ only ever grows: with 3 entries shown, a
    // fourth makes the sizes differ. Code that removes or renames entries would need another sign
    // of change.
    if (group != shownGroup_ || entries_.size() != shownEntries_)
    {
        // FillList reads shownGroup_, so it has to be set before the lists are filled.
        shownGroup_ = group;
        shownEntries_ = entries_.size();
        FillList(list_);
        FillList(singleList_);
    }
    list_.Actualise();
    singleList_.Actualise();
}

void YStringListBoxWithTree::FillList(List& list)
{
    list.Clear();
    for (std::size_t index = 0; index < entries_.size(); ++index)
    {
        // Only strings directly in the group are listed, not those of its sub-groups.
        if (entries_[index].group == shownGroup_)
            list.AddItem(entries_[index].name).data = YVariant::FromInt(static_cast<std::int64_t>(index));
    }
}

void YStringListBoxWithTree::AcceptOnDoubleClick()
{
    for (List* list : {&list_, &singleList_})
    {
        list->onDoubleClick.Connect(this, [this] {
            // Without a chosen value a double click does nothing, so the window does not end with
            // Ok and no choice.
            if (GetChosenValue())
                EndModal(YModalValue::Ok);
        });
    }
}

YStringListBoxWithTreeWindow::YStringListBoxWithTreeWindow(YString windowName, const YString& caption,
                                                           const YString& rootTitle)
    : YStringListBoxWithTree(nullptr, std::move(windowName), rootTitle)
{
    CreateWindow(nullptr, caption);
    SetStandardCaptionButtons(WithFlags(standardCaptionButtons, YStandardButtons::Help, false));
    // The base constructor does not connect this, so a chooser embedded in another control ends
    // nothing on a double click.
    AcceptOnDoubleClick();
    YDialogButtons(*this, true);
}
