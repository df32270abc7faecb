/*
 * Shows the limiter's saturation curve and its input level in one graph editor. CreateControls()
 * hands both graphs to that editor and notes the state they start from. OnIdle() then polls the
 * effect, invalidates the curve only when it differs from the last one shown, and moves the level
 * line. A painting fetches its own copy of the curve through TransferCurve::Prepare().
 */
#include "products/limiter/SebboltEditor.h"

#include "gui/graphs/editor/YGraphEditor.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YPanelLayout.h"
#include "products/limiter/SebboltAudioEffectPlugin.h"
#include "values/numbers/YValueVolume.h"

namespace
{
constexpr YSize kEditorSize{180, 100};

YString FormatLevel(const YGraphEditor& /*editor*/, double level)
{
    return YValueVolume::FormatDb(level);
}
} // namespace

// Takes one copy for the whole painting, so every point is evaluated on the same curve even if the
// settings change meanwhile.
void SebboltEditor::TransferCurve::Prepare(const YGraphEditor& /*editor*/)
{
    curve = effect->GetCurve();
}

SebboltEditor::SebboltEditor(YEditorContext& context)
    : YProductEditor(context),
      effect_(context.GetEffectAs<SebboltAudioEffectPlugin>()),
      transfer_(TransferCurve{&effect_, {}})
{
    level_.overlay = true;
}

void SebboltEditor::DescribePanel(YPanelLayout& layout) const
{
    layout.fillsPanel = true;
    layout.split = true;
    layout.rightColumn = true;
    layout.Set(SebboltAudioEffectPlugin::kDryWet, {.bold = true});
    layout.Set(SebboltAudioEffectPlugin::kThreshold, {.bold = true});
}

void SebboltEditor::CreateControls(YControl& container)
{
    auto& editor = container.AddChild<YGraphEditor>("shapeeditor");
    editor.minimalClientSize = kEditorSize;
    editor.SetXTextCallback(FormatLevel);
    editor.SetYTextCallback(FormatLevel);
    editor.xAxisRenderer = &levels_;
    editor.yAxisRenderer = &levels_;
    editor.AddGraph(transfer_, true);
    editor.AddGraph(level_);
    container.SetClientControl(&editor);
    editor_ = &editor;
    // Starting from the effect's present curve means that the first OnIdle() repaints only if the
    // curve has changed since.
    shownCurve_ = effect_.GetCurve();
    level_.values[0] = effect_.GetInputLevel();
}

void SebboltEditor::DestroyControls(YControl& /*container*/)
{
    editor_ = nullptr;
}

void SebboltEditor::OnIdle()
{
    if (editor_ == nullptr)
        return;
    // The mode and the threshold reach the curve on the audio thread after automation: follow the curve itself.
    const YSaturationCurve curve = effect_.GetCurve();
    if (curve != shownCurve_)
    {
        shownCurve_ = curve;
        editor_->InvalidateGraph(transfer_);
    }
    level_.values[0] = effect_.GetInputLevel();
    level_.RedrawMoved(*editor_);
}
