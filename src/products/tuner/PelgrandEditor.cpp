/*
 * Polls the effect for its last pitch on idle ticks and rewrites one display when the pitch or the
 * base frequency has changed. The pitch becomes a note, the note is offered to the history held by
 * the effect, and both are formatted as markup.
 */
#include "products/tuner/PelgrandEditor.h"

#include "core/text/YStringFormatter.h"
#include "gui/controls/labels/YStatic.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "products/tuner/PelgrandAudioEffectPlugin.h"

namespace
{
constexpr YSize kDisplaySize{300, 160};

// Formatted as it stands: it is markup, not a text for translation.
constexpr const char16_t* kDisplayMarkup =
    u"<center><l4>{0}</l4><indicator width=100% height=32 value={3} min=-100 max=100 color=550000EE /><p><tr><td "
    u"width=50%><l1> {1+} cents</l1></td><td width=50%><l1>{2.1} Hz</l1></td></tr><p>... {4}";
} // namespace

PelgrandEditor::PelgrandEditor(YEditorContext& context) : YProductEditor(context)
{
}

void PelgrandEditor::CreateControls(YControl& container)
{
    display_ =
        &container.AddChild<YStatic>("Log", YContent("", TextLayoutFlags::VCenter | TextLayoutFlags::SingleLine));
    display_->layoutRatio = {100, 100};
    display_->minimalClientSize = kDisplaySize;
    container.SetClientControl(display_);
    // No pitch that gets as far as the comparison equals 0, so the new, still empty control is
    // filled even if the pitch has not changed since the last one closed.
    shownFrequency_ = 0.0;
    // A pitch heard before the editor opened shows at once.
    UpdateDisplay();
}

void PelgrandEditor::DestroyControls(YControl& /*container*/)
{
    // Idle ticks after this find no display and change nothing.
    display_ = nullptr;
}

void PelgrandEditor::OnIdle()
{
    UpdateDisplay();
}

YString PelgrandEditor::FormatDisplay(const TunerNote& note, double frequency, const YString& history)
{
    YStringFormatter formatter{YString(kDisplayMarkup)};
    // The cents go in twice: {1+} is the text and {3} the bar, whose scale of -100..100 leaves a
    // deviation of -50..50 in its middle half.
    formatter.Arg(note.name).Arg(note.cents).Arg(frequency).Arg(note.cents).Arg(history);
    return formatter.ToString();
}

void PelgrandEditor::UpdateDisplay()
{
    auto& effect = GetContext().GetEffectAs<PelgrandAudioEffectPlugin>();
    const double frequency = effect.GetDetectedFrequency();
    const double base = GetContext().FindParameter(PelgrandAudioEffectPlugin::kBaseFrequency)->GetValue();
    if (display_ == nullptr || frequency <= 0.0 || (frequency == shownFrequency_ && base == shownBase_))
        return;
    shownFrequency_ = frequency;
    shownBase_ = base;

    const TunerNote note = TunerNote::Find(frequency, base);
    TunerNoteHistory& history = effect.GetNoteHistory();
    // Added before Join(), so that a note just accepted shows in the same update.
    history.Add(note);
    display_->SetContent(YContent::FromSTML(FormatDisplay(note, frequency, history.Join())));
}
