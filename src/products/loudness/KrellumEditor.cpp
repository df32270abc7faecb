/*
 * Builds the loudness analyzer's panel and keeps its settings in step with the effect.
 * CreateControls() starts the measuring, makes the meters on the readings it receives and then the
 * two settings controls. Those edit shownMode_ and shownOffset_, the editor's own copies:
 * OnSettingsChanged() carries an edit to the effect, and FollowEffect() brings changes of the
 * effect back on every idle call. DestroyControls() ends the measuring again.
 */
#include "products/loudness/KrellumEditor.h"

#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/values/YSelector.h"
#include "gui/controls/values/YTracker.h"
#include "gui/meters/LoudnessMeter.h"
#include "gui/meters/MeterAxes.h"
#include "gui/meters/PeakMeters.h"
#include "gui/window/control/YSpacer.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/layouts/YLayoutOccupyBorder.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "plugin/core/editor/EffectMeters.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YPanelLayout.h"
#include "products/loudness/KrellumAudioEffectPlugin.h"
#include "values/choices/YValueList.h"
#include "values/numbers/YValueNumber.h"

#include <array>

namespace
{
constexpr int kBorder = 4;
constexpr YSize kSpacerSize{8, 8};
constexpr double kOffsetLimit = 40.0; // LU either way
constexpr int kOffsetTrackerWidth = 80;
// The selector's index, the index into kLoudnessScales and the number of the effect's Scale are
// one and the same, so the three orders must agree. A fourth scale needs its name added here, or
// its entry is a null pointer.
constexpr std::array<const char*, kLoudnessScales.size()> kScaleNames{kLoudnessScales[0].name, kLoudnessScales[1].name,
                                                                      kLoudnessScales[2].name};

constexpr const char* kModeHelp =
    "<name>Mode</name> controls current range. Check EBU standard reference for more information.";
constexpr const char* kOffsetHelp = "<name>Offset</name> lets you move all loudness values up or down and adjust to "
                                    "different standards, such as K-System.";

void AddSpacer(YControl& container, YLayout& column)
{
    column.Add(container.AddChild<YSpacer>("Spacer", kSpacerSize));
}
} // namespace

KrellumEditor::KrellumEditor(YEditorContext& context, MeterStrip::Clock clock)
    : YProductEditor(context), effect_(context.GetEffectAs<KrellumAudioEffectPlugin>()), meters_(std::move(clock))
{
}

KrellumEditor::~KrellumEditor() = default;

void KrellumEditor::DescribePanel(YPanelLayout& layout) const
{
    layout.fillsPanel = true;
}

void KrellumEditor::CreateControls(YControl& container)
{
    container.AddLayout<YLayoutOccupyBorder>(kBorder, kBorder, kBorder, kBorder);
    auto& bottomRow = container.AddLayout<YLayoutBottom>();
    auto& column = container.AddLayout<YLayoutVertical>();
    scales_ = {};

    // The meters read the measurements until DestroyControls() stops them, before the panel deletes the meters.
    LoudnessMeasurements& readings = effect_.StartMeasuring();
    CreateMeters(container, column, readings);
    CreateSettings(container, bottomRow);
    // Needs the controls of CreateSettings(), which it refreshes if the effect's settings differ
    // from the copies.
    FollowEffect();
    // FollowEffect() returns early when the copies already match the effect, as they do when the
    // panel is opened a second time. The new meters would then have no scale applied, so it is
    // applied here in any case.
    scales_.ApplyScale(shownMode_, shownOffset_);
}

void KrellumEditor::CreateMeters(YControl& container, YLayout& column, LoudnessMeasurements& readings)
{
    // The loudness and range meters receive the plug-in lock along with their measurers, while the
    // peak meters work from published peaks and receive none.
    YSynchronizer& lock = effect_.GetLock();
    column.Add(container.AddChild<YPeakMeter::AxisdB>(0, kLoudnessRows));
    const std::pair<const char*, YPublishedPeaks<kMaxChannelsPerGroup>*> peaks[] = {
        {"Peak", &readings.peaks.samplePeaks}, {"True peak", &readings.peaks.truePeaks}};
    for (const auto& [title, published] : peaks)
    {
        auto& meter = container.AddChild<YPeakMeter::PeakMeter>(title, kLoudnessRows);
        column.Add(meter);
        meters_.Add(meter, *published);
    }
    AddSpacer(container, column);

    const std::pair<const char*, YLoudnessMeasurer*> loudness[] = {
        {"Momentary", &readings.momentary}, {"Short-term", &readings.shortTerm}, {"Integrated", &readings.integrated}};
    // Each loudness meter has axes of its own above it. The order of the Add() calls gives the
    // order from the top that GetMeters() promises.
    for (const auto& [title, measurer] : loudness)
    {
        scales_.AddAxes(container, column, kLoudnessRows);
        auto& meter =
            container.AddChild<YPeakMeter::LoudnessMeterITU1770>(title, *measurer, lock, false, kLoudnessRows);
        column.Add(meter);
        meters_.Add(meter);
        scales_.AddMeter(meter);
        AddSpacer(container, column);
    }
    scales_.AddAxes(container, column, kLoudnessRows);
    auto& range =
        container.AddChild<YPeakMeter::LoudnessRangeMeterITU1770>("Range", readings.range, lock, kLoudnessRows);
    column.Add(range);
    meters_.Add(range);
    scales_.AddMeter(range);
    AddSpacer(container, column);
}

void KrellumEditor::CreateSettings(YControl& container, YLayout& row)
{
    // The value list points at shownMode_, so the choice is already stored there when onChange
    // runs, and OnSettingsChanged() needs no argument. The offset's tracker works the same way on
    // shownOffset_.
    mode_ = &container.AddChild<YSelector>("Mode", std::make_unique<YValueList>(&shownMode_, kScaleNames));
    mode_->help = TranslateText(kModeHelp);
    mode_->onChange.Connect(mode_, [this] { OnSettingsChanged(); });
    row.Add(*mode_);

    auto& label = container.AddChild<YStatic>("Offset", "  " + TranslateText("Offset"));
    label.layoutRatio = {0, 0};
    auto offset = std::make_unique<YValueNumber<double>>(&shownOffset_, -kOffsetLimit, kOffsetLimit);
    offset->SetDefault(0.0);
    offset->SetFormat("{0.1}");
    offsetTracker_ = &container.AddChild<YTracker>("Offset", std::move(offset));
    offsetTracker_->minimalClientSize.width = kOffsetTrackerWidth;
    offsetTracker_->labelControl = &label;
    offsetTracker_->help = TranslateText(kOffsetHelp);
    offsetTracker_->onChange.Connect(offsetTracker_, [this] { OnSettingsChanged(); });
    row.Add(label);
    row.Add(*offsetTracker_);
}

// Clears the pointers to the controls first and stops the measuring last. With mode_ null, a later
// OnIdle() returns before it touches the meters, whose readings are gone by then.
void KrellumEditor::DestroyControls(YControl& /*container*/)
{
    mode_ = nullptr;
    offsetTracker_ = nullptr;
    scales_ = {};
    effect_.StopMeasuring();
}

void KrellumEditor::OnIdle()
{
    if (mode_ == nullptr)
        return;
    FollowEffect();
    meters_.Update();
}

void KrellumEditor::OnSettingsChanged()
{
    {
        // The lock covers only the two assignments, so that both values change together for others
        // who take it, and rescaling the meters does not hold it.
        const YLockGuard guard(effect_.GetLock());
        effect_.scale = static_cast<KrellumAudioEffectPlugin::Scale>(shownMode_);
        effect_.offset = shownOffset_;
    }
    scales_.ApplyScale(shownMode_, shownOffset_);
}

void KrellumEditor::FollowEffect()
{
    // Before the first start of the processing the meters show every bar they have.
    FollowEffectChannels(meters_, effect_, YPeakMeter::kMaxChannels);
    int mode = 0;
    double offset = 0.0;
    {
        // Copies both values under one lock, so that the pair belongs together; the comparison and
        // the redrawing work on the copies.
        const YLockGuard guard(effect_.GetLock());
        mode = static_cast<int>(effect_.scale);
        offset = effect_.offset;
    }
    // An exact comparison of the offsets is enough, since the values are only copied between
    // editor and effect, never recalculated. After an edit by the user OnSettingsChanged() has
    // made both sides equal, so the next idle call stops here.
    if (mode == shownMode_ && offset == shownOffset_)
        return;
    shownMode_ = mode;
    shownOffset_ = offset;
    scales_.ApplyScale(shownMode_, shownOffset_);
    // The fields changed without the controls' doing, so the controls have to be refreshed. Both
    // pointers are set and cleared together, which is why testing one suffices.
    if (mode_ != nullptr)
    {
        mode_->Actualise();
        offsetTracker_->Actualise();
    }
}
