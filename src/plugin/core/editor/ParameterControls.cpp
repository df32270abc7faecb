#include "plugin/core/editor/ParameterControls.h"

#include "core/text/Translation.h"
#include "core/text/YStringFormatter.h"
#include "core/threads/YLockGuard.h"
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

YString CallTextFunction(YParameterDescription& description, const YString& text, YSynchronizer& textLock)
{
    if (description.textOwner == nullptr)
        return description.textFunction(description, text);
    const YLockGuard guard(textLock);
    return description.textFunction(description, text);
}

void RouteText(YValue& value, YParameterDescription& description, YSynchronizer& textLock)
{
    if (description.textFunction == nullptr)
        return;
    value.SetTextFunction([&description, &textLock](YValue&, const YString& text) {
        return CallTextFunction(description, text, textLock);
    });
}

/// The text that a number parameter would have at `number`.
template <typename Number>
YString FormatNumber(YParameterDescription& description, Number number, YSynchronizer& textLock)
{
    if (description.textOwner == nullptr)
        return FormatParameterNumber(description, number);
    const YLockGuard guard(textLock);
    return FormatParameterNumber(description, number);
}

template <typename Range>
YString DescribeRange(YParameterDescription& description, const Range& range, YSynchronizer& textLock)
{
    const auto text = [&](auto number) { return FormatNumber(description, number, textLock); };
    return FormatText("<p><range>Range: {0} to {1}, default {2}</range>", text(range.minimum), text(range.maximum),
                      text(range.defaultValue));
}

YString MakeHelp(YParameterDescription& description, YSynchronizer& textLock)
{
    if (description.help.IsEmpty())
        return {};

    const YString help = TranslateText(description.help);
    if (description.kind == YParameterKind::Real)
        return help + DescribeRange(description, description.real, textLock);
    if (description.kind == YParameterKind::Integer)
        return help + DescribeRange(description, description.integer, textLock);
    return help;
}

template <typename Range>
auto MakeNumber(YParameterDescription& description, Range& range, YSynchronizer& textLock)
{
    auto number = std::make_unique<YValueNumber<decltype(range.value)>>(&range.value, range.minimum, range.maximum);
    number->SetDefault(range.defaultValue);
    if (!description.format.IsEmpty())
        number->SetFormat(description.format);
    RouteText(*number, description, textLock);
    return number;
}

std::unique_ptr<YValue> MakeReal(YParameterDescription& description, YSynchronizer& textLock)
{
    auto number = MakeNumber(description, description.real, textLock);
    const double range = description.real.maximum - description.real.minimum;
    number->SetStepsWithinRange(range * kStepShare, range * kPageShare);

    if (description.real.curve == YParameterCurve::Square)
        return std::make_unique<YValueScaleSqr>(std::move(number));
    if (description.real.curve == YParameterCurve::FourthPower)
        return std::make_unique<YValueScalePower<4>>(std::move(number));
    return number;
}

YParameterControl CreateNumberControl(const YParameterDescription& description, YControl& parent, YEditorMode mode,
                                      std::unique_ptr<YValue> value)
{
    if (description.kind == YParameterKind::Integer && description.integer.asSwitcher)
        return {&parent.AddChild<YSwitcher>(description.identifier, std::move(value))};
    if (mode == YEditorMode::Sliders)
        return {&parent.AddChild<YTracker>(description.identifier, std::move(value))};
    if (mode == YEditorMode::Buttons)
        return {&parent.AddChild<YValueButton>(description.identifier, std::move(value))};

    auto& knob = parent.AddChild<YKnob>(description.identifier, std::move(value));
    knob.SetContent(TranslateText(description.name));
    return {&knob, false};
}

YParameterControl CreateListControl(YParameterDescription& description, YControl& parent, YSynchronizer& textLock)
{
    // A list takes the index that it finds as its default.
    YParameterDescription::List& list = description.list;
    const int index = std::exchange(list.index, list.defaultIndex);
    auto value = std::make_unique<YValueList>(&list.index, list.names);
    list.index = index;
    RouteText(*value, description, textLock);

    if (!list.asSelector)
        return {&parent.AddChild<YSwitcher>(description.identifier, std::move(value))};

    auto& selector = parent.AddChild<YSelector>(description.identifier, std::move(value));
    selector.minimalClientSize.height = kSelectorHeight;
    selector.gradientSelection = true;
    return {&selector};
}

YParameterControl CreateSwitchControl(YParameterDescription& description, YControl& parent)
{
    const YContent label = TranslateText(description.name);
    if (!description.toggle.asButton)
        return {&parent.AddChild<YCheckBox>(description.identifier, label, &description.toggle.value), false};

    auto& button = parent.AddChild<YButton>(description.identifier, label);
    button.switchable = true;
    button.BindSwitched(&description.toggle.value);
    return {&button, false};
}

YParameterControl CreateByKind(YParameterDescription& description, YControl& parent, YEditorMode mode,
                               YSynchronizer& textLock)
{
    switch (description.kind)
    {
    case YParameterKind::Real:
        return CreateNumberControl(description, parent, mode, MakeReal(description, textLock));
    case YParameterKind::Integer:
        return CreateNumberControl(description, parent, mode, MakeNumber(description, description.integer, textLock));
    case YParameterKind::List:
        return CreateListControl(description, parent, textLock);
    case YParameterKind::Switch:
        return CreateSwitchControl(description, parent);
    case YParameterKind::Text:
        return {&parent.AddChild<YEdit>(description.identifier, description.text)};
    default:
        return {};
    }
}
} // namespace

YParameterControl CreateParameterControl(YParameterDescription& description, YControl& parent, YEditorMode mode,
                                         YSynchronizer& textLock)
{
    const YParameterControl created = CreateByKind(description, parent, mode, textLock);
    if (created.control != nullptr)
        created.control->SetHelp(MakeHelp(description, textLock));
    return created;
}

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
    return YValueControlKind::Tracker;
}
