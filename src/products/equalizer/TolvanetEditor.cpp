#include "products/equalizer/TolvanetEditor.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "plugin/analyzer/display/YAnalyzerButtons.h"
#include "plugin/core/editor/YEditorContext.h"
#include "products/equalizer/TolvanetAudioEffectPlugin.h"
#include "products/equalizer/TolvanetDisplay.h"

namespace
{
constexpr const char* kAutoListenHelp =
    "<name>Auto-listen button</name> enables auto-listen feature, which temporarily changes the equalizer shape when "
    "dragging a band to let you show what the particular band is actually doing. For example, when dragging a peak "
    "filter, the equalizer disables other bands and changes this one to a band pass filter, so that you would listen "
    "to the frequencies the peak filter is modifying. <p>Also when this is enabled, you can click anywhere in the "
    "field and the equalizer will let you listen to frequencies at that position. Vertical position controls the "
    "band-width. You can also hold shift to get this feature.";
} // namespace

TolvanetEditor::TolvanetEditor(YEditorContext& context)
    : YProductEditor(context), effect_(context.GetEffectAs<TolvanetAudioEffectPlugin>())
{
}

TolvanetEditor::~TolvanetEditor() = default;

void TolvanetEditor::CreateControls(YControl& container)
{
    CreateButtonRow(container);
    display_ = &container.AddChild<TolvanetDisplay>(effect_.GetAnalyzer(), effect_.GetEqualizer());
    container.SetClientControl(display_);
}

void TolvanetEditor::CreateButtonRow(YControl& container)
{
    auto& row = container.AddChild<YContainer>("AnalyzerButtons");
    row.AddLayout<YLayoutTop>();
    container.AddLayout<YLayoutTop>().Add(row);

    auto& autoListen = row.AddChild<YButton>("AutoListen", YContent(TranslateText("Auto-listen")));
    autoListen.SetShowBackground(false);
    autoListen.SetFont(YStdFont::Bold);
    autoListen.SetHelp(TranslateText(kAutoListenHelp));
    autoListen.switchable = true;
    autoListen.onClick.Connect(&autoListen, [this] { GuardEntry("OnAutoListen", [this] { OnAutoListenClicked(); }); });
    row.GetLastLayout()->Add(autoListen);
    autoListen_ = &autoListen;
    FollowAutoListen();

    buttons_ =
        std::make_unique<YAnalyzerButtons>(row, effect_.GetAnalyzer(), nullptr, YAnalyzerButtons::Options{.pre = true});
}

void TolvanetEditor::OnAutoListenClicked()
{
    YEqualizerProcessorPlugin& equalizer = effect_.GetEqualizer();
    {
        const YLockGuard guard(equalizer.GetLock());
        equalizer.listening.autoListen = autoListen_->IsSwitched();
    }
    equalizer.UpdateFilters();
}

void TolvanetEditor::FollowAutoListen()
{
    bool autoListen = false;
    {
        YEqualizerProcessorPlugin& equalizer = effect_.GetEqualizer();
        const YLockGuard guard(equalizer.GetLock());
        autoListen = equalizer.listening.autoListen;
    }
    if (autoListen != autoListen_->IsSwitched())
        autoListen_->SetSwitched(autoListen);
}

void TolvanetEditor::DestroyControls(YControl& /*container*/)
{
    buttons_.reset();
    display_ = nullptr;
    autoListen_ = nullptr;
}

void TolvanetEditor::OnIdle()
{
    if (display_ == nullptr)
        return;
    bool filtersChanged = false;
    {
        YEqualizerProcessorPlugin& equalizer = effect_.GetEqualizer();
        const YLockGuard guard(equalizer.GetLock());
        filtersChanged = equalizer.TakeFiltersChanged();
    }
    FollowAutoListen();
    buttons_->Update();
    display_->Update();
    if (filtersChanged)
        display_->InvalidateAll();
}

void TolvanetEditor::OnOutdated()
{
    if (display_ != nullptr)
        display_->Outdate();
}
