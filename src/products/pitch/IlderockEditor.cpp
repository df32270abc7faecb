#include "products/pitch/IlderockEditor.h"

#include "core/math/Rounding.h"
#include "core/text/Translation.h"
#include "core/text/YStringFormatter.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "plugin/core/editor/YEditorContext.h"
#include "values/text/NoteText.h"

#include <algorithm>

namespace
{
constexpr YSize kIndicatorSize{300, 60};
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
    return std::clamp(RoundHalfUpToInt((note - target) * 100.0), -kLargestDeviation, kLargestDeviation);
}
} // namespace

IlderockEditor::IlderockEditor(YEditorContext& context) : YProductEditor(context)
{
}

void IlderockEditor::CreateControls(YControl& container)
{
    auto& indicator = container.AddChild<YStatic>("Log", YContent(""));
    indicator.layoutRatio = {100, 100};
    indicator.minimalClientSize = kIndicatorSize;
    indicator.help = TranslateText(kIndicatorHelp);
    container.AddLayout<YLayoutTop>().Add(indicator);
    indicator_ = &indicator;
    shown_ = {};
    UpdateTuningIndicator();
}

void IlderockEditor::DestroyControls(YControl& /*container*/)
{
    indicator_ = nullptr;
}

void IlderockEditor::OnIdle()
{
    UpdateTuningIndicator();
}

YString IlderockEditor::FormatIndicator(const IlderockAudioEffectPlugin::Correction& correction)
{
    const int target = correction.targetNote;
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
    const YString markup = FormatIndicator(GetContext().GetEffectAs<IlderockAudioEffectPlugin>().GetCorrection());
    if (markup == shown_)
        return;
    shown_ = markup;
    indicator_->SetContent(YContent::FromSTML(markup));
}
