/*
 * Walks a parent's sub-items by index, stopping at those of the wanted name; without a parent,
 * Next() returns null.
 */
#include "data/xml/YXMLItemIterator.h"

#include "core/object/YException.h"

void YXMLItemIterator::Init(YXMLItem& parent, YString name)
{
    parent_ = &parent;
    current_ = nullptr;
    name_ = std::move(name);
    nextIndex_ = 0;
}

YXMLItem* YXMLItemIterator::Next()
{
    current_ = nullptr;
    while (!current_ && parent_ && nextIndex_ < parent_->GetSubItemCount())
    {
        // The index moves on before the name is tested, so the next call resumes behind this item.
        YXMLItem& item = parent_->GetSubItem(nextIndex_++);
        if (item.IsNamed(name_))
            current_ = &item;
    }
    return current_;
}

YXMLItem& YXMLItemIterator::GetItem() const
{
    if (!current_)
        throw YException("XML item iterator has not been initialized.");
    return *current_;
}
