#pragma once

#include "core/math/Rounding.h"
#include "core/object/YException.h"
#include "core/text/YStringFormatter.h"
#include "plugin/core/automation/ParameterMainBase.h"
#include "plugin/core/parameters/ParameterText.h"
#include "plugin/core/parameters/YParameterDescription.h"

#include <algorithm>
#include <memory>

// How each kind of record maps to 0..1 and to text. `Base` is ParameterBase or ParameterBaseCustom, whose Create()
// is the way to get one of these. A record whose range is a single value stands at 0.

template <typename Base>
class ParameterFloatT final : public Base
{
public:
    template <typename... Arguments>
    explicit ParameterFloatT(Arguments&... arguments) : Base(arguments...)
    {
    }

    double GetValue01(int) const override { return To01(Real().value); }
    double GetDefaultValue01(int) const override { return To01(Real().defaultValue); }
    YString GetValueName(int) const override { return Format(Real().value); }
    YString GetValueNameFrom01(int, double value01) const override { return Format(FromPosition(value01)); }
    bool IsInterpolated(int) const override { return this->GetDescription().flags.interpolated; }
    YNumberView GetValueSource(int) const override { return YNumberView(Real().value); }

    double ParseValueName(int, const YString& text) const override
    {
        return To01(ParseParameterNumber(this->GetDescription(), Real().value, text));
    }

    void SetInterpolating(int, bool on) override
    {
        Real().interpolatedValue = Real().value;
        this->GetDescription().interpolating = on;
    }

private:
    YParameterDescription::Real& Real() const { return this->GetDescription().real; }
    double To01(double value) const { return ClampTo01(Real().ToPosition(value)); }

    /// The default's own position gives the default itself (IsDefaultPosition()), which the way through a curve can
    /// miss by a rounding.
    double FromPosition(double value01) const
    {
        return IsDefaultPosition(value01, To01(Real().defaultValue)) ? Real().defaultValue
                                                                     : Real().FromPosition(value01);
    }

    void StoreValue01(double value01) override
    {
        (this->GetDescription().interpolating ? Real().interpolatedValue : Real().value) = FromPosition(value01);
    }

    YString Format(double value) const { return FormatParameterNumber(this->GetDescription(), value); }
};

template <typename Base>
class ParameterIntT final : public Base
{
public:
    template <typename... Arguments>
    explicit ParameterIntT(Arguments&... arguments) : Base(arguments...)
    {
    }

    YParameterType GetParameterType(int) const override { return YParameterType::Integer; }
    double GetValue01(int) const override { return To01(Integer().value); }
    double GetDefaultValue01(int) const override { return To01(Integer().defaultValue); }
    YString GetValueName(int) const override { return Format(Integer().value); }
    YString GetValueNameFrom01(int, double value01) const override { return Format(From01(value01)); }
    bool IsInterpolated(int) const override { return this->GetDescription().flags.interpolated; }
    YNumberView GetValueSource(int) const override { return YNumberView(Integer().value); }

    double ParseValueName(int, const YString& text) const override
    {
        return To01(ParseParameterNumber(this->GetDescription(), Integer().value, text));
    }

    void SetInterpolating(int, bool on) override
    {
        Integer().interpolatedValue = Integer().value;
        this->GetDescription().interpolating = on;
    }

private:
    YParameterDescription::Integer& Integer() const { return this->GetDescription().integer; }
    double GetRange() const { return static_cast<double>(Integer().maximum) - Integer().minimum; }
    int From01(double value01) const { return RoundHalfUpToInt(Integer().minimum + GetRange() * value01); }

    double To01(double value) const
    {
        return GetRange() > 0.0 ? ClampTo01((value - Integer().minimum) / GetRange()) : 0.0;
    }

    void StoreValue01(double value01) override
    {
        (this->GetDescription().interpolating ? Integer().interpolatedValue : Integer().value) = From01(value01);
    }

    YString Format(int value) const { return FormatParameterNumber(this->GetDescription(), value); }
};

/// Each item takes an equal share of 0..1, while the items themselves stand at equal distances from 0 to 1. A list has
/// no text function: its items are its texts.
template <typename Base>
class ParameterEnumT final : public Base
{
public:
    template <typename... Arguments>
    explicit ParameterEnumT(Arguments&... arguments) : Base(arguments...)
    {
    }

    YParameterType GetParameterType(int) const override { return YParameterType::Enumeration; }
    double GetValue01(int) const override { return To01(List().index); }
    double GetDefaultValue01(int) const override { return To01(List().defaultIndex); }
    YString GetValueName(int) const override { return Format(List().index); }
    YString GetValueNameFrom01(int, double value01) const override { return Format(From01(value01)); }

    double ParseValueName(int, const YString& text) const override { return To01(List().Find(text)); }

private:
    YParameterDescription::List& List() const { return this->GetDescription().list; }
    int GetLast() const { return std::max(List().GetCount() - 1, 0); }
    double To01(int item) const { return GetLast() > 0 ? ClampTo01(static_cast<double>(item) / GetLast()) : 0.0; }
    int From01(double value01) const { return std::clamp(TruncateToInt(List().GetCount() * value01), 0, GetLast()); }
    void StoreValue01(double value01) override { List().index = From01(value01); }

    YString Format(int item) const
    {
        return item >= 0 && item < List().GetCount() ? YString(List().names[item]) : YString();
    }
};

/// A switch, or the switch of a group.
template <typename Base>
class ParameterBoolT final : public Base
{
public:
    template <typename... Arguments>
    explicit ParameterBoolT(Arguments&... arguments) : Base(arguments...)
    {
    }

    YParameterType GetParameterType(int) const override { return YParameterType::Switch; }
    double GetValue01(int) const override { return this->GetDescription().IsOn() ? 1.0 : 0.0; }
    YString GetValueName(int index) const override { return GetValueNameFrom01(index, GetValue01(index)); }
    YString GetValueNameFrom01(int, double value01) const override { return value01 >= kThreshold ? "On" : "Off"; }

    double GetDefaultValue01(int) const override
    {
        const YParameterDescription& record = this->GetDescription();
        return (IsGroup() ? record.group.defaultValue : record.toggle.defaultValue) ? 1.0 : 0.0;
    }

    double ParseValueName(int index, const YString& text) const override
    {
        return text.Trimmed().EqualsNoCase("On") ? 1.0 : Base::ParseValueName(index, text);
    }

private:
    static constexpr double kThreshold = 0.5;

    bool IsGroup() const { return this->GetDescription().kind == YParameterKind::Group; }

    void StoreValue01(double value01) override
    {
        YParameterDescription& record = this->GetDescription();
        (IsGroup() ? *record.group.enabled : record.toggle.value) = value01 >= kThreshold;
    }
};

/// `arguments` are what the constructor of `Base` takes after the record.
template <typename Base, typename... Arguments>
std::unique_ptr<Base> CreateParameterOfKind(YParameterDescription& description, Arguments&... arguments)
{
    if (description.kind == YParameterKind::Real)
        return std::make_unique<ParameterFloatT<Base>>(description, arguments...);
    if (description.kind == YParameterKind::Integer)
        return std::make_unique<ParameterIntT<Base>>(description, arguments...);
    if (description.kind == YParameterKind::List)
        return std::make_unique<ParameterEnumT<Base>>(description, arguments...);
    if (description.kind == YParameterKind::Switch ||
        (description.kind == YParameterKind::Group && description.group.enabled != nullptr))
    {
        return std::make_unique<ParameterBoolT<Base>>(description, arguments...);
    }
    ThrowError("Invalid plugin parameter type.");
}
