/*
 * Converts between a record's own value and the 0..1 positions and texts that hosts use, with one
 * class template for each way of storing a value. ParameterMainBase::SetPosition() calls
 * StorePosition() here with the lock held, and the getters read straight from the record, so the
 * adapters keep no copy of the value. CreateParameterOfKind() picks the template by the record's
 * kind.
 */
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
    // Takes lvalue references, so the record and the effect reach the constructor of Base as the
    // original objects.
    template <typename... Arguments>
    explicit ParameterFloatT(Arguments&... arguments) : Base(arguments...)
    {
    }

    double GetValue01(int) const override { return To01(Real().value); }
    double GetDefaultValue01(int) const override { return To01(Real().defaultValue); }
    YString GetValueName(int) const override { return Format(Real().value); }
    bool IsInterpolated(int) const override { return this->GetDescription().flags.interpolated; }
    YNumberView GetValueSource(int) const override { return YNumberView(Real().value); }

    double ParseValueName(int, const YString& text) const override
    {
        return To01(ParseParameterNumber(this->GetDescription(), Real().value, text));
    }

    void SetInterpolating(int, bool on) override
    {
        // Copied before the flag is set, so that interpolation starts from the current value and
        // not from one left by an earlier run. While the flag is on, StorePosition() writes to
        // interpolatedValue, and GetValue01() goes on reporting `value`.
        Real().interpolatedValue = Real().value;
        this->GetDescription().interpolating = on;
    }

private:
    // Base is a template argument, so its members are found only through `this->`.
    YParameterDescription::Real& Real() const { return this->GetDescription().real; }
    double To01(double value) const { return ClampTo01(Real().ToPosition(value)); }

    double From(const YPosition& position) const
    {
        const YParameterDescription::Real& real = Real();
        return position.ToValue([&real](double value01) { return real.FromPosition(value01); }, real.defaultValue);
    }

    void StorePosition(const YPosition& position) override
    {
        (this->GetDescription().interpolating ? Real().interpolatedValue : Real().value) = From(position);
    }

    YString GetValueNameAt(int, const YPosition& position) const override { return Format(From(position)); }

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
    // Subtracts as doubles, because a range such as -2000000000 to 2000000000 is wider than a
    // 32-bit int can hold.
    double GetRange() const { return static_cast<double>(Integer().maximum) - Integer().minimum; }

    int From(const YPosition& position) const
    {
        // With a range of -2 to 3, position 0.5 gives -2 + 5 * 0.5 = 0.5, which rounds up to 1;
        // To01(1) then reports 0.6. A position may thus read back changed, and the two end values
        // get half the share of the others.
        const auto rounded = [this](double value01) {
            return RoundHalfUpToInt(Integer().minimum + GetRange() * value01);
        };
        return position.ToValue(rounded, Integer().defaultValue);
    }

    double To01(double value) const
    {
        // A range of a single value would divide by zero, hence the fixed 0.
        return GetRange() > 0.0 ? ClampTo01((value - Integer().minimum) / GetRange()) : 0.0;
    }

    void StorePosition(const YPosition& position) override
    {
        (this->GetDescription().interpolating ? Integer().interpolatedValue : Integer().value) = From(position);
    }

    YString GetValueNameAt(int, const YPosition& position) const override { return Format(From(position)); }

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

    double ParseValueName(int, const YString& text) const override { return To01(List().Find(text)); }

private:
    YParameterDescription::List& List() const { return this->GetDescription().list; }
    // An empty list yields 0 and not -1, because std::clamp() in From() needs an upper bound that
    // is not below the lower one.
    int GetLast() const { return std::max(List().GetCount() - 1, 0); }
    // Four items stand at 0, 1/3, 2/3 and 1. An index outside the list is clamped to the nearer
    // end.
    double To01(int item) const { return GetLast() > 0 ? ClampTo01(static_cast<double>(item) / GetLast()) : 0.0; }
    void StorePosition(const YPosition& position) override { List().index = From(position); }
    YString GetValueNameAt(int, const YPosition& position) const override { return Format(From(position)); }

    int From(const YPosition& position) const
    {
        const auto item = [this](double value01) {
            // With four items, 0.3 gives 1.2 and so item 1, while 1.0 gives 4 and needs the clamp
            // to reach item 3. The position that To01() reports leads back to the same item: 1/3
            // gives 1.33, again item 1.
            return std::clamp(TruncateToInt(List().GetCount() * value01), 0, GetLast());
        };
        return position.ToValue(item, List().defaultIndex);
    }

    YString Format(int item) const
    {
        // The index is checked because an empty list still has index 0 from From(), which has no
        // name; the text is then empty.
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
    YString GetValueName(int) const override { return Format(this->GetDescription().IsOn()); }
    double GetDefaultValue01(int) const override { return IsOnByDefault() ? 1.0 : 0.0; }

    double ParseValueName(int index, const YString& text) const override
    {
        // "On" is recognised in upper or lower case and with blanks around it; any other text is
        // left to the parser of the base class.
        return text.Trimmed().EqualsNoCase("On") ? 1.0 : Base::ParseValueName(index, text);
    }

private:
    // The threshold itself counts as on: 0.5 switches on, 0.49 off.
    static constexpr double kThreshold = 0.5;

    static YString Format(bool on) { return on ? "On" : "Off"; }

    bool IsGroup() const { return this->GetDescription().kind == YParameterKind::Group; }

    bool IsOnByDefault() const
    {
        // A group and a plain switch keep their defaults in different members, so the kind decides
        // which one is read.
        const YParameterDescription& record = this->GetDescription();
        return IsGroup() ? record.group.defaultValue : record.toggle.defaultValue;
    }

    bool From(const YPosition& position) const
    {
        return position.ToValue([](double value01) { return value01 >= kThreshold; }, IsOnByDefault());
    }

    void StorePosition(const YPosition& position) override
    {
        // A group's switch lives outside the record, behind `enabled`. It is dereferenced without
        // a check because CreateParameterOfKind() makes no adapter for a group where that pointer
        // is null.
        YParameterDescription& record = this->GetDescription();
        (IsGroup() ? *record.group.enabled : record.toggle.value) = From(position);
    }

    YString GetValueNameAt(int, const YPosition& position) const override { return Format(From(position)); }
};

/// `arguments` are what the constructor of `Base` takes after the record.
template <typename Base, typename... Arguments>
std::unique_ptr<Base> CreateParameterOfKind(YParameterDescription& description, Arguments&... arguments)
{
    // The record goes first and `arguments` follow in order, so they must match the constructor of
    // Base: effect, index and panel for ParameterBase, nothing for ParameterBaseCustom.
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
    // Reached by kinds without a value to map and by groups without a switch.
    // ParameterBase::Create() filters out some of these beforehand and returns null for them;
    // ParameterBaseCustom::Create() does not, so there they throw.
    ThrowError("Invalid plugin parameter type.");
}
