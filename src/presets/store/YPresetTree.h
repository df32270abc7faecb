#pragma once

#include "core/text/YString.h"

#include <memory>
#include <vector>

class YXMLItem;

/// One folder of a preset document, as a node of the tree that preset windows show. Presets are no nodes.
/// The document must outlive the tree.
class YPresetTree
{
public:
    /// Builds the nodes of all folders below the element. A folder without a name shows with the empty one.
    explicit YPresetTree(YXMLItem& root) : YPresetTree(root, nullptr) {}

    YPresetTree(const YPresetTree&) = delete;
    YPresetTree& operator=(const YPresetTree&) = delete;

    YXMLItem& GetFolderElement() const noexcept { return element_; }

    /// Identifies the node in a saved window state; empty for the root.
    const YString& GetName() const noexcept { return name_; }

    /// The text of its row: the name, or "Default" for the root.
    YString GetCaption() const;

    YPresetTree* GetParent() const noexcept { return parent_; }
    YPresetTree* GetNext() const noexcept { return Sibling(1); }
    YPresetTree* GetPrevious() const noexcept { return Sibling(-1); }
    const std::vector<std::unique_ptr<YPresetTree>>& GetChildren() const noexcept { return children_; }
    int GetChildCount() const noexcept { return static_cast<int>(children_.size()); }

    /// Null for an invalid index.
    YPresetTree* GetChild(int index) const noexcept;

    /// This node or the first below it, depth first, that shows the element; null if none does.
    YPresetTree* FindFolder(const YXMLItem& element) noexcept;

    /// 0 for the root.
    int GetDepth() const noexcept { return parent_ != nullptr ? parent_->GetDepth() + 1 : 0; }

    bool open = true;

private:
    YPresetTree(YXMLItem& element, YPresetTree* parent);

    YPresetTree& AddNode(YXMLItem& element);
    YPresetTree* Sibling(int distance) const noexcept;

    YXMLItem& element_;
    YPresetTree* parent_;
    YString name_;
    std::vector<std::unique_ptr<YPresetTree>> children_;
};
