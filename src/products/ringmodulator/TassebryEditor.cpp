/*
 * Puts an on/off button into the caption of each oscillator's panel and keeps it in step with the
 * hidden enable parameter. A click goes through OnClicked() to the parameter handle, and a change
 * of the parameter comes back through Follow(). Both directions share the flag in switches_, which
 * the button is given by address.
 */
#include "products/ringmodulator/TassebryEditor.h"

#include "core/text/Translation.h"
#include "core/text/YStringFormatter.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YControl.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YPanelLayout.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "plugin/core/editor/YPluginParameters.h"

namespace
{
constexpr const char* kShapeHelp = "<name>Oscillator {0} shape</name> defines shape of an oscillator.";
constexpr const char* kEnableHelp = "<name><img icon=enable> button</name> enables or disables the oscillator.";

int EnableIndex(int oscillator)
{
    return TassebryAudioEffectPlugin::IndexOf(oscillator, RingOscillator::kEnable);
}
} // namespace

TassebryEditor::TassebryEditor(YEditorContext& context) : YProductEditor(context)
{
    for (int oscillator = 0; oscillator < std::ssize(switches_); ++oscillator)
    {
        // Connected before any controls exist, so Follow() has to cope with a missing panel.
        if (YParameterHandle* const enable = context.FindParameter(EnableIndex(oscillator)))
            enable->onChange.Connect(this, [this, oscillator] { Follow(oscillator); });
    }
}

void TassebryEditor::DescribePanel(YPanelLayout& layout) const
{
    using Effect = TassebryAudioEffectPlugin;
    for (int oscillator = 0; oscillator < Effect::kOscillatorCount; ++oscillator)
    {
        // The groups of the later oscillators stand beside the first one's.
        layout.SetGroup(Effect::IndexOf(oscillator, RingOscillator::kGroup), {.framed = oscillator > 0});
        // Its switch is the group's caption button.
        layout.Set(Effect::IndexOf(oscillator, RingOscillator::kEnable), {.hidden = true});
    }
}

void TassebryEditor::CreateControls(YControl& /*container*/)
{
    const YPluginParameters& panel = GetContext().GetParameterPanel();
    for (int oscillator = 0; oscillator < std::ssize(switches_); ++oscillator)
    {
        if (YControl* const shape = panel.GetSpecialControl(TassebryAudioEffectPlugin::ShapeIndexOf(oscillator)))
            shape->help = FormatText(kShapeHelp, oscillator + 1);
        Switch& entry = switches_[oscillator];
        entry.panel = panel.GetControl(TassebryAudioEffectPlugin::IndexOf(oscillator, RingOscillator::kGroup));
        // Without a panel there is nowhere to put a button; Follow() still keeps the flag up to
        // date.
        if (entry.panel == nullptr)
            continue;
        // The flag is set before the button is given its address. It lives in a member array, so
        // the address holds as long as the editor does.
        entry.on = GetContext().FindParameter(EnableIndex(oscillator))->GetValue() > 0.5;
        auto button = std::make_unique<YCaptionButton>("Enable", YContent(YStdIcon::Enable), true, &entry.on);
        button->help = TranslateText(kEnableHelp);
        button->onClick.Connect(this, [this, oscillator] { OnClicked(oscillator); });
        // The panel takes ownership, so the help text and click handler are set before the move.
        entry.panel->AddCaptionButton(std::move(button));
    }
}

void TassebryEditor::DestroyControls(YControl& /*container*/)
{
    // The parameter panel owns these controls, so the pointers are dropped here. The handles stay
    // connected, and a later Follow() sees null and skips the redraw.
    for (Switch& entry : switches_)
        entry.panel = nullptr;
}

void TassebryEditor::OnClicked(int oscillator)
{
    // The handle tells the host, and the effect enables the oscillator's other controls or greys them out.
    GetContext().FindParameter(EnableIndex(oscillator))->SetValue(switches_[oscillator].on ? 1.0 : 0.0);
}

void TassebryEditor::Follow(int oscillator)
{
    Switch& entry = switches_[oscillator];
    // Values above 0.5 count as on, which matches the 1.0 and 0.0 that OnClicked() writes.
    entry.on = GetContext().FindParameter(EnableIndex(oscillator))->GetValue() > 0.5;
    if (entry.panel != nullptr)
        entry.panel->Invalidate();
}
