#pragma once

#include "core/events/YEventTarget.h"
#include "plugin/core/editor/YProductEditor.h"

#include <memory>

class BrindossAudioEffectPlugin;
class YControlInvalidator;
class YPiano;

/// The editor of the test-tone oscillator, beside its effect class. The shared frame gives it the caption row, the
/// "UserControls" row and the parameter panel, which shows every parameter and the signal generator's editor; below
/// them the product adds a piano whose key picks the note, and which follows the notes that MIDI plays.
class BrindossEditor final : public YProductEditor, public YEventTarget
{
public:
    explicit BrindossEditor(YEditorContext& context);
    ~BrindossEditor() override;

    void DescribePanel(YPanelLayout& layout) const override;
    void CreateControls(YControl& container) override;
    void DestroyControls(YControl& container) override;
    void OnOutdated() override;

private:
    void AddPiano(YControl& container);
    /// Lets the effect forget the piano's repainter and then drops it.
    void ReleasePiano();
    /// Selects the note that the effect now plays.
    void UpdateNote();

    BrindossAudioEffectPlugin& effect_;
    int note_ = 0; ///< what the piano selects and edits

    // Owned by the panel, between CreateControls() and DestroyControls()
    YPiano* piano_ = nullptr;
    std::unique_ptr<YControlInvalidator> pianoRepainter_; ///< asked for by the audio thread after a note-on
};
