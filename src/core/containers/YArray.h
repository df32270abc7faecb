#pragma once

#include "core/containers/IndexCheck.h"

#include <algorithm>
#include <concepts>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

/// A growable array of values with `int` indices. An index outside the elements throws "Index out of range.".
/// It is a contiguous range, so it converts to std::span and works with the standard algorithms.
template <typename T>
class YArray
{
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    YArray() = default;
    YArray(std::initializer_list<T> elements) : elements_(elements) {}

    [[nodiscard]] int GetCount() const noexcept { return static_cast<int>(elements_.size()); }
    [[nodiscard]] bool IsEmpty() const noexcept { return elements_.empty(); }
    [[nodiscard]] bool IsValidIndex(int index) const noexcept { return index >= 0 && index < GetCount(); }

    decltype(auto) operator[](int index) { return elements_[Checked(index)]; }
    decltype(auto) operator[](int index) const { return elements_[Checked(index)]; }
    decltype(auto) First() { return (*this)[0]; }
    decltype(auto) First() const { return (*this)[0]; }
    decltype(auto) Last() { return (*this)[GetCount() - 1]; }
    decltype(auto) Last() const { return (*this)[GetCount() - 1]; }

    /// The index of the first element that equals `value`, or -1.
    [[nodiscard]] int IndexOf(const T& value) const
    {
        return IndexOfIf([&](const T& element) { return element == value; });
    }

    template <typename Predicate>
    [[nodiscard]] int IndexOfIf(Predicate matches) const
    {
        const auto found = std::find_if(begin(), end(), matches);
        return found != end() ? static_cast<int>(found - begin()) : -1;
    }

    [[nodiscard]] bool Contains(const T& value) const { return IndexOf(value) >= 0; }

    /// Appends and returns the new element.
    decltype(auto) Add(T element) { return elements_.emplace_back(std::move(element)); }

    template <typename... Arguments>
    T& Emplace(Arguments&&... arguments)
    {
        return elements_.emplace_back(std::forward<Arguments>(arguments)...);
    }

    /// Moves every element of `source` to the end of this array and leaves `source` empty.
    void AddAll(YArray&& source)
    {
        std::vector<T> taken = std::exchange(source.elements_, {});
        if (IsEmpty())
        {
            elements_ = std::move(taken);
            return;
        }
        elements_.insert(end(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
    }

    /// Inserts at `index` clamped to 0..count, and returns the index used.
    int InsertAt(int index, T element)
    {
        index = std::clamp(index, 0, GetCount());
        elements_.insert(begin() + index, std::move(element));
        return index;
    }

    /// Inserts into a sorted array, before any equal elements, and returns the index used.
    template <typename Less = std::less<>>
    int InsertSorted(T element, Less less = {})
    {
        const auto index = static_cast<int>(std::lower_bound(begin(), end(), element, less) - begin());
        return InsertAt(index, std::move(element));
    }

    /// Removes an element and returns it.
    [[nodiscard]] T TakeAt(int index)
    {
        T element = std::move((*this)[index]);
        elements_.erase(begin() + index);
        return element;
    }

    /// The element is destroyed once the array is whole again, so its destructor may use the array.
    void RemoveAt(int index) { static_cast<void>(TakeAt(index)); }
    void RemoveLast() { RemoveAt(GetCount() - 1); }

    /// Removes the first element that equals `value`; false when there is none.
    bool Remove(const T& value)
    {
        const int index = IndexOf(value);
        if (index >= 0)
        {
            RemoveAt(index);
        }
        return index >= 0;
    }

    /// Returns how many elements went.
    template <typename Predicate>
    int RemoveIf(Predicate matches)
    {
        return static_cast<int>(std::erase_if(elements_, matches));
    }

    /// Keeps the storage, so that refilling does not allocate.
    void Clear() noexcept { elements_.clear(); }

    /// New elements are value-initialised, or copies of `filler`. A negative count is taken as 0.
    void SetCount(int count) { elements_.resize(ToSize(count)); }
    void SetCount(int count, const T& filler) { elements_.resize(ToSize(count), filler); }
    void Reserve(int count) { elements_.reserve(ToSize(count)); }

    /// Moves one element to another index and shifts those between. Both indices are clamped.
    void Move(int from, int to)
    {
        if (IsEmpty())
        {
            return;
        }
        const auto source = begin() + std::clamp(from, 0, GetCount() - 1);
        const auto target = begin() + std::clamp(to, 0, GetCount() - 1);
        if (source < target)
        {
            std::rotate(source, source + 1, target + 1);
        }
        else
        {
            std::rotate(target, source, source + 1);
        }
    }

    /// Equal elements keep their order.
    template <typename Less = std::less<>>
    void Sort(Less less = {})
    {
        std::stable_sort(begin(), end(), less);
    }

    /// Sorts the short range `first` to `last`, inclusive. Values closer than 1e-50 count as equal.
    void SelectionSort(int first, int last) requires std::same_as<T, double>
    {
        constexpr double kTolerance = 1e-50;
        for (int back = last; back > first; --back)
        {
            int greatest = first;
            for (int index = first + 1; index <= back; ++index)
            {
                if ((*this)[index] - (*this)[greatest] > kTolerance)
                {
                    greatest = index;
                }
            }
            std::swap((*this)[greatest], (*this)[back]);
        }
    }

    bool operator==(const YArray& other) const { return elements_ == other.elements_; }

    iterator begin() noexcept { return elements_.begin(); }
    iterator end() noexcept { return elements_.end(); }
    const_iterator begin() const noexcept { return elements_.begin(); }
    const_iterator end() const noexcept { return elements_.end(); }
    T* data() noexcept { return elements_.data(); }
    const T* data() const noexcept { return elements_.data(); }
    std::size_t size() const noexcept { return elements_.size(); }

private:
    static std::size_t ToSize(int count) noexcept { return static_cast<std::size_t>(std::max(count, 0)); }

    std::size_t Checked(int index) const
    {
        CheckIndex(index, GetCount());
        return static_cast<std::size_t>(index);
    }

    std::vector<T> elements_;
};
