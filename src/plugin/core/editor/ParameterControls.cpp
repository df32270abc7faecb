/*
 * Turns a parameter record into a control bound to the caller's shown value. The record's kind
 * picks a builder, which wraps the matching field in a value object and hands that to the new
 * control, or binds the field directly for a switch. Real and integer numbers share one path for
 * default, format and text; real ones then gain step sizes and a curve. The bindings point into
 * the shown value and the text function refers to the record, so neither may move while the
 * control lives. Get() and Set() carry the same fields to and from a plain double.
 */
#include "plugin/core/editor/ParameterControls.h"

#include "core/math/Rounding.h"
#include "core/text/Translation.h"
#include "core/text/YStringFormatter.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/controls/values/YKnob.h"
#include "gui/controls/values/YSelector.h"
#include "gui/controls/values/YSwitcher.h"
#include "gui/controls/values/YTracker.h"
#include "gui/controls/values/YValueButton.h"
#include "plugin/core/parameters/ParameterText.h"
#include "values/YValueScalePower.h"
#include "values/choices/YValueList.h"
#include "values/numbers/YValueNumber.h"

namespace
{
constexpr double kStepShare = 0.0005;
constexpr double kPageShare = 0.005;
constexpr int kSelectorHeight = 24;

/// Shows the value through the record's text function, if it has one, and reads a typed text as hosts read it, so
/// that a text means one value wherever it is typed. What it reads is not clamped here; YValue::SetText() clamps
/// afterwards.
template <typename T>
void RouteText(YValueNumber<T>& number, const YParameterDescription& record)
{
    // One function serves both directions: an empty text asks for the value to be displayed, and
    // any other text is input to be stored, answered with an empty string. The cast holds because
    // the function is installed only on a number of this same T.
    number.SetTextFunction([&record](YValue& value, const YString& text) {
        auto& routed = static_cast<YValueNumber<T>&>(value);
        double shown = routed.GetValue();
        if (text.IsEmpty())
            return record.textFunction != nullptr ? record.textFunction(record, shown, text) : routed.GetNumberText();

        const double typed = ParseParameterNumber(record, shown, text);
        // An integer parameter takes the nearest whole number, halves going up, so a typed 2.5 is
        // stored as 3.
        if constexpr (std::floating_point<T>)
            routed.GetBinding().Set(typed);
        else
            routed.GetBinding().Set(RoundHalfUpToInt(typed));
        return YString();
    });
}

template <typename Range>
YString DescribeRange(const YParameterDescription& record, const Range& range)
{
    // The limits and the default go through the record's own formatter, so the help words them as
    // the parameter does. The generic argument lets real and integer ranges share this.
    const auto text = [&record](auto number) { return FormatParameterNumber(record, number); };
    return FormatText("<p><range>Range: {0} to {1}, default {2}</range>", text(range.minimum), text(range.maximum),
                      text(range.defaultValue));
}

YString MakeHelp(const YParameterDescription& record)
{
    // A record without a help text gets no range line either, even if it has limits.
    if (record.help.IsEmpty())
        return {};

    const YString help = TranslateText(record.help);
    if (record.kind == YParameterKind::Real)
        return help + DescribeRange(record, record.real);
    if (record.kind == YParameterKind::Integer)
        return help + DescribeRange(record, record.integer);
    return help;
}

template <typename T, typename Range>
auto MakeNumber(const YParameterDescription& record, const Range& range, T& shown)
{
    // The number edits the caller's field in place and owns only the wrapper around it.
    auto number = std::make_unique<YValueNumber<T>>(&shown, range.minimum, range.maximum);
    number->SetDefault(range.defaultValue);
    // An empty format leaves the number with the one it was made with.
    if (!record.format.IsEmpty())
        number->SetFormat(record.format);
    RouteText(*number, record);
    return number;
}

std::unique_ptr<YValue> MakeReal(const YParameterDescription& record, double& shown)
{
    auto number = MakeNumber(record, record.real, shown);
    const double range = record.real.maximum - record.real.minimum;
    // Steps are shares of the range, in the parameter's own units: a range from 0 to 200 gives a
    // step of 0.1 and a page of 1.
    number->SetStepsWithinRange(range * kStepShare, range * kPageShare);

    // The curve's scale takes ownership of the number, which is null here after the move. Steps,
    // default and text function must therefore be set before this point. Any other curve returns
    // the number unwrapped.
    if (record.real.curve == YParameterCurve::Square)
        return std::make_unique<YValueScaleSqr>(std::move(number));
    if (record.real.curve == YParameterCurve::FourthPower)
        return std::make_unique<YValueScalePower<4>>(std::move(number));
    return number;
}

YParameterControl CreateNumberControl(const YParameterDescription& record, const YParameterLayout& layout,
                                      YControl& parent, YEditorMode mode, const YString& label,
                                      std::unique_ptr<YValue> value)
{
    // The order of these tests matters: for an integer, a layout that asks for a switcher
    // overrides the editor mode, while a real parameter ignores that request.
    if (record.kind == YParameterKind::Integer && layout.asSwitcher)
        return {&parent.AddChild<YSwitcher>(record.identifier, std::move(value))};
    if (mode == YEditorMode::Sliders)
        return {&parent.AddChild<YTracker>(record.identifier, std::move(value))};
    if (mode == YEditorMode::Buttons)
        return {&parent.AddChild<YValueButton>(record.identifier, std::move(value))};

    // What remains is the knob mode. The knob carries the translated label as its content, so the
    // caller is told to add none.
    auto& knob = parent.AddChild<YKnob>(record.identifier, std::move(value));
    knob.SetContent(TranslateText(label));
    return {&knob, false};
}

YParameterControl CreateListControl(const YParameterDescription& record, const YParameterLayout& layout, int& shown,
                                    YControl& parent)
{
    // A list takes the index that it finds as its default.
    const YParameterDescription::List& list = record.list;
    // The field holds the default just while the list is made, and then gets its index back. With
    // a default of 2 and a shown index of 5, the list finds 2 and the control starts at 5.
    const int index = std::exchange(shown, list.defaultIndex);
    auto value = std::make_unique<YValueList>(&shown, list.names);
    shown = index;

    if (!layout.asSelector)
        return {&parent.AddChild<YSwitcher>(record.identifier, std::move(value))};

    auto& selector = parent.AddChild<YSelector>(record.identifier, std::move(value));
    selector.minimalClientSize.height = kSelectorHeight;
    selector.gradientSelection = true;
    return {&selector};
}

YParameterControl CreateSwitchControl(const YParameterDescription& record, const YParameterLayout& layout, bool& shown,
                                      YControl& parent, const YString& label)
{
    const YContent content = TranslateText(label);
    // Both forms edit the same bool and show the label themselves, so the owner reads `shown` the
    // same way whichever the layout picks.
    if (!layout.asButton)
        return {&parent.AddChild<YCheckBox>(record.identifier, content, &shown), false};

    auto& button = parent.AddChild<YButton>(record.identifier, content);
    button.switchable = true;
    button.BindSwitched(&shown);
    return {&button, false};
}

YParameterControl CreateByKind(const YParameterDescription& record, const YParameterLayout& layout,
                               YShownParameterValue& shown, YControl& parent, YEditorMode mode, const YString& label,
                               const YString& text)
{
    // Each kind binds the field that Get() and Set() use for it, so the three must change
    // together. Integers and lists share `whole`.
    switch (record.kind)
    {
    case YParameterKind::Real:
        return CreateNumberControl(record, layout, parent, mode, label, MakeReal(record, shown.real));
    case YParameterKind::Integer:
        return CreateNumberControl(record, layout, parent, mode, label,
                                   MakeNumber(record, record.integer, shown.whole));
    case YParameterKind::List:
        return CreateListControl(record, layout, shown.whole, parent);
    case YParameterKind::Switch:
        return CreateSwitchControl(record, layout, shown.on, parent, label);
    case YParameterKind::Text:
        // An edit binds to no field of `shown`; its text is held by the control alone.
        return {&parent.AddChild<YEdit>(record.identifier, text)};
    default:
        // The null control tells the caller that there is nothing to place.
        return {};
    }
}
} // namespace

double YShownParameterValue::Get(YParameterKind kind) const noexcept
{
    switch (kind)
    {
    case YParameterKind::Real:
        return real;
    case YParameterKind::Integer:
    case YParameterKind::List:
        return whole;
    default:
        // Every kind other than the numbers and lists is read as a switch, 1 for on and 0 for off.
        return on ? 1.0 : 0.0;
    }
}

void YShownParameterValue::Set(YParameterKind kind, double value) noexcept
{
    constexpr double kOn = 0.5;
    switch (kind)
    {
    case YParameterKind::Real:
        real = value;
        break;
    case YParameterKind::Integer:
    case YParameterKind::List:
        // A host's value may lie between two entries: 1.6 becomes 2.
        whole = RoundHalfUpToInt(value);
        break;
    default:
        // The threshold itself counts as on, so 0.5 switches on and 0.49 off.
        on = value >= kOn;
        break;
    }
}

YParameterControl CreateParameterControl(const YParameterDescription& record, YShownParameterValue& shown,
                                         YControl& parent, YEditorMode mode, const YString& label, const YString& text,
                                         const YParameterLayout& layout)
{
    const YParameterControl created = CreateByKind(record, layout, shown, parent, mode, label, text);
    // Help is set here once for whichever control was made, and skipped for a kind that has none.
    if (created.control != nullptr)
        created.control->SetHelp(MakeHelp(record));
    return created;
}

// Mirrors the choice by mode in CreateNumberControl(), so a new mode belongs in both. It knows
// nothing of the layout, and so never answers with a switcher.
YValueControlKind GetValueControlKind(YEditorMode mode) noexcept
{
    switch (mode)
    {
    case YEditorMode::Knobs:
        return YValueControlKind::Knob;
    case YEditorMode::Buttons:
        return YValueControlKind::ValueButton;
    case YEditorMode::Sliders:
        break;
    }
    // Sliders arrive here, as would a value outside the enumeration.
    return YValueControlKind::Tracker;
}
