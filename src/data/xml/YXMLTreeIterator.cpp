/*
 * Walks the tree depth first without recursion: each stack frame keeps an item and the index of
 * its next child to visit.
 */
#include "data/xml/YXMLTreeIterator.h"

#include "core/object/YException.h"

void YXMLTreeIterator::Init(YXMLItem& root)
{
    stack_ = {{&root, 0}};
    current_ = &root;
}

YXMLItem* YXMLTreeIterator::Next()
{
    while (!stack_.empty() && stack_.back().nextIndex >= stack_.back().item->GetSubItemCount())
        stack_.pop_back();

    current_ = nullptr;
    if (!stack_.empty())
    {
        current_ = &stack_.back().item->GetSubItem(stack_.back().nextIndex++);
        stack_.push_back({current_, 0});
    }
    return current_;
}

YXMLItem& YXMLTreeIterator::GetItem() const
{
    if (!current_)
        throw YException("XML item iterator has not been initialized.");
    return *current_;
}

void YXMLTreeIterator::RemoveCurrent()
{
    GetItem().Remove();
    current_ = nullptr;
    stack_.pop_back();
    // What followed the removed item has moved down one place, so without this step Next() would
    // skip it.
    if (!stack_.empty())
        --stack_.back().nextIndex;
}
