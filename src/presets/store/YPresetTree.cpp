/*
 * Builds a tree of nodes over the folder elements of a preset document and answers questions about
 * a node's place in it. The constructor and AddNode() call each other, one level of folders at a
 * time, so the whole tree stands once the root's constructor returns. A parent owns its children,
 * while each node only refers to its element.
 */
#include "presets/store/YPresetTree.h"

#include "core/text/Translation.h"
#include "presets/store/PresetItems.h"

#include <algorithm>

namespace
{
auto FindNode(const std::vector<std::unique_ptr<YPresetTree>>& nodes, const YPresetTree* node)
{
    return std::ranges::find(nodes, node, &std::unique_ptr<YPresetTree>::get);
}
} // namespace

YPresetTree::YPresetTree(YXMLItem& element, YPresetTree* parent) : element_(element), parent_(parent)
{
    // The root keeps an empty name even if its element carries the attribute.
    if (parent != nullptr)
        name_ = element.GetAttribute(kFolderNameAttribute);
    for (YXMLItem& folder : element.SubItems(kFolderElement))
        AddNode(folder);
}

YString YPresetTree::GetCaption() const
{
    return parent_ != nullptr ? name_ : TranslateText("Default");
}

YPresetTree* YPresetTree::GetChild(int index) const noexcept
{
    return index >= 0 && index < GetChildCount() ? children_[static_cast<std::size_t>(index)].get() : nullptr;
}

YPresetTree* YPresetTree::FindFolder(const YXMLItem& element) noexcept
{
    if (&element_ == &element)
        return this;
    for (const auto& child : children_)
    {
        if (YPresetTree* const found = child->FindFolder(element))
            return found;
    }
    return nullptr;
}

YPresetTree& YPresetTree::AddNode(YXMLItem& element)
{
    // The constructor is private, which std::make_unique could not call, hence the plain new.
    return *children_.emplace_back(std::unique_ptr<YPresetTree>(new YPresetTree(element, this)));
}

YPresetTree* YPresetTree::Sibling(int distance) const noexcept
{
    if (parent_ == nullptr)
        return nullptr;
    const auto& siblings = parent_->children_;
    // Of three siblings the last has index 2; a distance of 1 gives 3, which is out of range and
    // yields null.
    const auto index = FindNode(siblings, this) - siblings.begin() + distance;
    return index >= 0 && index < std::ssize(siblings) ? siblings[index].get() : nullptr;
}
