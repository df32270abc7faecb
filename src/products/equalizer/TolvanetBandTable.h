#pragma once

#include "gui/window/control/ControlTypes.h"

class YControl;
class YEqualizerBandEditors;

// The "Bands" panel of the equalizer's editor: a row for each band, and the panel's two commands.

/// Gives the parent a grid of six columns and a row for each band: its on/off switch (a right click opens the band's
/// window), a button with its filter type that opens the band's window, and sliders for frequency, Q, gain and the
/// harmonics' depth. Every control edits its band at once, and the host hears of each change. The editors keep the
/// controls in step with the bands.
void CreateBandTable(YControl& parent, YEqualizerBandEditors& editors);

// Each command shows a failure to the owner, and answers Cancel then, or Gone if the owner went while the box waited.

/// Turns every band's gain upside down.
YModalValue InvertAllGains(YEqualizerBandEditors& editors, YControl& owner);

/// Gives every band its default settings.
YModalValue ResetBands(YEqualizerBandEditors& editors, YControl& owner);
