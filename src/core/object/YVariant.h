#pragma once

#include "core/object/YObject.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <utility>

/// A tagged 64-bit cell: empty, a plain number or pointer, or an object that the cell owns.
/// A plain cell does not remember which type it was given; read it as what was put in.
/// The layout {32-bit kind, 64-bit value} crosses library boundaries in argument blocks.
class YVariant
{
public:
    enum class Kind : std::int32_t
    {
        Empty = 0,
        Plain = 1,
        Owned = 2,
    };

    YVariant() noexcept = default;
    YVariant(YVariant&& other) noexcept : kind_(std::exchange(other.kind_, Kind::Empty)), value_(other.value_) {}
    ~YVariant() { Clear(); }

    YVariant& operator=(YVariant other) noexcept
    {
        std::swap(kind_, other.kind_);
        std::swap(value_, other.value_);
        return *this;
    }

    [[nodiscard]] static YVariant FromInt(std::int64_t value) noexcept { return {Kind::Plain, value}; }
    [[nodiscard]] static YVariant FromDouble(double value) noexcept
    {
        return FromInt(std::bit_cast<std::int64_t>(value));
    }

    [[nodiscard]] static YVariant FromPointer(const void* pointer) noexcept
    {
        return FromInt(reinterpret_cast<std::intptr_t>(pointer));
    }

    [[nodiscard]] static YVariant FromOwned(std::unique_ptr<YObject> object) noexcept
    {
        return {Kind::Owned, reinterpret_cast<std::intptr_t>(object.release())};
    }

    [[nodiscard]] Kind GetKind() const noexcept { return kind_; }
    [[nodiscard]] bool IsEmpty() const noexcept { return kind_ == Kind::Empty; }

    /// An empty cell reads as 0 or null.
    [[nodiscard]] std::int64_t AsInt() const noexcept { return IsEmpty() ? 0 : value_; }
    [[nodiscard]] double AsDouble() const noexcept { return std::bit_cast<double>(AsInt()); }
    template <typename T>
    [[nodiscard]] T* AsPointer() const noexcept
    {
        return reinterpret_cast<T*>(AsInt());
    }

    /// The owned object when it is a T, else null.
    template <typename T = YObject>
    [[nodiscard]] T* GetOwned() const noexcept
    {
        return kind_ == Kind::Owned ? dynamic_cast<T*>(AsPointer<YObject>()) : nullptr;
    }

    /// A copy that owns nothing: an owned object becomes a plain YObject pointer.
    [[nodiscard]] YVariant Borrow() const noexcept { return IsEmpty() ? YVariant() : FromInt(value_); }

    /// Empties the cell and deletes an owned object.
    void Clear() noexcept
    {
        if (std::exchange(kind_, Kind::Empty) == Kind::Owned)
        {
            delete reinterpret_cast<YObject*>(value_);
        }
    }

private:
    YVariant(Kind kind, std::int64_t value) noexcept : kind_(kind), value_(value) {}

    Kind kind_ = Kind::Empty;
    std::int64_t value_ = 0;
};
