#pragma once

#include "core/math/Negligible.h"
#include "data/xml/YXMLItem.h"

#include <optional>
#include <span>
#include <type_traits>

/// An element and a direction, so that one function both stores and loads an object's settings:
///
///     void YBand::Serialize(YXMLArchive archive)
///     {
///         archive.Attribute("frequency", frequency_);
///         archive.Attribute("enabled", enabled_, true);
///         follower_.Serialize(archive.SubItem("Follower"));
///     }
///
/// Values are YString, bool, integers and real numbers, in the forms that YXMLItem gives them.
class YXMLArchive
{
public:
    static YXMLArchive Storing(YXMLItem& item) { return {item, true}; }
    static YXMLArchive Loading(YXMLItem& item) { return {item, false}; }

    bool IsStoring() const { return storing_; }
    bool IsLoading() const { return !storing_; }
    YXMLItem& GetItem() const { return *item_; }

    /// The same direction over another element.
    YXMLArchive For(YXMLItem& item) const { return {item, storing_}; }

    /// The same direction over the sub-item of that name. A missing one is added, also when loading, where it
    /// stands for an element with no attributes.
    YXMLArchive SubItem(const YString& name) const { return For(item_->GetOrAddSubItem(name)); }

    /// SubItem(), except that a missing one is not loaded.
    std::optional<YXMLArchive> OptionalSubItem(const YString& name) const
    {
        return storing_ || item_->FindSubItem(name) != nullptr ? std::optional(SubItem(name)) : std::nullopt;
    }

    /// Always stored. Loading a missing attribute leaves the value as it is.
    template <typename Value>
    void Attribute(const YString& name, Value& value) const
    {
        if (!storing_)
            item_->ReadAttribute(name, value);
        else if constexpr (std::is_floating_point_v<Value>)
            item_->SetAttributeDouble(name, static_cast<double>(value));
        else if constexpr (std::is_unsigned_v<Value>)
            item_->SetAttributeUInt(name, value);
        else if constexpr (std::is_integral_v<Value>)
            item_->SetAttributeInt(name, value);
        else
            item_->SetAttribute(name, value);
    }

    /// The default is stored by removing the attribute, and a missing attribute loads as the default.
    template <typename Value>
    void Attribute(const YString& name, Value& value, const std::type_identity_t<Value>& defaultValue) const
    {
        if (!storing_)
        {
            if (!item_->ReadAttribute(name, value))
                value = defaultValue;
        }
        else if (IsDefault(value, defaultValue))
            item_->RemoveAttribute(name);
        else
            Attribute(name, value);
    }

private:
    YXMLArchive(YXMLItem& item, bool storing) : item_(&item), storing_(storing) {}

    template <typename Value>
    static bool IsDefault(const Value& value, const Value& defaultValue)
    {
        if constexpr (std::is_floating_point_v<Value>)
            return IsNegligible(value - defaultValue);
        else
            return value == defaultValue;
    }

    YXMLItem* item_;
    bool storing_;
};

// Arrays kept as the attributes <prefix><startIndex>, <prefix><startIndex + 1> and so on. Loading prefers the
// older form, a sub-item of that name with the attribute "value".

/// A value is stored only if it differs from the default in being zero or not; a missing one loads as the default.
void SerializeIndexedValues(YXMLArchive archive, std::span<std::int8_t> values, const YString& prefix,
                            std::int32_t startIndex, std::int8_t defaultValue);

/// Every value is stored, with six decimals; a missing one loads as 0.
void SerializeIndexedFloats(YXMLArchive archive, std::span<float> values, const YString& prefix,
                            std::int32_t startIndex);
