#pragma once

#include "gui/window/control/ControlTypes.h"

#include <cstdint>
#include <functional>

class YControl;
class YProgressWindow;
class YQuillfernAudioEffectPlugin;

/// The "Set" button of the automatic gain compensation: lets the compensation measure the sound for 40 steps of
/// 100 ms, with a progress window, and adds the gain that it found to the effect's output gain for good. With the
/// compensation on already, it takes the present measurement at once. The sound must play meanwhile, so the host
/// has to be processing. Returns false, changing nothing, if the effect has no output gain or the user cancelled.
[[nodiscard]] bool ComputeOptimalOutputGain(YQuillfernAudioEffectPlugin& plugin, YControl* owner);

/// What the "Set" button does with Ctrl, Alt and Shift held: for every stored preset in turn, loads it, lets the
/// compensation measure it for five seconds over a three-second window, corrects the output gain by what it found and
/// stores the preset back, with a progress window. The compensation stays on afterwards. A failure, or the user's
/// cancel, ends it with an error box and Cancel; the presets done by then stay corrected. Gone if the owner went
/// meanwhile, as when the host closes the plug-in: then nothing of the plug-in may be touched.
[[nodiscard]] YModalValue ProcessPresetGains(YQuillfernAudioEffectPlugin& plugin, YControl* owner);

/// Waits one step of the measurement while the user interface stays alive. The default sleeps a little at a time and
/// handles messages meanwhile; a test plays the sound instead. An empty function restores the default.
using YMeasurementWait = std::function<void(std::uint32_t milliseconds)>;
void SetOutputGainMeasurementWait(YMeasurementWait wait);

/// Lets the sound play that long while the progress window keeps the user interface alive, as that wait says.
void WaitMeasuring(YProgressWindow& progress, std::uint32_t milliseconds);
