/*
 * Shows the compressor's curve, detector levels and meters, and passes side-chain edits to the
 * effect. CreateControls() copies the side-chain settings, builds the panel and the graph with its
 * meters, then fills them once. From then on OnIdle() polls: it compares the effect's curve with
 * the one last shown and fetches new readings if the audio thread has published some. Edits go the
 * other way, through the change handlers connected to the controls. The control pointers are null
 * outside CreateControls() and DestroyControls(), and the functions that draw return early on a
 * null graph.
 */
#include "products/compressor/HaldeenEditor.h"

#include "core/text/Translation.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/values/YTracker.h"
#include "gui/graphs/axes/YStaticAxis.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YPanelLayout.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "values/numbers/YValueFrequency.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kGraphHeight = 300;

// The meters' scale: amplitudes from kMeterFloor to 1.
constexpr double kMeterFloor = 0.001;
// Stretches what lies above the floor so that full scale lands on 1: (1 - 0.001) / (1 - 0.001).
constexpr double kMeterStretch = 1.0 / (1.0 - kMeterFloor);
/// Where the output meter changes colour: -6 dB.
constexpr double kLoudAmplitude = 0.501187;
/// A gain this close to 1 is no reduction, and above the top of the scale the bar is empty.
constexpr double kNoReduction = 0.999;
constexpr double kEmptyBar = 1.000000001;
constexpr double kBeyondTheBar = 2.0;
/// A line there is left out.
constexpr double kNoLevel = -1.0;

constexpr const char* kSideChainHelp =
    "<name>Side-chain panel</name> provides filtering original signal for RMS detection. It is useful when you want "
    "to remove high volume peaks of some frequency content. For example de-essing typically reduces \"s\" sound "
    "contained in about 2.5kHz and above, which is often far louder than the rest of recorded voice signal. Note that "
    "since filtered signal is typically lower in amplitude, volume maximization is not recommended, since it may "
    "increase the volume much more than necessary.";
constexpr const char* kEnableHelp = "<name><img icon=enable> button</name> enables or disables the side-chain.";
constexpr const char* kPlayHelp = "<name><img icon=play> button</name> toggles playback of the filtered signal "
                                  "instead of real effect output.";
constexpr const char* kGraphHelp = "<name>Signal graph</name> defines the compression envelope. ";

// The slider edits `frequency` in place through the pointer, so the variable has to outlive the
// panel. The callers pass fields of the editor's own side-chain copy.
YTracker& AddFrequencySlider(YPanel& panel, const char* name, const char* label, double& frequency)
{
    auto value = std::make_unique<YValueFrequency>(&frequency, SideChainFilter::kLowestFrequency,
                                                   SideChainFilter::kHighestFrequency);
    auto& tracker = panel.AddChild<YTracker>(name, std::move(value));
    AddLabeledControl(panel, YContent(TranslateText(label)), tracker);
    return tracker;
}
} // namespace

// Takes the plug-in lock once here, so that the many evaluations of one painting need no lock and
// all read the same curve.
void HaldeenEditor::TransferCurve::Prepare(const YGraphEditor& /*editor*/)
{
    curve = effect->GetCurve();
}

// Converts from the plane to amplitude and back: a root of 0.5 is level 0.25, and if the curve
// turns that into 0.16, the result is 0.4. The clamp keeps makeup above full scale on the plane
// and the square root away from negative values.
double HaldeenEditor::TransferCurve::operator()(double root) const
{
    const double level = root * root;
    return std::sqrt(std::clamp(curve.GetLevel(level), 0.0, 1.0));
}

HaldeenEditor::HaldeenEditor(YEditorContext& context)
    : YProductEditor(context),
      effect_(context.GetEffectAs<HaldeenAudioEffectPlugin>()),
      transfer_(TransferCurve{&effect_, {}})
{
    transfer_.interactive = false;
    levels_.interactive = false;
    levels_.overlay = true;
    levels_.values.fill(kNoLevel);
    // The graph edits the effect's own envelope, not a copy, so it gets the plug-in lock that
    // guards it. The change handler below then lets the effect make room for the new points.
    customShape_.SetEnvelope(&effect_.GetCustomShape(), &effect_.GetLock());
    customShape_.itemText = YEnvelopeGraph::RootLevelPointText;
    customShape_.onChange.Connect(this, [this] { effect_.OnCustomShapeEdited(); });
    effect_.StartMetering();
}

HaldeenEditor::~HaldeenEditor()
{
    effect_.StopMetering();
}

double HaldeenEditor::MeterPosition(double power)
{
    // Amplitude 0.25 gives 0.249 / 0.999 = 0.249, whose root is 0.499, next to 0.5 on the plane's
    // axis. Below the floor the value turns negative, which the next line catches before the root.
    const double above = (std::sqrt(power) - kMeterFloor) * kMeterStretch;
    return above > 0.0 ? std::sqrt(above) : 0.0;
}

void HaldeenEditor::DescribePanel(YPanelLayout& layout) const
{
    using Effect = HaldeenAudioEffectPlugin;
    layout.fillsPanel = true;
    layout.Set(Effect::kGain, {.columns = {0, 3, 3}});
    for (const int index : {Effect::kAttack, Effect::kRelease, Effect::kThreshold, Effect::kRatio})
        layout.Set(index, {.bold = true});
    layout.Set(Effect::kLinkChannels, {.columns = {3, 3, 3}});
}

void HaldeenEditor::CreateControls(YControl& container)
{
    // Comes before the panel is built, which reads `enabled` to decide whether to start collapsed
    // and binds its controls to these fields.
    sideChain_ = effect_.GetSideChain();
    AddSideChainPanel(container);
    AddGraphEditor(container);
    // Needs the graph editor to exist, or it would return at once. It is forced because the
    // graphs' visibility has to be set even if the curve equals the one shown last.
    ShowCurve(true);
    ShowReadings(effect_.GetReadings().Latest());
}

void HaldeenEditor::AddSideChainPanel(YControl& container)
{
    auto& panel = container.AddChild<YPanel>("sidechain");
    panel.SetCaption(TranslateText("Side-chain"), YCaptionType::Normal);
    panel.collapsable = true;
    panel.SetCollapsed(!sideChain_.enabled);
    panel.help = TranslateText(kSideChainHelp);
    container.AddLayout<YLayoutTop>().Add(panel);

    auto enable = std::make_unique<YCaptionButton>("enabled", YContent(YStdIcon::Enable), true, &sideChain_.enabled);
    enable->help = TranslateText(kEnableHelp);
    enable->onClick.Connect(this, [this] { OnSideChainEdited(); });
    panel.AddCaptionButton(std::move(enable));
    auto play = std::make_unique<YCaptionButton>("SideChainPlay", YContent(YStdIcon::Play), true, &sideChain_.play);
    play->help = TranslateText(kPlayHelp);
    play->onClick.Connect(this, [this] { OnSideChainEdited(); });
    panel.AddCaptionButton(std::move(play));

    sideChainSliders_ = {&AddFrequencySlider(panel, "highpass", "High-pass", sideChain_.minFrequency),
                         &AddFrequencySlider(panel, "lowpass", "Low-pass", sideChain_.maxFrequency)};
    for (YTracker* slider : sideChainSliders_)
        slider->onChange.Connect(this, [this] { OnSideChainEdited(); });
    sideChainPanel_ = &panel;
}

void HaldeenEditor::AddGraphEditor(YControl& container)
{
    auto& editor = container.AddChild<YGraphEditor>("shapeeditor");
    editor.minimalClientSize.height = kGraphHeight;
    editor.AddGraph(transfer_, true);
    editor.AddGraph(customShape_);
    editor.AddGraph(levels_);
    // Both axes are square roots of amplitudes.
    editor.SetXTextCallback(YGraphEditor::RootLevelText);
    editor.SetYTextCallback(YGraphEditor::RootLevelText);
    editor.xAxisRenderer = &decibels_;
    editor.yAxisRenderer = &decibels_;
    editor.help = TranslateText(kGraphHelp);
    AddMeters(editor);
    container.SetClientControl(&editor);
    editor_ = &editor;
}

void HaldeenEditor::AddMeters(YGraphEditor& editor)
{
    auto& axis = editor.AddChild<YStaticAxis>("dBaxis", &decibels_);
    editor.AddStrip(axis);

    auto& output = editor.AddChild<YBarMeter>("output");
    fastPeak_ = &output.AddRange<YBarMeter::Range2Colors>();
    // The split is a position on the bar, not an amplitude, so it goes through the same scale as
    // the peaks: -6 dB sits at about 0.708.
    fastPeak_->split = MeterPosition(kLoudAmplitude * kLoudAmplitude);
    slowPeak_ = &output.AddRange<YBarMeter::Range2Colors>();
    slowPeak_->split = fastPeak_->split;
    editor.AddStrip(output);

    auto& reduction = editor.AddChild<YBarMeter>("gainreduction");
    reduction_ = &reduction.AddRange<YBarMeter::RangeColor>(YStdColor::Red);
    // Starts empty: the span begins just above its end at 1.
    reduction_->SetSpan(kEmptyBar, 1.0);
    editor.AddStrip(reduction);

    outputMeter_ = &output;
    reductionMeter_ = &reduction;
}

void HaldeenEditor::DestroyControls(YControl& /*container*/)
{
    // The panel owns the controls, so these pointers must not outlast them. The null graph pointer
    // also stops OnIdle(), ShowCurve() and ShowReadings() from touching the others.
    editor_ = nullptr;
    sideChainPanel_ = nullptr;
    sideChainSliders_ = {};
    outputMeter_ = reductionMeter_ = nullptr;
    fastPeak_ = slowPeak_ = nullptr;
    reduction_ = nullptr;
}

// The controls have already written into the copy when this runs, so it hands over all four
// settings whichever one changed.
void HaldeenEditor::OnSideChainEdited()
{
    effect_.SetSideChain(sideChain_);
}

// A parameter without a handle counts as off, which leaves the computed curve on show.
bool HaldeenEditor::IsCustomShapeOn() const
{
    const YParameterHandle* const handle = GetContext().FindParameter(HaldeenAudioEffectPlugin::kCustomShape);
    return handle != nullptr && handle->GetValue() > 0.5;
}

void HaldeenEditor::OnIdle()
{
    if (editor_ == nullptr)
        return;
    ShowCurve(false);
    // Fetch() tells whether something new has arrived, so the meters are not redrawn for readings
    // already shown.
    if (effect_.GetReadings().Fetch())
        ShowReadings(effect_.GetReadings().Latest());
}

void HaldeenEditor::OnOutdated()
{
    // A loaded state brings its own side chain and hand-drawn curve. A restart of the processing brings neither, and
    // the user's drag goes on.
    sideChain_ = effect_.GetSideChain();
    customShape_.FollowChange();
    if (sideChainPanel_ != nullptr)
    {
        sideChainPanel_->Invalidate(); // the caption buttons show what they are bound to
        for (YTracker* slider : sideChainSliders_)
            slider->Actualise();
    }
    ShowCurve(true);
}

/// The settings reach the curve on the audio thread after automation: this follows the curve itself.
void HaldeenEditor::ShowCurve(bool force)
{
    if (editor_ == nullptr)
        return;
    const CompressorCurve curve = effect_.GetCurve();
    const bool custom = IsCustomShapeOn();
    // Runs on each idle call, so an unchanged curve and switch end here without tracing the shape
    // or repainting.
    if (!force && curve == shownCurve_ && custom == shownCustom_)
        return;
    shownCurve_ = curve;
    shownCustom_ = custom;
    // Tracing replaces the points of the hand-drawn curve, so a drag still holding one of them has
    // to end. While Custom shape is on nothing is traced, and the user's drag survives.
    if (effect_.TraceCurveInCustomShape())
        customShape_.EndDrag();
    // One of the two curves shows at a time, and the hand-drawn one takes the mouse only while it
    // is visible.
    transfer_.visible = !custom;
    customShape_.visible = custom;
    customShape_.interactive = custom;
    editor_->InvalidateAll();
}

void HaldeenEditor::ShowReadings(const HaldeenAudioEffectPlugin::Readings& readings)
{
    if (editor_ == nullptr)
        return;
    // Clears the lines first: when linking drops the detector count from two to one, the second
    // line would otherwise stay where it was.
    levels_.values.fill(kNoLevel);
    for (int detector = 0; detector < readings.detectorCount; ++detector)
        levels_.values[detector] = std::sqrt(readings.levels[detector]);
    levels_.RedrawMoved(*editor_);

    fastPeak_->SetSpan(0.0, MeterPosition(readings.fastPeak));
    const double slow = MeterPosition(readings.slowPeak);
    // Start and end coincide, so the slow peak is a mark above the filled fast peak.
    slowPeak_->SetSpan(slow, slow);
    outputMeter_->Refresh();

    // The bar hangs from 1 down to the root of the gain, to match the plane's axis: a gain of 0.25
    // fills it from 0.5 to 1. A gain from 0.999 up leaves it empty.
    double low = kEmptyBar;
    if (readings.onlyGain)
        low = kBeyondTheBar;
    else if (readings.reduction < kNoReduction)
        low = std::sqrt(readings.reduction);
    reduction_->SetSpan(low, 1.0);
    reductionMeter_->Refresh();
}
