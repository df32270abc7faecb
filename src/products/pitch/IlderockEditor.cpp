/*
 * Builds the corrector's controls and keeps them in step with the effect. The keyboard and the
 * selector edit the local copies `notes_` and `scaleType_`, and their events pass the result on to
 * `effect_`. In the other direction, `UpdateScale()` compares these copies with the effect's state
 * and redraws what differs, on idle ticks, when the editor is outdated and after a reset or a
 * preset. The tuning bars run one way only, from the last correction through `FormatIndicator()`
 * to the label. The control pointers are set during `CreateControls()` and cleared in
 * `DestroyControls()`, and the refreshing methods do nothing while they are null.
 */
#include "products/pitch/IlderockEditor.h"

#include "core/math/Rounding.h"
#include "core/text/Translation.h"
#include "core/text/YStringFormatter.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/piano/YPiano.h"
#include "gui/controls/values/YSelector.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YPanelLayout.h"
#include "values/choices/YValueList.h"
#include "values/text/NoteText.h"

#include <algorithm>

namespace
{
constexpr YSize kIndicatorSize{300, 60};
constexpr int kNoteButtonHeight = 28;
constexpr int kSelectorHeight = 24;
// A name's position is the number cast to `ScaleAdapter::Type`, so the order here must match that
// type and the preset patterns it indexes.
constexpr std::array kScaleTypeNames{"Chromatic", "Major", "Minor", "Pentatonic"};

constexpr const char* kScaleHelp =
    "<name>Scale panel</name> contains configuration for current song's scale. The plugin will then allow only "
    "enabled notes to be played. You can either manually set the notes to play using the piano keyboard on the left, "
    "or use the predefined set of basic scales. Default scale is chromatic, which allows all 12 semitones to be "
    "played. Note that you can automate each semitone.";
constexpr const char* kResetHelp = "<name>Reset button</name> restores the original chromatic scale.";
constexpr int kLargestDeviation = 50; // cents either way

// Formatted as it stands: it is markup, not a text for translation.
constexpr const char16_t* kIndicatorMarkup =
    u"<tr><td width=40 valign=center><center><l3>{0}</l3></center></td><td><indicator width=100% height=24 "
    u"value={1} min=-100 max=100 color=550000EE /><tr height=6></tr><indicator width=100% height=24 value={2} "
    u"min=-100 max=100 color=005500EE />";

constexpr const char* kIndicatorHelp =
    "<name>Tuning indicator</name> displays how closely the input and output are in tune. On the left you can see "
    "the note chosen to be the best for actual input. <value>Red bar</value> shows the tuning of the input. "
    "<value>Green bar</value> shows the same thing for the output, hence in most cases this will be smaller than the "
    "red bar, since the output will be more in tune than the input.";

/// Cents from the target, halves up, within the bar's reach.
int ToCents(double note, int target)
{
    // A note at 56.4 against target 57 gives -60, which is held at -50. The bars run from -100 to
    // 100, so neither gets more than halfway from the centre to an end.
    return std::clamp(RoundHalfUpToInt((note - target) * 100.0), -kLargestDeviation, kLargestDeviation);
}
} // namespace

IlderockEditor::IlderockEditor(YEditorContext& context)
    : YProductEditor(context), effect_(context.GetEffectAs<IlderockAudioEffectPlugin>())
{
}

void IlderockEditor::DescribePanel(YPanelLayout& layout) const
{
    layout.SetGroup(IlderockAudioEffectPlugin::kTuningGroup, {.columns = {1, 1, 1}});
    layout.SetGroup(IlderockAudioEffectPlugin::kEffectsGroup, {.framed = true, .columns = {1, 1, 1}});
}

void IlderockEditor::CreateControls(YControl& container)
{
    // Both copies are filled before the controls exist, because the keyboard and the selector are
    // built on them and show them at once.
    notes_ = effect_.GetScale();
    scaleType_ = static_cast<int>(effect_.GetScaleType());
    AddScalePanel(container);
    AddIndicator(container);
}

void IlderockEditor::AddScalePanel(YControl& container)
{
    auto& panel = container.AddChild<YPanel>("Scale");
    panel.SetCaption(TranslateText("Scale"), YCaptionType::Normal);
    panel.help = TranslateText(kScaleHelp);
    container.AddLayout<YLayoutTop>().Add(panel);

    auto reset = std::make_unique<YCaptionButton>("Reset", YContent(TranslateText("Reset")));
    reset->help = TranslateText(kResetHelp);
    // Connected while `reset` still owns the button; the move into the panel below leaves the
    // pointer empty. The callback refreshes at once, so the keyboard doesn't wait for the next
    // idle tick.
    reset->onClick.Connect(this, [this] {
        effect_.ResetScale();
        UpdateScale();
    });
    panel.AddCaptionButton(std::move(reset));

    auto& piano = panel.AddChild<YPiano>("piano");
    piano.SetScrollControlsVisible(false);
    piano.layoutRatio.x = 0;
    piano.octaves = 1;
    piano.firstOctave = 0;
    piano.marks = notes_;
    // A click has already changed `notes_` through the marks, so the whole set goes to the effect,
    // which works out which notes differ.
    piano.clickEvent.Connect(this, [this] { effect_.SetScale(notes_); });
    panel.AddLayout<YLayoutLeft>().Add(piano);
    piano_ = &piano;

    // The buttons apply the chosen preset from their note up.
    YLayout& notes = panel.AddLayout<YLayoutTop>();
    for (int root = 0; root < ScaleAdapter::kNoteCount; ++root)
    {
        auto& button = panel.AddChild<YButton>(NoteName(root), YContent(NoteName(root)));
        button.SetFont(YStdFont::Large1);
        button.minimalClientSize.height = kNoteButtonHeight;
        // The root is captured by value, one for each button, while the preset is read through
        // `this` at the click, so a button follows the selector's latest choice.
        button.onClick.Connect(this, [this, root] {
            effect_.SelectScale(static_cast<ScaleAdapter::Type>(scaleType_), root);
            UpdateScale();
        });
        notes.Add(button);
    }

    auto& selector = panel.AddChild<YSelector>("ScaleType", std::make_unique<YValueList>(&scaleType_, kScaleTypeNames));
    selector.SetFont(YStdFont::Bold);
    selector.minimalClientSize.height = kSelectorHeight;
    selector.auxiliary = true;
    selector.onChange.Connect(this, [this] { effect_.SetScaleType(static_cast<ScaleAdapter::Type>(scaleType_)); });
    panel.AddLayout<YLayoutTop>().Add(selector);
    typeSelector_ = &selector;
}

void IlderockEditor::AddIndicator(YControl& container)
{
    auto& indicator = container.AddChild<YStatic>("Log", YContent(""));
    indicator.layoutRatio = {100, 100};
    indicator.minimalClientSize = kIndicatorSize;
    indicator.help = TranslateText(kIndicatorHelp);
    container.AddLayout<YLayoutTop>().Add(indicator);
    indicator_ = &indicator;
    // A new label starts empty. Forgetting the last markup makes the update below fill it;
    // otherwise, reopening the editor with an unchanged correction would compare equal and leave
    // the label blank.
    shown_ = {};
    UpdateTuningIndicator();
}

void IlderockEditor::DestroyControls(YControl& /*container*/)
{
    // Idle and outdated calls that come after this find null pointers and return early.
    piano_ = nullptr;
    typeSelector_ = nullptr;
    indicator_ = nullptr;
}

void IlderockEditor::OnIdle()
{
    UpdateTuningIndicator();
    // The host automates the notes, and the piano shows them.
    UpdateScale();
}

void IlderockEditor::OnOutdated()
{
    UpdateScale();
}

void IlderockEditor::UpdateScale()
{
    // Stands for the selector too, as both pointers are set and cleared together.
    if (piano_ == nullptr)
        return;
    if (const ScaleAdapter::Notes notes = effect_.GetScale(); notes != notes_)
    {
        // The copy is replaced before the redraw, since the keyboard draws its marks from it.
        notes_ = notes;
        piano_->Invalidate();
    }
    if (const int type = static_cast<int>(effect_.GetScaleType()); type != scaleType_)
    {
        // Written first, because the selector's value list points at this variable and reads the
        // new choice from it.
        scaleType_ = type;
        typeSelector_->Actualise();
    }
}

YString IlderockEditor::FormatIndicator(const IlderockAudioEffectPlugin::Correction& correction)
{
    const int target = correction.targetNote;
    // Any negative target means that no note is chosen. Without this test, `ToCents()` would
    // measure from the negative number and push both bars to +50. With target 57, input 57.2 and
    // output 57.05, the bars get 20 and 5.
    const bool chosen = target >= 0;
    YStringFormatter formatter{YString(kIndicatorMarkup)};
    formatter.Arg(chosen ? NoteName(target) : YString())
        .Arg(chosen ? ToCents(correction.inputNote, target) : 0)
        .Arg(chosen ? ToCents(correction.outputNote, target) : 0);
    return formatter.ToString();
}

void IlderockEditor::UpdateTuningIndicator()
{
    if (indicator_ == nullptr)
        return;
    // The copy is taken under the plug-in lock; the text is built outside it.
    const YString markup = FormatIndicator(effect_.GetCorrection());
    // The markup holds whole cents, so a drift too small to change the rounded figures costs no
    // rebuild of the label.
    if (markup == shown_)
        return;
    shown_ = markup;
    indicator_->SetContent(YContent::FromSTML(markup));
}
