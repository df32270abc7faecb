#pragma once

#include "values/YValueBinding.h"
#include "values/choices/YValueChoice.h"
#include "values/enums/EnumNames.h"

/// A value of an enumeration that has kEnumNames. A text that names no value selects the first one.
template <YNamedEnum E>
class YValueEnum : public YValueChoice
{
public:
    /// Clamps the variable and takes it as the default.
    explicit YValueEnum(YValueBinding<E> binding = {}) : binding_(binding) { AdoptVariable(); }

    [[nodiscard]] E GetValue() const noexcept { return binding_.Get(); }
    bool SetValue(E value) noexcept { return binding_.Set(value); }
    [[nodiscard]] YValueBinding<E>& GetBinding() noexcept { return binding_; }

    /// These two, and so storing and loading, go through the text function when there is one.
    [[nodiscard]] YString ToString() const override { return GetText(); }
    void FromString(const YString& text) override { SetText(text); }

    /// Reads "id", "default" and "value", all optional.
    void LoadDefinition(const YXMLItem& item) override
    {
        YValue::LoadDefinition(item);
        LoadDefaultAndValue(item);
    }

    bool ParseText(const YString& text) override { return SetValue(ParseEnumName<E>(text)); }
    [[nodiscard]] int GetCount() const final { return kEnumCount<E>; }
    [[nodiscard]] int GetIndex() const final { return static_cast<int>(GetValue()); }
    bool SetIndex(int index) override { return SetValue(static_cast<E>(index)); }
    [[nodiscard]] YString GetIndexText(int index) const override { return GetEnumName(static_cast<E>(index)); }

private:
    YValueBinding<E> binding_;
};
