#include "plugin/shell/editor/YActivePresetsPanel.h"

#include "core/text/Translation.h"
#include "data/module/YModule.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/values/YSelector.h"
#include "gui/meters/MeterAxes.h"
#include "gui/meters/PeakMeters.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/control/YSpacer.h"
#include "gui/window/layouts/YLayoutOccupyBorder.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/layouts/YLayoutSwitch.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"

namespace
{
constexpr int kBorder = 10;
constexpr int kSelectorWidth = 100;
constexpr YSize kSpacerRoom{2, 2};
constexpr double kGainReductionFloor = -20.0; ///< dB at the bottom of the gain-reduction scale

constexpr const char* kMetersHelp =
    "<name>Meters panel</name> contains a powerful metering system for up to 8 surround channels. The meter always "
    "shows actual channels being processed, thus in M/S mode, it shows mono and stereo channels. Each of the meters "
    "contains a box with maximum value. Click on the box to reset the value. <p><value>In</value> shows an input peak "
    "meter. <p><value>Out</value> shows an output peak meter. It is recommended to keep the output below 0dB.";

YContent MakeEditContent()
{
    return {TranslateText("Edit"), YStdIcon::Process};
}

/// The strip's controls stand side by side, each in a side layout of its own.
void AddToRow(YControl& strip, YControl& control)
{
    strip.AddLayout<YLayoutLeft>().AddLoaded(control);
}

void AddSpacer(YControl& strip)
{
    auto& spacer = strip.AddChild<YSpacer>("Spacer", kSpacerRoom);
    spacer.layoutRatio = {0, 0};
    AddToRow(strip, spacer);
}
} // namespace

YActivePresetsPanel::YActivePresetsPanel(YQuillfernAudioEffectPlugin& plugin, YControl& editor)
    : plugin_(plugin), editor_(editor)
{
    const YActivePresets& presets = plugin_.GetActivePresets();
    editMode_ = presets.editMode;
    current_ = std::clamp(presets.current, 0, presets.GetCount() - 1);

    switch_ = &editor_.AddLayout<YLayoutSwitch>();
    view_ = &editor_.AddChild<YContainer>("ActivePresets");
    switch_->Add(*view_);
    editorPanel_ = &editor_.AddChild<YContainer>("ActivePresetsEditor");
    switch_->Add(*editorPanel_);

    auto caption = std::make_unique<YCaptionButton>("EditButton", MakeEditContent(), true, YBinding<bool>(&editMode_));
    caption->separated = true;
    caption->help = YModule::Get().LoadDocumentation("FActivePresets");
    caption->onClick.Connect(this, [this] { SetEditMode(editMode_); });
    editCaption_ = &editor_.AddCaptionButton(std::move(caption));

    BuildList(*view_);
    view_->AddLayout<YLayoutOccupyBorder>(kBorder, kBorder, kBorder, kBorder);
    BuildMeters(*view_);

    auto& imageArea = view_->AddChild<YContainer>("ImageBg");
    view_->AddLayout<YLayoutLeft>().AddLoaded(imageArea);
    multiParameters_ = &view_->AddChild<YContainer>("Editors");
    view_->SetClientControl(multiParameters_);

    UpdateView();
}

YActivePresetsPanel::~YActivePresetsPanel() = default;

void YActivePresetsPanel::BuildList(YContainer& view)
{
    auto& row = view.AddLayout<YLayoutLeft>();
    editButton_ = &view.AddChild<YButton>("Edit", MakeEditContent());
    editButton_->layoutRatio.y = 0;
    editButton_->switchable = true;
    editButton_->BindSwitched(&editMode_);
    editButton_->onClick.Connect(this, [this] { SetEditMode(editMode_); });
    row.AddLoaded(*editButton_);

    selector_ = &view.AddChild<YSelector>("Selector");
    selector_->vertical = true;
    selector_->SetFont(YStdFont::Bold);
    selector_->layoutRatio = {0, 0}; // one line for each entry, however high the view
    selector_->minimalClientSize.width = kSelectorWidth;
    const YActivePresets& presets = plugin_.GetActivePresets();
    for (int index = 0; index < presets.GetCount(); ++index)
        selector_->AddItem(YContent::FromSTML("<center>" + presets.GetName(index)));
    selector_->SetValue(&current_);
    selector_->onChange.Connect(this, [this] { OnPresetChosen(); });
    row.AddLoaded(*selector_);
}

void YActivePresetsPanel::BuildMeters(YContainer& view)
{
    auto& strip = view.AddChild<YControl>("Meters");
    strip.help = kMetersHelp;
    strip.controlType = YControlType::NoBackground;
    strip.layoutRatio.x = 0;
    strip.AddLayout<YLayoutOccupyBorder>(0, 0, 0, 4);
    view.AddLayout<YLayoutRight>().AddLoaded(strip);

    YActivePresetMeters& published = plugin_.GetMeters();
    const bool reportsGain = plugin_.GetEffect().GetDescription().suppliesChannelValues;
    if (reportsGain)
    {
        AddToRow(strip, strip.AddChild<YPeakMeter::AxisdBLogarithmic>(kGainReductionFloor, 0.0, 0));
        auto& reduction = strip.AddChild<YPeakMeter::GainReductionMeterLogarithmic>("R", YStdColor::Shape);
        reduction.floorDecibels = kGainReductionFloor;
        meters_.Add(reduction, published.GetLevels(YActivePresetMeters::kChannelValues));
        AddToRow(strip, reduction);
        AddSpacer(strip);
    }

    AddToRow(strip, strip.AddChild<YPeakMeter::AxisdB>());
    auto& input = strip.AddChild<YPeakMeter::PeakMeter>("In");
    meters_.Add(input, published.GetLevels(YActivePresetMeters::kInput));
    AddToRow(strip, input);
    AddSpacer(strip);
    if (plugin_.GetInputGroupCount() == 2)
    {
        auto& side = strip.AddChild<YPeakMeter::PeakMeter>("Side");
        meters_.Add(side, published.GetLevels(YActivePresetMeters::kSideChain));
        AddToRow(strip, side);
        AddSpacer(strip);
    }
    auto& output = strip.AddChild<YPeakMeter::PeakMeter>("Out");
    meters_.Add(output, published.GetLevels(YActivePresetMeters::kOutput));
    AddToRow(strip, output);
    if (!reportsGain)
        AddToRow(strip, strip.AddChild<YPeakMeter::AxisdB>(0, kEditorMeters, true));
}

void YActivePresetsPanel::OnPresetChosen()
{
    plugin_.LoadActivePreset(current_);
    UpdateView();
}

void YActivePresetsPanel::SetEditMode(bool on)
{
    {
        const YProcessingPause pause(plugin_);
        plugin_.GetActivePresets().editMode = on;
    }
    UpdateView();
}

void YActivePresetsPanel::UpdateView()
{
    const YActivePresets& presets = plugin_.GetActivePresets();
    editMode_ = presets.editMode;
    current_ = std::clamp(presets.current, 0, presets.GetCount() - 1);
    editCaption_->switched.Set(editMode_);
    editButton_->Actualise();
    selector_->Actualise();
    switch_->ShowControl(editMode_ ? static_cast<YControl*>(editorPanel_) : view_);
}

void YActivePresetsPanel::OnIdle()
{
    const YActivePresets& presets = plugin_.GetActivePresets();
    if (presets.editMode != editMode_ || std::clamp(presets.current, 0, presets.GetCount() - 1) != current_)
        UpdateView();

    const YActivePresetMeters& published = plugin_.GetMeters();
    if (published.GetBarCount() != shownBars_ || published.GetSampleRate() != shownRate_)
    {
        shownBars_ = published.GetBarCount();
        shownRate_ = published.GetSampleRate();
        meters_.SetChannels(shownBars_, shownRate_);
    }
    if (!editMode_)
        meters_.Update();
}
