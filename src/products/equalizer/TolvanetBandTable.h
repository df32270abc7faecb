#pragma once

class YControl;
class YEqualizerBandEditors;

// The "Bands" panel of the equalizer's editor: a row for each band, and the panel's two commands.

/// Gives the parent a grid of six columns and a row for each band: its on/off switch (a right click opens the band's
/// window), a button with its filter type that opens the band's window, and sliders for frequency, Q, gain and the
/// harmonics' depth. Every control edits its band at once, and the host hears of each change. The editors keep the
/// controls in step with the bands.
void CreateBandTable(YControl& parent, YEqualizerBandEditors& editors);

/// Turns every band's gain upside down. A failure is shown to the owner.
void InvertAllGains(YEqualizerBandEditors& editors, YControl& owner);

/// Gives every band its default settings. A failure is shown to the owner.
void ResetBands(YEqualizerBandEditors& editors, YControl& owner);
