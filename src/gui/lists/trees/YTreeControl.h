#pragma once

#include "gui/lists/trees/YTreeControlT.h"

/// The tree control of XML descriptions: the first sub-element "item" describes the root, and its own "item"
/// sub-elements its children.
class YTreeControl : public YTreeControlT<YTreeControlItem>
{
public:
    using YTreeControlT::YTreeControlT;

    /// Installs a new empty root, laid out as a label, and returns it. Call Actualise() after filling it.
    YTreeControlItem& ResetRoot();

    /// The path of the current item; empty without one.
    YString GetCurrentPath() const { return GetItemPath(nullptr); }

    /// The path of the item, or of the current one for null; empty without an item.
    YString GetItemPath(const YTreeControlItem* item) const;
    YString GetItemRelativePath(const YTreeControlItem* item) const;

    /// The first item, depth first, whose `data` holds the value.
    YTreeControlItem* FindByData(std::int64_t value) const;

    /// Also reads "showroot", "itemchecks", "itemheight" and "minvisiblerows", and the items' content
    /// attributes, "check", "hascheckbox", "enabled", "open" and "selected".
    void LoadAttributes(const YXMLItem& element) override;
};
