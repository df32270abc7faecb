#pragma once

#include "core/text/YString.h"
#include "plugin/core/editor/YProductEditor.h"

class YStatic;
struct TunerNote;

/// The tuner's face: one rich-text display under the "Base" knob with the nearest note's name, a bar of the deviation
/// from it, the deviation in cents and the frequency heard, and a line of the notes recently played in tune. It
/// follows what the effect detects on every idle tick.
class PelgrandEditor final : public YProductEditor
{
public:
    explicit PelgrandEditor(YEditorContext& context);

    void CreateControls(YControl& container) override;
    void DestroyControls(YControl& container) override;
    void OnIdle() override;

    /// The display's markup for a note read at `frequency` Hz and the history joined by spaces.
    static YString FormatDisplay(const TunerNote& note, double frequency, const YString& history);

private:
    /// Shows what the effect hears now. Nothing happens before its first detection, so the display stays empty.
    void UpdateDisplay();

    YStatic* display_ = nullptr;  ///< owned by the panel, between CreateControls() and DestroyControls()
    double shownFrequency_ = 0.0; ///< Hz; what the display shows, to skip rebuilding an unchanged one
    double shownBase_ = 0.0;      ///< Hz
};
