/*
 * Puts a piano into the oscillator's panel and ties it to the effect in both directions. A click
 * sends the piano's note to the effect, while the effect's repainter and an outdated editor both
 * lead to UpdateNote(). The effect holds a plain pointer to that repainter, so both ways of taking
 * the editor down go through ReleasePiano().
 */
#include "products/oscillator/BrindossEditor.h"

#include "core/text/Translation.h"
#include "gui/controls/piano/YPiano.h"
#include "gui/window/control/YControl.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/painting/YControlInvalidator.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YPanelLayout.h"
#include "plugin/core/editor/YPluginParameters.h"
#include "products/oscillator/BrindossAudioEffectPlugin.h"

namespace
{
constexpr int kPianoScroll = 200; // pixels, which bring the middle octaves into view
} // namespace

BrindossEditor::BrindossEditor(YEditorContext& context)
    : YProductEditor(context), effect_(context.GetEffectAs<BrindossAudioEffectPlugin>())
{
}

BrindossEditor::~BrindossEditor()
{
    // Runs again after DestroyControls() without effect, since it only clears the same pointers.
    ReleasePiano();
}

void BrindossEditor::DescribePanel(YPanelLayout& layout) const
{
    layout.fillsPanel = true;
}

void BrindossEditor::CreateControls(YControl& container)
{
    const YPluginParameters& panel = GetContext().GetParameterPanel();
    if (YControl* const shape = panel.GetSpecialControl(BrindossAudioEffectPlugin::kShapeIndex))
        shape->help = TranslateText("<name>Signal graph</name> defines oscillator shape.");
    AddPiano(container);
}

void BrindossEditor::AddPiano(YControl& container)
{
    // Read before the binding, so that the piano opens on the note that the effect already has.
    note_ = effect_.GetNote();
    auto& piano = container.AddChild<YPiano>("piano");
    piano.BindNote(&note_);
    piano.clickEvent.Connect(this, [this] { effect_.OnEditorChange(note_); });
    piano.layoutRatio.y = 0;
    piano.SetScrollPosition(kPianoScroll);
    container.AddLayout<YLayoutTop>().Add(piano);
    piano_ = &piano;

    pianoRepainter_ = std::make_unique<YControlInvalidator>(&piano, [this] { UpdateNote(); });
    effect_.SetPianoRepainter(pianoRepainter_.get());
}

void BrindossEditor::DestroyControls(YControl& /*container*/)
{
    ReleasePiano();
}

void BrindossEditor::ReleasePiano()
{
    // The effect's pointer goes first: after the reset it would lead to a destroyed invalidator.
    effect_.SetPianoRepainter(nullptr);
    pianoRepainter_.reset();
    piano_ = nullptr;
}

void BrindossEditor::OnOutdated()
{
    UpdateNote();
}

void BrindossEditor::UpdateNote()
{
    // No piano exists before CreateControls() or after the release.
    if (piano_ == nullptr)
        return;
    piano_->BindNote(effect_.GetNote());
    piano_->Invalidate();
}
