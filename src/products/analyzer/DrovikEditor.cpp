/*
 * Builds the analyzer's controls and keeps them current: meters at the right, a row of buttons at
 * the top and the display in the remaining area. CreateControls() starts the effect's measuring
 * before it makes the meters that read it. OnIdle() then brings the screen up to date in a fixed
 * order, from the channel count and window to the meters, buttons and display. DestroyControls()
 * sets display_ to null, after which OnIdle() and OnOutdated() do nothing.
 */
#include "products/analyzer/DrovikEditor.h"

#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "gui/meters/LoudnessMeter.h"
#include "gui/meters/MeterAxes.h"
#include "gui/meters/PeakMeters.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/control/YSpacer.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/layouts/YLayoutOccupyBorder.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "plugin/analyzer/display/YAnalyzerButtons.h"
#include "plugin/analyzer/display/YAnalyzerDisplay.h"
#include "plugin/analyzer/editor/YAdvancedSettings.h"
#include "plugin/core/editor/EffectMeters.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YPanelLayout.h"
#include "products/analyzer/DrovikAudioEffectPlugin.h"

namespace
{
constexpr int kBorder = 4;
constexpr YSize kSpacerSize{8, 8};

constexpr const char* kMetersHelp =
    "<name>Meters panel</name> contains a powerful metering system for up to 8 surround channels. The meter always "
    "shows actual channels being processed, thus in M/S mode, it shows mono and stereo channels. Each of the meters "
    "contains a box with maximum value. Click on the box to reset the value. <p><value>Peak</value> shows an input "
    "peak meter. <p><value>LU</value> meter shows loudness according to ITU-R BS.1770-1 and EBU 3341 "
    "specifications, particularly EBU-18. Units are LU, which essentially equal decibels. Use loudness meter to "
    "compare loudness between multiple audio materials.";
} // namespace

DrovikEditor::DrovikEditor(YEditorContext& context, MeterStrip::Clock clock)
    : YProductEditor(context), effect_(context.GetEffectAs<DrovikAudioEffectPlugin>()), meters_(std::move(clock))
{
}

// Defined here because the header only declares YAnalyzerButtons, and std::unique_ptr needs the
// complete type to delete it.
DrovikEditor::~DrovikEditor() = default;

void DrovikEditor::DescribePanel(YPanelLayout& layout) const
{
    layout.fillsPanel = true;
}

void DrovikEditor::CreateControls(YControl& container)
{
    YSpectralAnalyzerAdvanced& analyzer = effect_.GetAnalyzer();
    CreateMeters(container);

    auto& buttonRow = container.AddChild<YContainer>("AnalyzerButtons");
    buttonRow.AddLayout<YLayoutTop>();
    container.AddLayout<YLayoutTop>().Add(buttonRow);
    // display_ is not set yet at this point. Capturing `this` lets the button read the pointer
    // when it is clicked. The analyzer is captured by reference to the effect's own object, not to
    // this method's local name, so it outlives the call.
    const auto showSettings = [this, &analyzer] {
        // The last thing the button does: nothing of the editor is touched after the window, whatever it answers.
        static_cast<void>(YSpectralAnalyzerAdvanced::YAdvancedSettings::Show(analyzer, display_, false));
    };
    buttons_ = std::make_unique<YAnalyzerButtons>(buttonRow, analyzer, showSettings, YAnalyzerButtons::Options{});

    display_ = &container.AddChild<YAnalyzerDisplay>(analyzer);
    container.SetClientControl(display_);
}

void DrovikEditor::CreateMeters(YControl& container)
{
    // The meters read the measurements until DestroyControls() stops them, before the panel deletes the meters.
    measurements_ = &effect_.StartMeasuring();

    auto& panel = container.AddChild<YContainer>("Meters");
    panel.SetHelp(TranslateText(kMetersHelp));
    panel.AddLayout<YLayoutOccupyBorder>(kBorder, kBorder, kBorder, kBorder);
    auto& row = panel.AddLayout<YLayoutHorizontal>();
    container.AddLayout<YLayoutRight>().Add(panel);

    row.Add(panel.AddChild<YPeakMeter::AxisdB>());
    auto& peak = panel.AddChild<YPeakMeter::PeakMeter>("Peak");
    row.Add(peak);
    // The peak bars take their levels from the measurements by channel number; the loudness meter
    // below is added without a source, since it refers to the measurer itself.
    meters_.Add(peak, *measurements_);
    row.Add(panel.AddChild<YSpacer>("Spacer", kSpacerSize));
    row.Add(YPeakMeter::AxisdBLogarithmic::Create(panel));
    // It reads the measurer that the audio thread feeds, and is given the effect's lock along with
    // it.
    auto& loudness =
        panel.AddChild<YPeakMeter::LoudnessMeterITU1770>("LU", measurements_->loudness, effect_.GetLock(), true);
    row.Add(loudness);
    meters_.Add(loudness);
    FollowFormat();
}

void DrovikEditor::FollowFormat()
{
    // Runs once at creation and again on every idle, so a channel count that changes while the
    // editor is open is picked up.
    FollowEffectChannels(meters_, effect_, YPeakMeter::kMaxChannels);
}

void DrovikEditor::FollowChannelWindow()
{
    // If the strip has moved to channel 8 while the measurements still start at 0, their window is
    // moved to 8 and begins anew.
    const int first = meters_.GetFirstChannel();
    // Compared before locking, so that an idle without a change does not compete with the audio
    // thread for the lock.
    if (first == measurements_->GetFirstChannel())
        return;
    const YLockGuard guard(effect_.GetLock());
    measurements_->SetFirstChannel(first);
}

void DrovikEditor::DestroyControls(YControl& /*container*/)
{
    buttons_.reset();
    display_ = nullptr;
    measurements_ = nullptr;
    effect_.StopMeasuring();
}

void DrovikEditor::OnIdle()
{
    // Stands for all the controls: display_ is set last in CreateControls() and cleared together
    // with buttons_ and measurements_, which are used below without checks of their own.
    if (display_ == nullptr)
        return;
    // Count and window come before the meters' update, so that the meters ask for channels that
    // are being measured; for one outside the window, Take() gives 0.
    FollowFormat();
    FollowChannelWindow();
    meters_.Update();
    buttons_->Update();
    display_->Update();
}

void DrovikEditor::OnOutdated()
{
    if (display_ != nullptr)
        display_->Outdate();
}
