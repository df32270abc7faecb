#pragma once

#include "core/events/YEventTarget.h"
#include "gui/editors/envelope/YEnvelopeGraph.h"
#include "gui/graphs/axes/YAxisRenderer.h"
#include "plugin/core/editor/YProductEditor.h"

#include <memory>

class OndrevelAudioEffectPlugin;
class YGraphEditor;
class YSpecialParameterAttachment;

/// The wave shaper's face beside its parameters: the graph on which the user draws the transfer curve. A symmetric
/// curve reads in the levels of magnitudes from silence to 0 dB, which are true levels in the "Squared" mode; an
/// asymmetric one in percent of full scale from -100 % to 100 %, the whole wave.
class OndrevelEditor final : public YProductEditor, public YEventTarget
{
public:
    explicit OndrevelEditor(YEditorContext& context);
    ~OndrevelEditor() override;

    void DescribePanel(YPanelLayout& layout) const override;

    void CreateControls(YControl& container) override;
    void DestroyControls(YControl& container) override;
    void OnOutdated() override;

    /// Ranges, value texts and axis labels in the form that "Asymmetric" selects. Nothing without a graph editor.
    void UpdateShapeEditorRanges();

private:
    OndrevelAudioEffectPlugin& effect_;
    YEnvelopeGraph shape_;
    YAxisRendererVolumedB decibels_{0};
    YAxisRendererPercents percents_;
    YGraphEditor* editor_ = nullptr; ///< owned by the panel, between CreateControls() and DestroyControls()
    std::unique_ptr<YSpecialParameterAttachment> attachment_; ///< of the graph to "Shape", while the graph exists
};
