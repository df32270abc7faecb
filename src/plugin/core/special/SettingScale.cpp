#include "plugin/core/special/SettingScale.h"

#include "core/math/Rounding.h"
#include "dsp/signal/generator/ShapeTables.h"
#include "dsp/signal/generator/YValueSignalGeneratorShape.h"
#include "plugin/core/automation/YAutomationAdapter.h"
#include "values/numbers/YValueTimeMS.h"
#include "values/text/ValueText.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kLongestTime = 10.0;

int ToStepType(double number) noexcept
{
    return std::clamp(RoundHalfUpToInt(number), 0, kStepTypeCount - 1);
}

/// A step type's name, in any case, or else its number. Some names are given twice; they read as the first.
double ParseStepType(const YString& text)
{
    const YString name = text.Trimmed();
    const auto* const found =
        std::ranges::find_if(kStepTypeNames, [&name](const char* type) { return name.EqualsNoCase(type); });
    if (found != kStepTypeNames.end())
        return static_cast<double>(found - kStepTypeNames.begin());
    return static_cast<double>(YString::ParseInt(text));
}
} // namespace

double SettingTo01(YSettingScale scale, double setting) noexcept
{
    switch (scale)
    {
    case YSettingScale::Bipolar:
        return ClampTo01((setting + 1.0) / 2.0);
    case YSettingScale::Time:
        return std::sqrt(std::sqrt(ClampTo01(setting / kLongestTime)));
    case YSettingScale::Shape:
        return ClampTo01(setting / kLastShape);
    case YSettingScale::StepType:
        // By the count, so the last type stops short of 1. Recorded automation relies on that.
        return ClampTo01(setting / kStepTypeCount);
    default:
        return ClampTo01(setting);
    }
}

double SettingFrom01(YSettingScale scale, double value01) noexcept
{
    const double position = ClampTo01(value01);
    switch (scale)
    {
    case YSettingScale::Bipolar:
        return 2.0 * position - 1.0;
    case YSettingScale::Time:
        return kLongestTime * (position * position) * (position * position);
    case YSettingScale::Shape:
        return kLastShape * position;
    case YSettingScale::StepType:
        return ToStepType(kStepTypeCount * position);
    default:
        return position;
    }
}

YString FormatSetting(YSettingScale scale, double setting)
{
    constexpr int kNumberDecimals = 6;
    switch (scale)
    {
    case YSettingScale::Time:
        return YValueTimeMS::FormatMs(setting);
    case YSettingScale::Shape:
        return YValueSignalGeneratorShape::FormatShape(setting);
    case YSettingScale::StepType:
        return kStepTypeNames[ToStepType(setting)];
    case YSettingScale::Number:
        return YString::FromDouble(setting, kNumberDecimals);
    default:
        return FormatPercent(setting);
    }
}

double ParseSetting(YSettingScale scale, const YString& text)
{
    constexpr double kPercent = 100.0;
    constexpr double kMillisecondsPerSecond = 1000.0;
    switch (scale)
    {
    case YSettingScale::Unipolar:
    case YSettingScale::Bipolar:
        return YString::ParseDouble(text) / kPercent;
    case YSettingScale::Time:
        return YString::ParseDouble(text) / kMillisecondsPerSecond;
    case YSettingScale::Shape:
        return YValueSignalGeneratorShape::ParseShape(text).value_or(0.0);
    case YSettingScale::StepType:
        return ParseStepType(text);
    default:
        return YString::ParseDouble(text);
    }
}
