#pragma once

#include "core/text/YString.h"

#include <string_view>

/// How the modulator editor shows one of the modulator's settings.
struct YModulatorSettingText
{
    const char* control; ///< the name of its control
    const char* label;   ///< beside the control, before translation
    const char* help;    ///< STML, before translation
};

/// By the setting's name, such as "Follower - Attack"; null for a setting without a text of its own.
[[nodiscard]] const YModulatorSettingText* FindModulatorSettingText(const YString& settingName);

/// The help of a control of the modulator editor or of the modulator buttons, by the control's name ("lfo" for the
/// modulator buttons, "FrequencyPanel" for the frequency panel, "FollowerMode" for the follower's mode); empty for
/// one without a text.
[[nodiscard]] const char* GetModulatorHelp(std::string_view key);
