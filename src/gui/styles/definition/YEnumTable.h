#pragma once

#include "values/enums/EnumNames.h"

/// All the values of a named enumeration, in order.
template <YNamedEnum E>
constexpr auto EnumValues()
{
    std::array<E, kEnumCount<E>> values{};
    for (std::size_t index = 0; index < values.size(); ++index)
        values[index] = static_cast<E>(index);
    return values;
}

/// One T for each value of an enumeration.
template <YNamedEnum E, typename T>
class YEnumTable
{
public:
    T& operator[](E key) { return items_.at(static_cast<std::size_t>(key)); }

    /// A key outside the enumeration gives a default T.
    const T& operator[](E key) const
    {
        static const T kNothing{};
        const auto index = static_cast<std::size_t>(key);
        return index < items_.size() ? items_[index] : kNothing;
    }

private:
    std::array<T, kEnumCount<E>> items_{};
};
