/*
 * Builds the equalizer's editor, connects its buttons and keeps what it shows in step with the
 * effect. CreateControls() makes the band editors first, as the table and the display's band graph
 * are both tied to them, and DestroyControls() lets go of everything again. Between the two,
 * OnIdle() polls for changed filters and the auto-listen setting, and OnOutdated() shows the
 * stored state anew. The stored areas, the auto-listen setting and the changed flag are shared
 * with the effect and are accessed under the equalizer's lock.
 */
#include "products/equalizer/TolvanetEditor.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "plugin/analyzer/display/YAnalyzerButtons.h"
#include "plugin/analyzer/editor/YAdvancedSettings.h"
#include "plugin/core/editor/ParameterControls.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YPanelLayout.h"
#include "plugin/equalizer/editor/AreasGraphSync.h"
#include "plugin/equalizer/editor/YEqualizerBandEditors.h"
#include "products/equalizer/TolvanetAreasEditor.h"
#include "products/equalizer/TolvanetAudioEffectPlugin.h"
#include "products/equalizer/TolvanetBandTable.h"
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

constexpr const char* kAreasHelp = "<name>Areas button</name> displays settings of visual areas, which are useful for "
                                   "better orientation in the frequency spectrum.";
} // namespace

TolvanetEditor::TolvanetEditor(YEditorContext& context)
    : YProductEditor(context), effect_(context.GetEffectAs<TolvanetAudioEffectPlugin>())
{
}

// Defined here because the header merely declares the classes that the unique pointers hold, and
// deleting them needs the full types.
TolvanetEditor::~TolvanetEditor() = default;

void TolvanetEditor::DescribePanel(YPanelLayout& layout) const
{
    layout.fillsPanel = true;
    layout.Set(TolvanetAudioEffectPlugin::kDryWet, {.columns = {3, 3, 3}});
}

void TolvanetEditor::CreateControls(YControl& container)
{
    // Has to come before CreateBandsPanel(), which dereferences it. The context must know the
    // bands' special parameter, as the pointer found is dereferenced at once.
    bandEditors_ = std::make_unique<YEqualizerBandEditors>(
        effect_.GetEqualizer(), GetControlKind(),
        *GetContext().FindSpecialParameter(TolvanetAudioEffectPlugin::kBandsSpecialParameter));
    CreateButtonRow(container);
    CreateBandsPanel(container);
    display_ = &container.AddChild<TolvanetDisplay>(effect_.GetAnalyzer(), effect_.GetEqualizer());
    container.SetClientControl(display_);
    // Needs both the band editors and the display, so it follows the creation of the two.
    bandEditors_->AttachGraph(*display_, display_->GetEqualizerGraphs().GetBandGraph());
    // Writes into the display's areas graph, so it cannot run before display_ is set.
    ShowStoredAreas();
}

YValueControlKind TolvanetEditor::GetControlKind() const
{
    // The mode may be missing, and sliders are used then. It is read while the controls are
    // created, so a later change of mode does not alter the band editors that exist.
    const int* mode = effect_.GetRampSet().editorMode;
    return GetValueControlKind(mode != nullptr ? static_cast<YEditorMode>(*mode) : YEditorMode::Sliders);
}

void TolvanetEditor::CreateBandsPanel(YControl& container)
{
    auto& bands = container.AddChild<YPanel>("editors");
    bands.SetCaption(TranslateText("Bands"), YCaptionType::Small);
    bands.collapsable = true;
    bands.collapsed = true;
    container.AddLayout<YLayoutBottom>().Add(bands);

    auto& reset = bands.AddCaptionButton(std::make_unique<YCaptionButton>("Reset", YContent(TranslateText("Reset"))));
    reset.help = TranslateText("<name>Reset button</name> restores the original equalizer settings.");
    // The answer can be dropped, since the command has already shown a failure in a box over the
    // panel's window.
    reset.onClick.Connect(&bands, [this, &bands] { static_cast<void>(ResetBands(*bandEditors_, bands)); });
    auto& invert =
        bands.AddCaptionButton(std::make_unique<YCaptionButton>("Invert", YContent(TranslateText("Invert"))));
    invert.help = TranslateText("<name>Invert button</name> inverts gains of all bands.");
    invert.onClick.Connect(&bands, [this, &bands] { static_cast<void>(InvertAllGains(*bandEditors_, bands)); });

    CreateBandTable(bands, *bandEditors_);
}

void TolvanetEditor::OnAreasClicked(YButton& button)
{
    YFrequencyAreasGraph& graph = display_->GetEqualizerGraphs().GetAreasGraph();
    // The graph holds the areas being edited, and this stores them in the equalizer. It is the
    // opposite of ShowStoredAreas().
    const auto keepAreas = [this, &graph] {
        YEqualizerProcessorPlugin& equalizer = effect_.GetEqualizer();
        {
            // The inner scope frees the lock before the host is told and the display repaints, so
            // neither happens while the processing lock is held by this function.
            const YLockGuard guard(equalizer.GetLock());
            CopyAreasFromGraph(graph, equalizer.areas);
        }
        effect_.SendHostRequest(YHostRequest::StateEdited);
        display_->InvalidateAll();
    };
    // The last thing the button does: nothing of the editor is touched after the command, whatever it answers.
    static_cast<void>(OpenAreasEditor(button, graph, keepAreas, areasEditor_));
}

void TolvanetEditor::ShowStoredAreas()
{
    YEqualizerProcessorPlugin& equalizer = effect_.GetEqualizer();
    const YLockGuard guard(equalizer.GetLock());
    CopyAreasToGraph(equalizer.areas, display_->GetEqualizerGraphs().GetAreasGraph());
}

void TolvanetEditor::CreateButtonRow(YControl& container)
{
    auto& row = container.AddChild<YContainer>("AnalyzerButtons");
    row.AddLayout<YLayoutTop>();
    container.AddLayout<YLayoutTop>().Add(row);

    auto& areas = row.AddChild<YButton>("Areas", YContent(TranslateText("Areas")));
    areas.SetShowBackground(false);
    areas.SetFont(YStdFont::Bold);
    areas.SetHelp(TranslateText(kAreasHelp));
    areas.onClick.Connect(&areas, [this, &areas] { GuardEntry("OnAreas", [&] { OnAreasClicked(areas); }); });
    row.GetLastLayout()->Add(areas);

    auto& autoListen = row.AddChild<YButton>("AutoListen", YContent(TranslateText("Auto-listen")));
    autoListen.SetShowBackground(false);
    autoListen.SetFont(YStdFont::Bold);
    autoListen.SetHelp(TranslateText(kAutoListenHelp));
    autoListen.switchable = true;
    autoListen.onClick.Connect(&autoListen, [this] { GuardEntry("OnAutoListen", [this] { OnAutoListenClicked(); }); });
    row.GetLastLayout()->Add(autoListen);
    autoListen_ = &autoListen;
    // Brings the new button to the stored setting at once. It uses autoListen_, so the pointer has
    // to be set first.
    FollowAutoListen();

    // The full settings: the equalizer has no parameters of its own for the analyzer's switch, averaging and
    // smoothness.
    YSpectralAnalyzerAdvanced& analyzer = effect_.GetAnalyzer();
    // The display does not exist yet while this row is built, so the handler keeps the editor and
    // reads display_ at the click.
    const auto showSettings = [this, &analyzer] {
        // The last thing the button does: nothing of the editor is touched after the window, whatever it answers.
        static_cast<void>(YSpectralAnalyzerAdvanced::YAdvancedSettings::Show(analyzer, display_, true));
    };
    buttons_ = std::make_unique<YAnalyzerButtons>(row, analyzer, showSettings, YAnalyzerButtons::Options{.pre = true});
}

// Takes the button's state as the new setting and stores it under the lock, then lets the filters
// follow.
void TolvanetEditor::OnAutoListenClicked()
{
    YEqualizerProcessorPlugin& equalizer = effect_.GetEqualizer();
    {
        const YLockGuard guard(equalizer.GetLock());
        equalizer.listening.autoListen = autoListen_->IsSwitched();
    }
    // The plugin's UpdateFilters() also sends StateEdited, so the host needs no separate request
    // here.
    equalizer.UpdateFilters();
}

void TolvanetEditor::FollowAutoListen()
{
    // The setting is copied out under the lock and the button is changed after it is freed.
    bool autoListen = false;
    {
        YEqualizerProcessorPlugin& equalizer = effect_.GetEqualizer();
        const YLockGuard guard(equalizer.GetLock());
        autoListen = equalizer.listening.autoListen;
    }
    // This runs on each idle while the controls exist, so the button is left alone unless its
    // state differs from the setting.
    if (autoListen != autoListen_->IsSwitched())
        autoListen_->SetSwitched(autoListen);
}

// The objects that work on the controls go first. The display and the button belong to the
// container's tree, so their pointers are cleared, not deleted; a null display_ then makes
// OnIdle() and OnOutdated() return early.
void TolvanetEditor::DestroyControls(YControl& /*container*/)
{
    areasEditor_.reset();
    bandEditors_.reset();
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
        // Fetched under the lock but acted on after it, so that no painting work is done while the
        // lock is held.
        filtersChanged = equalizer.TakeFiltersChanged();
    }
    // Picks up a setting that was changed by something other than the button.
    FollowAutoListen();
    buttons_->Update();
    display_->Update();
    // Update() runs on each idle, while the full repaint is kept for changed filters.
    if (filtersChanged)
        display_->InvalidateAll();
}

void TolvanetEditor::OnOutdated()
{
    if (display_ == nullptr)
        return;
    // The areas are copied first, so that the graph already holds the stored ones when the display
    // is outdated.
    ShowStoredAreas();
    display_->Outdate();
    bandEditors_->RefreshControls();
}
