/*
 * Lets the user draw the transfer curve on one envelope graph, which works on the effect's own
 * shape under the effect's lock. The constructor wires the graph to the effect once,
 * CreateControls() then places it in a graph editor, and DestroyControls() drops the pointers to
 * that editor again. A change of the asymmetric parameter or a loaded state leads to
 * UpdateShapeEditorRanges(), which returns at once while editor_ is null, so either may come while
 * no controls exist.
 */
#include "products/waveshaper/OndrevelEditor.h"

#include "core/text/Translation.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YPanelLayout.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "plugin/core/editor/YSpecialParameterAttachment.h"
#include "products/waveshaper/OndrevelAudioEffectPlugin.h"
#include "values/text/ValueText.h"

namespace
{
constexpr int kGraphHeight = 300;
constexpr int kPercentStep = 20;
constexpr double kMiddle = 0.5; ///< of the stored range, 0 % of an asymmetric curve
constexpr const char* kGraphHelp = "<name>Signal graph</name> defines the wave shaping envelope. On the X axis you "
                                   "can read source signal values and corresponding Y ones are the results.";

YString PercentText(const YGraphEditor& /*editor*/, double value)
{
    return FormatPercent(value);
}
} // namespace

OndrevelEditor::OndrevelEditor(YEditorContext& context)
    : YProductEditor(context), effect_(context.GetEffectAs<OndrevelAudioEffectPlugin>())
{
    // Marks at -100, -80 and so on up to 100, which only the asymmetric form shows.
    percents_.SetPercentMarks(-100, 100, kPercentStep);
    shape_.SetEnvelope(&effect_.GetShape(), &effect_.GetLock());
    shape_.itemText = YEnvelopeGraph::RootLevelPointText;
    shape_.onChange.Connect(this, [this] { effect_.OnShapeEdited(); });
    if (YParameterHandle* const asymmetric = context.FindParameter(OndrevelAudioEffectPlugin::kAsymmetric))
        asymmetric->onChange.Connect(this, [this] { UpdateShapeEditorRanges(); });
}

// Defined here, where YSpecialParameterAttachment is a complete type: the header only declares it,
// and std::unique_ptr needs the whole type to delete it.
OndrevelEditor::~OndrevelEditor() = default;

void OndrevelEditor::DescribePanel(YPanelLayout& layout) const
{
    layout.fillsPanel = true;
    layout.Set(OndrevelAudioEffectPlugin::kDryWet, {.columns = {0, 3, 3}});
    layout.Set(OndrevelAudioEffectPlugin::kMode, {.columns = {0, 4, 4}});
    layout.Set(OndrevelAudioEffectPlugin::kAutomaticGain, {.columns = {3, 3, 3}});
}

void OndrevelEditor::CreateControls(YControl& container)
{
    auto& editor = container.AddChild<YGraphEditor>("shapeeditor");
    editor.minimalClientSize.height = kGraphHeight;
    editor.AddGraph(shape_, true);
    editor.help = TranslateText(kGraphHelp);
    container.SetClientControl(&editor);
    // Without the parameter attachment_ stays empty, and the graph still edits the shape through
    // its own connection to the effect.
    if (YSpecialParameterHandle* const handle =
            GetContext().FindSpecialParameter(OndrevelAudioEffectPlugin::kShapeIndex))
        attachment_ = std::make_unique<YSpecialParameterAttachment>(*handle, editor, shape_);
    editor_ = &editor;
    // Comes after editor_ is set, since it would do nothing before that and the new graph would
    // miss its ranges and labels.
    UpdateShapeEditorRanges();
}

void OndrevelEditor::DestroyControls(YControl& /*container*/)
{
    // The attachment was built on the editor, so it has to go while the controls are being taken
    // down and not later with this object.
    attachment_.reset();
    editor_ = nullptr;
}

void OndrevelEditor::OnOutdated()
{
    // A loaded state brings its own curve, and perhaps the other form. A restart of the processing brings neither, and
    // the user's drag goes on.
    shape_.FollowChange();
    UpdateShapeEditorRanges();
}

void OndrevelEditor::UpdateShapeEditorRanges()
{
    if (editor_ == nullptr)
        return;
    const YParameterHandle* const asymmetric = GetContext().FindParameter(OndrevelAudioEffectPlugin::kAsymmetric);
    // The curve keeps its points in 0..1 either way; an asymmetric one only reads them as -1..1.
    if (asymmetric != nullptr && asymmetric->GetValue() > 0.5)
    {
        // A stored 0.75 stands for 2 x 0.75 - 1 = 0.5, as the asymmetric kernels read it.
        editor_->SetRange({.xMinimum = -1.0, .xMaximum = 1.0, .yMinimum = -1.0, .yMaximum = 1.0});
        editor_->SetXTextCallback(PercentText);
        editor_->SetYTextCallback(PercentText);
        editor_->xAxisRenderer = editor_->yAxisRenderer = &percents_;
        shape_.fillBaseline = kMiddle; // the area lies between the curve and 0 %
    }
    else
    {
        // Sets back everything that the other branch sets, since the same editor passes from one
        // form to the other without being rebuilt.
        editor_->SetRange({});
        editor_->SetXTextCallback(YGraphEditor::RootLevelText);
        editor_->SetYTextCallback(YGraphEditor::RootLevelText);
        editor_->xAxisRenderer = editor_->yAxisRenderer = &decibels_;
        shape_.fillBaseline = 0.0;
    }
    editor_->Invalidate();
}
