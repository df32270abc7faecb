#pragma once

#include "core/containers/YArray.h"
#include "core/text/YString.h"

/// An array of {key, value} entries kept in ascending key order. Keys may repeat.
/// `Order` compares two keys three ways. Pointers to values last until the array next changes.
template <typename Key, typename Value = std::int64_t, typename Order = std::compare_three_way>
class YKeyedArray
{
public:
    struct Entry
    {
        Key key;
        Value value;
    };

    [[nodiscard]] int GetCount() const noexcept { return entries_.GetCount(); }
    [[nodiscard]] bool IsEmpty() const noexcept { return entries_.IsEmpty(); }

    /// Changing an entry's key must not change its place in the order.
    Entry& operator[](int index) { return entries_[index]; }
    const Entry& operator[](int index) const { return entries_[index]; }

    /// Inserts before any entries with an equal key, and returns the index used.
    int InsertSorted(Key key, Value value)
    {
        const auto less = [](const Entry& a, const Entry& b) { return std::is_lt(Order()(a.key, b.key) <=> 0); };
        return entries_.InsertSorted({std::move(key), std::move(value)}, less);
    }

    /// Replaces the key's value, or inserts an entry when it has none.
    Value& Set(const Key& key, Value value)
    {
        if (Value* existing = Find(key))
        {
            return *existing = std::move(value);
        }
        return entries_[InsertSorted(key, std::move(value))].value;
    }

    /// The index of an entry with this key, by binary search, or -1.
    [[nodiscard]] int IndexOf(const Key& key) const
    {
        int first = 0;
        int last = GetCount() - 1;
        while (first <= last)
        {
            const int middle = first + (last - first) / 2;
            const auto order = Order()(entries_[middle].key, key) <=> 0;
            if (std::is_eq(order))
            {
                return middle;
            }
            if (std::is_gt(order))
            {
                last = middle - 1;
            }
            else
            {
                first = middle + 1;
            }
        }
        return -1;
    }

    /// The key's value, or null.
    [[nodiscard]] Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    [[nodiscard]] const Value* Find(const Key& key) const
    {
        const int index = IndexOf(key);
        return index >= 0 ? &entries_[index].value : nullptr;
    }

    /// Removes one entry with this key; false when there is none.
    bool Remove(const Key& key)
    {
        const int index = IndexOf(key);
        if (index >= 0)
        {
            RemoveAt(index);
        }
        return index >= 0;
    }

    void RemoveAt(int index) { entries_.RemoveAt(index); }
    void Clear() noexcept { entries_.Clear(); }

    auto begin() noexcept { return entries_.begin(); }
    auto end() noexcept { return entries_.end(); }
    auto begin() const noexcept { return entries_.begin(); }
    auto end() const noexcept { return entries_.end(); }

private:
    YArray<Entry> entries_;
};

/// Values by name, sorted and found ignoring case and accents.
template <typename Value = std::int64_t>
using YStringTable = YKeyedArray<YString, Value, YCompareNoCase>;

using YStringPairArray = YStringTable<YString>;
