#pragma once

#include <concepts>
#include <memory>
#include <utility>

/// A pointer that either owns its object (made from a std::unique_ptr) or borrows it (made from a plain pointer).
template <typename T>
class YOwnedPointer
{
public:
    YOwnedPointer() noexcept = default;
    YOwnedPointer(T* borrowed) noexcept : object_(borrowed) {}

    template <std::derived_from<T> Derived>
    YOwnedPointer(std::unique_ptr<Derived> owned) noexcept : object_(owned.release()), owns_(true)
    {
    }

    YOwnedPointer(YOwnedPointer&& other) noexcept : object_(std::exchange(other.object_, nullptr)), owns_(other.owns_)
    {
    }

    YOwnedPointer& operator=(YOwnedPointer other) noexcept
    {
        std::swap(object_, other.object_);
        std::swap(owns_, other.owns_);
        return *this;
    }

    ~YOwnedPointer() { Reset(); }

    [[nodiscard]] T* Get() const noexcept { return object_; }
    [[nodiscard]] bool IsOwner() const noexcept { return owns_; }
    T* operator->() const noexcept { return object_; }
    T& operator*() const noexcept { return *object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }

    /// Deletes and forgets an owned object. A borrowed one stays in place: assign null to drop it.
    void Reset() noexcept
    {
        if (owns_)
        {
            delete std::exchange(object_, nullptr);
        }
    }

private:
    T* object_ = nullptr;
    bool owns_ = false;
};
