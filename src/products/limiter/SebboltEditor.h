#pragma once

#include "dsp/levels/YSaturationCurve.h"
#include "gui/graphs/axes/YAxisRenderer.h"
#include "gui/graphs/function/YFunctionGraph.h"
#include "gui/graphs/ranges/YVerticalLineGraph.h"
#include "plugin/core/editor/YProductEditor.h"

class SebboltAudioEffectPlugin;
class YGraphEditor;

/// The limiter's face beside its parameters: the saturation curve of the present mode and threshold, input level
/// across and output level up on linear amplitude axes marked in dB, and a line at the level that now reaches the
/// curve, so that the user sees where the signal sits on it.
class SebboltEditor final : public YProductEditor
{
public:
    /// The curve's output for a level that reaches it, from a copy taken once a painting. It shows the saturation
    /// alone: the input gain, the mix, the harmonics and the output gain are not part of it.
    struct TransferCurve
    {
        const SebboltAudioEffectPlugin* effect;
        YSaturationCurve curve;

        void Prepare(const YGraphEditor& editor);
        double operator()(double level) const { return curve.Evaluate(std::max(level, 0.0)); }
    };

    explicit SebboltEditor(YEditorContext& context);

    void DescribePanel(YPanelLayout& layout) const override;

    void CreateControls(YControl& container) override;
    void DestroyControls(YControl& container) override;
    void OnIdle() override;

private:
    SebboltAudioEffectPlugin& effect_;
    YFunctionGraphT<TransferCurve> transfer_;
    YVerticalLineGraph<1> level_;
    YAxisRendererVolumedBLinear levels_{0};
    YSaturationCurve shownCurve_;
    YGraphEditor* editor_ = nullptr; ///< owned by the panel, between CreateControls() and DestroyControls()
};
