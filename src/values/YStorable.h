#pragma once

#include "core/object/YObject.h"
#include "core/object/YVariant.h"
#include "core/text/YString.h"

class YXMLItem;

/// An object that converts itself to and from text and keeps itself as one attribute of an XML item.
class YStorable : public YObject
{
public:
    /// The name of the attribute; "value" at first.
    [[nodiscard]] const YString& GetName() const noexcept { return name_; }
    void SetName(YString name) noexcept { name_ = std::move(name); }

    /// Whatever the object's user attaches to it. An owned object is deleted with the storable.
    [[nodiscard]] YVariant& GetCell() noexcept { return cell_; }
    [[nodiscard]] const YVariant& GetCell() const noexcept { return cell_; }

    [[nodiscard]] virtual YString ToString() const { return {}; }
    virtual void FromString(const YString& /*text*/) {}

    /// True when that changed the object.
    virtual bool SetToDefault() { return false; }

    /// Sets the attribute to ToString(). True when something was stored.
    virtual bool Store(YXMLItem& item) const;

    /// Takes the attribute through FromString(), or restores the default when the item has none.
    virtual void Load(const YXMLItem& item);

private:
    YString name_ = "value";
    YVariant cell_;
};
