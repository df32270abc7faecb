#pragma once

#include "core/text/YString.h"

#include <iterator>
#include <optional>

/// The sub-items of a YXMLItem, all or those of one name, for a range-based `for`.
/// The loop may add and remove sub-items, except the one that it stands on.
template <typename Item>
class YXMLItemRange
{
public:
    class Iterator
    {
    public:
        using value_type = std::remove_const_t<Item>;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(Item* first, const YString* name) : item_(first), name_(name) { SkipOtherNames(); }

        Item& operator*() const { return *item_; }
        Item* operator->() const { return item_; }
        bool operator==(const Iterator& other) const { return item_ == other.item_; }

        Iterator& operator++()
        {
            item_ = item_->GetNextSibling();
            SkipOtherNames();
            return *this;
        }

        Iterator operator++(int)
        {
            const Iterator before = *this;
            ++*this;
            return before;
        }

    private:
        void SkipOtherNames()
        {
            while (item_ && name_ && !item_->IsNamed(*name_))
                item_ = item_->GetNextSibling();
        }

        Item* item_ = nullptr;
        const YString* name_ = nullptr;
    };

    YXMLItemRange(Item* first, std::optional<YString> name) : first_(first), name_(std::move(name)) {}

    Iterator begin() const { return Iterator(first_, name_ ? &*name_ : nullptr); }
    Iterator end() const { return {}; }

private:
    Item* first_;
    std::optional<YString> name_;
};
