#pragma once

#include "data/xml/YXMLItem.h"

/// Visits every item below a root in document order. The current item may be changed freely, and removed with
/// RemoveCurrent().
///
///     for (YXMLTreeIterator walk(root); YXMLItem* item = walk.Next();)
class YXMLTreeIterator
{
public:
    YXMLTreeIterator() = default;
    explicit YXMLTreeIterator(YXMLItem& root) { Init(root); }

    /// Makes the root current. Next() never returns it.
    void Init(YXMLItem& root);

    /// The next item, or null at the end.
    YXMLItem* Next();

    /// Throws if there is no current item.
    YXMLItem& GetItem() const;

    /// Destroys the item that Next() returned, with all below it. The walk goes on with what followed it.
    void RemoveCurrent();

private:
    struct Frame
    {
        YXMLItem* item;
        std::int32_t nextIndex;
    };

    std::vector<Frame> stack_; ///< from the root down to the current item
    YXMLItem* current_ = nullptr;
};
