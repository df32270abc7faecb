#pragma once

class YAudioPluginAutomation;
class YControl;

/// Lets the user pick one of the plug-in's parameters in the modal window "Select parameter", whose tree sorts them
/// into groups by the parts of their identifiers between " - ", with `current` chosen at first. Returns the chosen
/// index, or -1 when the user cancels. The parent may be gone when it returns.
[[nodiscard]] int SelectParameter(const YAudioPluginAutomation& plugin, YControl* parent, int current);
