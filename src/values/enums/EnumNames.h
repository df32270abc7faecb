#pragma once

#include "values/enums/YEnumNameTable.h"

#include <type_traits>

/// The names of an enumeration whose values run from 0 without gaps. Give them beside the enumeration, at global
/// scope and in value order:
///
///     template <> inline constexpr auto kEnumNames<YShape> = EnumNames("Sine", "Saw");
///
/// Settings store the names, so their letters must never change.
template <typename E>
inline constexpr auto kEnumNames = nullptr;

template <typename... Names>
consteval std::array<const char*, sizeof...(Names)> EnumNames(Names... names)
{
    return {names...};
}

template <typename E>
concept YNamedEnum = std::is_enum_v<E> && requires
{
    kEnumNames<E>.size();
};

template <YNamedEnum E>
inline constexpr int kEnumCount = static_cast<int>(kEnumNames<E>.size());

/// The empty text for a value outside the enumeration.
template <YNamedEnum E>
[[nodiscard]] YString GetEnumName(E value)
{
    const auto index = static_cast<std::size_t>(value);
    return index < kEnumNames<E>.size() ? kEnumNames<E>[index] : "";
}

/// The value with this whole name, ignoring case and accents, for callers that must reject other texts.
template <YNamedEnum E>
[[nodiscard]] std::optional<E> TryParseEnumName(const YString& text)
{
    static const YEnumNameTable kTable(kEnumNames<E>);
    const std::optional<int> index = kTable.Find(text);
    return index ? std::optional(static_cast<E>(*index)) : std::nullopt;
}

/// A text that names no value gives the first one.
template <YNamedEnum E>
[[nodiscard]] E ParseEnumName(const YString& text)
{
    return TryParseEnumName<E>(text).value_or(E{});
}
