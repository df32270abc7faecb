#pragma once

#include "values/enums/EnumNames.h"

/// The kind of control with which editors show numbers.
enum class YEditorMode
{
    Sliders,
    Knobs,
    Buttons
};

template <>
inline constexpr auto kEnumNames<YEditorMode> = EnumNames("Sliders", "Knobs", "Buttons");
