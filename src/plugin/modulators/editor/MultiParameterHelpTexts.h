#pragma once

#include <string_view>

/// The help of a control of the multiparameter editor, of the multiparameter buttons or of the panel of named
/// multiparameters, by the control's name ("multiparam" for the multiparameter buttons, "Menu" for their pencil);
/// a control that the modulator editor shares, such as "Value", has the modulator's text. Empty for one without.
[[nodiscard]] const char* GetMultiParameterHelp(std::string_view key);
