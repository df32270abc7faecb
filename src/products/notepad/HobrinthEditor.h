#pragma once

#include "core/events/YEventTarget.h"
#include "plugin/core/editor/YProductEditor.h"

#include <cstdint>

class HobrinthAudioEffectPlugin;
class YEdit;

/// The notepad's face: a large field of several lines for the note, in the font that the "Font" parameter chooses,
/// with an on-screen keyboard along its bottom edge.
///
/// Every edit reaches the effect's note at once, so that a state stored while the editor is open holds what the user
/// sees; a state loaded meanwhile reaches the field on the next idle tick, outside the plug-in lock.
class HobrinthEditor final : public YProductEditor, public YEventTarget
{
public:
    explicit HobrinthEditor(YEditorContext& context);
    ~HobrinthEditor() override;

    void DescribePanel(YPanelLayout& layout) const override;

    void CreateControls(YControl& container) override;
    void DestroyControls(YControl& container) override;
    void OnIdle() override;

private:
    void ApplyFont();

    HobrinthAudioEffectPlugin& effect_;
    YEdit* edit_ = nullptr;       ///< owned by the panel, between CreateControls() and DestroyControls()
    std::uint32_t shownLoad_ = 0; ///< the effect's count of loaded notes when the field last took the note
};
