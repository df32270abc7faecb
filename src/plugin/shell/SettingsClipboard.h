#pragma once

class YAudioEffectPluginToAudioPluginAdapter;

// The control bar's "copy" and "paste": the settings of the current slot on the system's clipboard, as an XML
// document "YAudioPluginSettings" in a format of that name, so that another instance or host can take them. The other
// slots and the upsampling are not part of it.

/// Silent when the clipboard cannot be had; it then keeps what it held.
void CopySettingsToClipboard(YAudioEffectPluginToAudioPluginAdapter& plugin);

/// Silent when the clipboard holds no settings. A failure to apply them reaches the caller.
void PasteSettingsFromClipboard(YAudioEffectPluginToAudioPluginAdapter& plugin);
