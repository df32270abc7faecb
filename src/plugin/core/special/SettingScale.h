#pragma once

#include "core/text/YString.h"

/// How one setting of a composite value maps to 0..1 and to text.
enum class YSettingScale
{
    Unipolar, ///< 0..1, as a percentage
    Bipolar,  ///< -1..1, as a percentage
    Time,     ///< 0..10 seconds on a fourth-power curve, as milliseconds
    Shape,    ///< a signal generator's shape position
    StepType, ///< an index of kStepTypeNames
    Number    ///< 0..1, as it is
};

/// Always in 0..1.
double SettingTo01(YSettingScale scale, double setting) noexcept;
double SettingFrom01(YSettingScale scale, double value01) noexcept;

YString FormatSetting(YSettingScale scale, double setting);

/// Reads what FormatSetting() writes. A bare number is in the unit shown, a shape position or a step type's number.
double ParseSetting(YSettingScale scale, const YString& text);
