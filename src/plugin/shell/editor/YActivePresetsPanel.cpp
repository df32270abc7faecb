/*
 * Builds two containers into the editor's body, a reduced view and the room for the full editor,
 * and lets a switch layout show one of them. The plug-in's active presets decide: a click or a
 * choice goes there first, and UpdateView then copies mode and entry back into editMode_ and
 * current_, which the controls are bound to. OnIdle compares the same two values, so a change from
 * elsewhere ends in UpdateView too, and it feeds the meters.
 */
#include "plugin/shell/editor/YActivePresetsPanel.h"

#include "core/text/Translation.h"
#include "data/module/YModule.h"
#include "data/xml/Entities.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/values/YSelector.h"
#include "gui/meters/ActivePresetsMetersControl.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutOccupyBorder.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/layouts/YLayoutSwitch.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"

namespace
{
constexpr int kBorder = 10;
constexpr int kSelectorWidth = 100;

YContent MakeEditContent()
{
    return {TranslateText("Edit"), YStdIcon::Process};
}
} // namespace

YActivePresetsPanel::YActivePresetsPanel(YQuillfernAudioEffectPlugin& plugin, YControl& editor, YControl& body)
    : plugin_(plugin), editor_(editor)
{
    const YActivePresets& presets = plugin_.GetActivePresets();
    editMode_ = presets.editMode;
    // A stored entry outside the list is brought to its nearest end: with three presets, 7 becomes
    // 2 and -1 becomes 0. With no presets the upper bound would be -1, below the lower one, which
    // std::clamp forbids, so at least one is required.
    current_ = std::clamp(presets.current, 0, presets.GetCount() - 1);

    switch_ = &body.AddLayout<YLayoutSwitch>();
    view_ = &body.AddChild<YContainer>("ActivePresets");
    switch_->Add(*view_);
    editorPanel_ = &body.AddChild<YContainer>("ActivePresetsEditor");
    switch_->Add(*editorPanel_);

    auto caption = std::make_unique<YCaptionButton>("EditButton", MakeEditContent(), true, YBinding<bool>(&editMode_));
    caption->separated = true;
    caption->help = YModule::Get().LoadDocumentation("FActivePresets");
    // Both Edit buttons are bound to editMode_ and their handlers pass it on, so the binding has
    // to be written before onClick runs.
    caption->onClick.Connect(this, [this] { SetEditMode(editMode_); });
    editCaption_ = &editor_.AddCaptionButton(std::move(caption));

    BuildList(*view_);
    view_->AddLayout<YLayoutOccupyBorder>(kBorder, kBorder, kBorder, kBorder);
    BuildMeters(*view_);

    auto& imageArea = view_->AddChild<YContainer>("ImageBg");
    view_->AddLayout<YLayoutLeft>().AddLoaded(imageArea);
    multiParameters_ = &view_->AddChild<YContainer>("Editors");
    view_->SetClientControl(multiParameters_);

    // Neither callback is set yet, so this shows the right container without filling the
    // multiparameters' room. Whoever sets onReducedView has to fill it the first time.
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
    // The entry is markup, so the name is encoded; otherwise a < or & within it would be read as
    // part of the markup.
    for (int index = 0; index < presets.GetCount(); ++index)
        selector_->AddItem(YContent::FromSTML("<center>" + markup::EncodeEntities(presets.GetName(index))));
    selector_->SetValue(&current_);
    selector_->onChange.Connect(this, [this] { OnPresetChosen(); });
    row.AddLoaded(*selector_);
}

void YActivePresetsPanel::BuildMeters(YContainer& view)
{
    YActivePresetMeters& published = plugin_.GetMeters();
    const bool reportsGain = plugin_.GetEffect().GetDescription().suppliesChannelValues;
    const bool sideChain = plugin_.GetInputGroupCount() == 2;
    // The last two sources are null when absent; the side chain counts only with exactly two input
    // groups.
    const ActivePresetsMetersControl::Sources sources{
        published.GetLevels(YActivePresetMeters::kInput), published.GetLevels(YActivePresetMeters::kOutput),
        sideChain ? &published.GetLevels(YActivePresetMeters::kSideChain) : nullptr,
        reportsGain ? &published.GetLevels(YActivePresetMeters::kChannelValues) : nullptr};
    // A stereo product's meters have room for two bars only.
    const YMeterOptions& options = plugin_.GetTraits().stereoOnly ? kStereoMeters : kEditorMeters;
    view.AddLayout<YLayoutRight>().AddLoaded(view.AddChild<ActivePresetsMetersControl>(meters_, sources, options));
}

void YActivePresetsPanel::OnPresetChosen()
{
    plugin_.LoadActivePreset(current_);
    UpdateView();
}

void YActivePresetsPanel::SetEditMode(bool on)
{
    {
        // The pause covers the write alone. Its block ends before UpdateView, so the work on the
        // controls is done outside it.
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
    // Names, groups and modes may have changed in the full editor, and an entry brings others.
    if (!editMode_ && onReducedView)
        onReducedView();
    if (onViewShown)
        onViewShown();
}

void YActivePresetsPanel::OnIdle()
{
    const YActivePresets& presets = plugin_.GetActivePresets();
    // Clamped as in UpdateView. Were the raw entry compared, a stored 7 among three presets would
    // differ from the shown 2 on each idle and redo the view endlessly.
    if (presets.editMode != editMode_ || std::clamp(presets.current, 0, presets.GetCount() - 1) != current_)
        UpdateView();

    const YActivePresetMeters& published = plugin_.GetMeters();
    if (published.GetBarCount() != shownBars_ || published.GetSampleRate() != shownRate_)
    {
        shownBars_ = published.GetBarCount();
        shownRate_ = published.GetSampleRate();
        meters_.SetChannels(shownBars_, shownRate_);
    }
    // The format above is followed in both modes, but levels are taken only while the reduced view
    // shows the meters.
    if (!editMode_)
        meters_.Update();
}
