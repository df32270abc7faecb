#pragma once

#include "plugin/core/editor/YProductEditor.h"

#include <memory>

class YAnalyzerButtons;
class YAnalyzerDisplay;

/// The editor of the spectrum analyzer: its display fills the product's area, with the analyzer's buttons in a row
/// above it. The display reads the curves that the audio thread publishes on every idle.
class DrovikEditor final : public YProductEditor
{
public:
    explicit DrovikEditor(YEditorContext& context);
    ~DrovikEditor() override;

    void CreateControls(YControl& container) override;
    void DestroyControls(YControl& container) override;
    void OnIdle() override;
    void OnOutdated() override;

    YAnalyzerDisplay* GetDisplay() const noexcept { return display_; }

private:
    YAnalyzerDisplay* display_ = nullptr; ///< in the container's tree
    std::unique_ptr<YAnalyzerButtons> buttons_;
};
