#pragma once

#include "core/containers/YArray.h"

#include <iterator>
#include <memory>

/// A list that owns its objects. They never move in memory, are never null, and may be of classes derived from T.
/// Indexing and iteration give references. An index outside the elements throws "Index out of range.".
/// An object leaves the list before it is destroyed, so its destructor may use the list.
template <typename T>
class YList
{
    using Owner = std::unique_ptr<T>;

    template <typename Element>
    class Iterator
    {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Element*;
        using reference = Element&;

        Iterator() = default;
        explicit Iterator(const Owner* position) noexcept : position_(position) {}

        Element& operator*() const noexcept { return **position_; }
        Element* operator->() const noexcept { return position_->get(); }
        Iterator& operator++() noexcept { return *this = Iterator(position_ + 1); }
        Iterator& operator--() noexcept { return *this = Iterator(position_ - 1); }
        Iterator operator++(int) noexcept { return Iterator(position_++); }
        Iterator operator--(int) noexcept { return Iterator(position_--); }
        bool operator==(const Iterator&) const = default;

    private:
        const Owner* position_ = nullptr;
    };

public:
    YList() = default;
    YList(YList&&) noexcept = default;
    YList& operator=(YList&&) noexcept = default;
    ~YList() { Clear(); }

    [[nodiscard]] int GetCount() const noexcept { return owners_.GetCount(); }
    [[nodiscard]] bool IsEmpty() const noexcept { return owners_.IsEmpty(); }
    [[nodiscard]] bool IsValidIndex(int index) const noexcept { return owners_.IsValidIndex(index); }

    /// Makes room for that many objects, so that adding up to them does not grow the list's own array.
    void Reserve(int count) { owners_.Reserve(count); }

    T& operator[](int index) { return *owners_[index]; }
    const T& operator[](int index) const { return *owners_[index]; }
    T& First() { return *owners_.First(); }
    const T& First() const { return *owners_.First(); }
    T& Last() { return *owners_.Last(); }
    const T& Last() const { return *owners_.Last(); }

    /// Null for an index outside the elements.
    [[nodiscard]] T* TryGet(int index) { return IsValidIndex(index) ? owners_[index].get() : nullptr; }
    [[nodiscard]] const T* TryGet(int index) const { return IsValidIndex(index) ? owners_[index].get() : nullptr; }

    /// The index of this very object, or -1.
    [[nodiscard]] int IndexOf(const T* object) const
    {
        return owners_.IndexOfIf([object](const Owner& owner) { return owner.get() == object; });
    }

    template <typename Predicate>
    [[nodiscard]] int IndexOfIf(Predicate matches) const
    {
        return owners_.IndexOfIf([&](const Owner& owner) { return matches(std::as_const(*owner)); });
    }

    /// Appends an object and returns it.
    template <typename Derived>
    Derived& Add(std::unique_ptr<Derived> object)
    {
        Derived& added = *object;
        owners_.Add(std::move(object));
        return added;
    }

    /// Makes an object, of T or of a derived class, at the end of the list.
    template <typename Derived = T, typename... Arguments>
    Derived& Emplace(Arguments&&... arguments)
    {
        return Add(std::make_unique<Derived>(std::forward<Arguments>(arguments)...));
    }

    /// Moves every object of `source` to the end of this list.
    void AddAll(YList&& source) { owners_.AddAll(std::move(source.owners_)); }

    /// Inserts at `index` clamped to 0..count, and returns the index used.
    int InsertAt(int index, std::unique_ptr<T> object) { return owners_.InsertAt(index, std::move(object)); }

    /// Inserts into a sorted list, before any equal objects, and returns the index used.
    template <typename Less = std::less<>>
    int InsertSorted(std::unique_ptr<T> object, Less less = {})
    {
        return owners_.InsertSorted(std::move(object), ByObject(less));
    }

    /// Removes an object and hands it to the caller.
    [[nodiscard]] std::unique_ptr<T> TakeAt(int index) { return owners_.TakeAt(index); }

    void RemoveAt(int index) { owners_.RemoveAt(index); }

    /// Deletes this very object; false when the list does not hold it.
    bool Remove(const T* object)
    {
        const int index = IndexOf(object);
        if (index >= 0)
        {
            RemoveAt(index);
        }
        return index >= 0;
    }

    /// Returns how many objects went.
    template <typename Predicate>
    int RemoveIf(Predicate matches)
    {
        const auto kept = [&](const Owner& owner) { return !matches(std::as_const(*owner)); };
        const auto firstRemoved = std::stable_partition(owners_.begin(), owners_.end(), kept);
        const std::vector<Owner> removed(std::make_move_iterator(firstRemoved), std::make_move_iterator(owners_.end()));
        owners_.SetCount(static_cast<int>(firstRemoved - owners_.begin()));
        return static_cast<int>(removed.size());
    }

    /// Deletes every object, from first to last.
    void Clear() noexcept
    {
        for (Owner& owner : std::exchange(owners_, {}))
        {
            owner.reset();
        }
    }

    /// Moves one object to another index and shifts those between. Both indices are clamped.
    void Move(int from, int to) { owners_.Move(from, to); }

    /// Equal objects keep their order.
    template <typename Less = std::less<>>
    void Sort(Less less = {})
    {
        owners_.Sort(ByObject(less));
    }

    Iterator<T> begin() noexcept { return Iterator<T>(owners_.data()); }
    Iterator<T> end() noexcept { return Iterator<T>(owners_.data() + owners_.size()); }
    Iterator<const T> begin() const noexcept { return Iterator<const T>(owners_.data()); }
    Iterator<const T> end() const noexcept { return Iterator<const T>(owners_.data() + owners_.size()); }

private:
    template <typename Less>
    static auto ByObject(Less& less)
    {
        return [&less](const Owner& a, const Owner& b) { return less(std::as_const(*a), std::as_const(*b)); };
    }

    YArray<Owner> owners_;
};
