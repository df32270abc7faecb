/*
 * Builds the goniometer and a row of meters over the effect's live measurements. CreateControls()
 * starts the measuring and gives the controls references into the readings, OnIdle() polls them
 * for changes, and DestroyControls() ends the measuring. The readings must outlive their use by
 * the controls, so nothing here may read them after that.
 */
#include "products/scope/VaddickEditor.h"

#include "core/text/Translation.h"
#include "gui/meters/LoudnessMeter.h"
#include "gui/meters/MeterAxes.h"
#include "gui/meters/PeakMeters.h"
#include "gui/window/control/YSpacer.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/layouts/YLayoutOccupyBorder.h"
#include "plugin/core/editor/EffectMeters.h"
#include "plugin/core/editor/YEditorContext.h"
#include "products/scope/VaddickAudioEffectPlugin.h"
#include "products/scope/YAudioPhaseScope.h"

namespace
{
constexpr int kBorder = 4;
constexpr int kStereoChannels = 2;
constexpr YSize kSpacerSize{8, 8};
// One pixel for each cell, the size at which the picture needs no mixing.
constexpr YSize kScopeSize{PhaseScopeGrid::kSize, PhaseScopeGrid::kSize};
constexpr double kLoudnessMinimum = -36.0; // LU
constexpr double kLoudnessMaximum = 18.0;
// Divides the range evenly: from -36 to 18 is 54 LU, nine steps of 6.
constexpr int kLoudnessStep = 6;

constexpr const char* kScopeHelp = "<name>Phase scope</name> shows current phase distribution. Ideal recording is "
                                   "represented by not too thick but not too thin vertical ellipse.";

void AddSpacer(YControl& container, YLayout& row)
{
    auto& spacer = container.AddChild<YSpacer>("Spacer", kSpacerSize);
    spacer.layoutRatio = {0, 0};
    row.Add(spacer);
}
} // namespace

VaddickEditor::VaddickEditor(YEditorContext& context, MeterStrip::Clock clock)
    : YProductEditor(context), effect_(context.GetEffectAs<VaddickAudioEffectPlugin>()), meters_(std::move(clock))
{
}

VaddickEditor::~VaddickEditor() = default;

void VaddickEditor::CreateControls(YControl& container)
{
    container.AddLayout<YLayoutOccupyBorder>(kBorder, kBorder, kBorder, kBorder);
    auto& row = container.AddLayout<YLayoutHorizontal>();
    // The goniometer and the loudness meter take this lock because the processing changes what
    // they read. The peak meters are given published peaks and no lock.
    YSynchronizer& lock = effect_.GetLock();
    // The controls read the measurements until DestroyControls() stops them, before the panel deletes the controls.
    ScopeMeasurements& readings = effect_.StartMeasuring();

    scope_ = &container.AddChild<YAudioPhaseScope>("scope", readings.grid, lock);
    scope_->help = TranslateText(kScopeHelp);
    scope_->minimalClientSize = kScopeSize;
    scope_->layoutRatio = {0, 0};
    row.Add(*scope_);

    row.Add(container.AddChild<YPeakMeter::AxisdB>(0, kScopeMeters));
    // The meters stand in the row in this order. The pointers lead into the running measurements,
    // so they are good only until StopMeasuring().
    const std::pair<const char*, YPublishedPeaks<kMaxChannelsPerGroup>*> outputPeaks[] = {
        {"Peak", &readings.peaks.samplePeaks}, {"True", &readings.peaks.truePeaks}};
    for (const auto& [title, peaks] : outputPeaks)
    {
        auto& meter = container.AddChild<YPeakMeter::PeakMeter>(title, kScopeMeters);
        row.Add(meter);
        meters_.Add(meter, *peaks);
    }
    AddSpacer(container, row);
    row.Add(container.AddChild<YPeakMeter::AxisdB>(0, kScopeMeters));
    auto& midSide = container.AddChild<YPeakMeter::PeakMeter>("M/S", kScopeMeters);
    row.Add(midSide);
    // Unlike the two meters before it, this one shows the input: its first bar is the mid and its
    // second the side, as MeasureInput() raises them.
    meters_.Add(midSide, readings.midSidePeaks);
    AddSpacer(container, row);
    // The loudness needs an axis of its own, as its range is in LU and the other meters' axes are
    // in dB.
    row.Add(container.AddChild<YPeakMeter::AxisdBLogarithmic>(kLoudnessMinimum, kLoudnessMaximum, kLoudnessStep,
                                                              kScopeMeters));
    auto& loudness =
        container.AddChild<YPeakMeter::LoudnessMeterITU1770>("LU", readings.loudness, lock, true, kScopeMeters);
    row.Add(loudness);
    meters_.Add(loudness);
    // Before the window takes its size from them, so that it leaves no room for bars that never show.
    FollowChannels();
}

void VaddickEditor::DestroyControls(YControl& /*container*/)
{
    // OnIdle() takes the null as its sign to do nothing, so it reaches neither the scope nor the
    // readings once they are gone.
    scope_ = nullptr;
    effect_.StopMeasuring();
}

void VaddickEditor::OnIdle()
{
    if (scope_ == nullptr)
        return;
    // Before the update, so that the meters read their values with the current channel count.
    FollowChannels();
    meters_.Update();
    // Repaints only if the grid's block count has moved, so idle calls without new audio cost
    // little.
    scope_->Refresh();
}

void VaddickEditor::FollowChannels()
{
    // The scope is stereo only, and before the first start of the processing too.
    FollowEffectChannels(meters_, effect_, kStereoChannels);
}
