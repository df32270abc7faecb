/*
 * Fills the plug-in's window with a scroller, a caption with its buttons and a body that holds the
 * full editor, which shares its place with a reduced view if there are active presets. The
 * constructor builds the caption before the body, and the destructor detaches the plug-in from the
 * frame's objects before it frees them. In between, plug-in events and OnIdle refresh the
 * controls, and FitInto narrows the window by shortening the caption and then scrolling it. The
 * panel, the buttons and the MIDI settings all work on the handles in parameters_.
 */
#include "plugin/shell/editor/YEditorFrame.h"
#include "plugin/modulators/YModulatorSet.h"
#include "plugin/modulators/YMultiParameterSet.h"
#include "plugin/modulators/editor/YModulatorButtons.h"
#include "plugin/modulators/editor/YMultiParameterButtons.h"

#include "core/text/Translation.h"
#include "data/module/YModule.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/controls/scrolling/YWorkAreaScroller.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/presets/YPresetUI.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/style/YStyle.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "plugin/core/editor/YPluginParameters.h"
#include "plugin/core/editor/YProductEditor.h"
#include "plugin/core/settings/YPluginConfiguration.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "plugin/shell/editor/YActivePresetsPanel.h"
#include "plugin/shell/midi/ControllerEditor.h"
#include "presets/online/PresetExchange.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr int kChannelModeButtonWidth = 36; ///< pixels of client area, enough for the longest short name

/// The least width before the style's scale that it scales to `pixels` or more.
int UnscaledWidth(const YStyle& style, int pixels)
{
    // The probe measures the style's scale and the division inverts it. Suppose 1000 scales to
    // 1500: for 100 pixels the estimate is 66, which scales to 99 when rounded down, so the loop
    // goes on to 67, which gives 100. The loop needs a scale that grows with the width, or it
    // wouldn't end.
    constexpr int kProbe = 1000;
    // The product is formed in 64 bits because pixels times 1000 can exceed an int, and the
    // divisor is kept at 1 or more to rule out a division by zero.
    int width = static_cast<int>(std::int64_t{pixels} * kProbe / std::max(style.ScaleX(kProbe), 1));
    while (style.ScaleX(width) < pixels)
        ++width;
    return width;
}

constexpr const char* kPanicHelp =
    "<name>! button</name> resets the plugin state. You can use it to force the plugin to report its latency again to "
    "the host "
    "and to avoid any audio problems.<p>For example, some plugins having a look-ahead feature report the size of the "
    "look-ahead delay as latency, but this is inconvenient to be done every time the look-ahead changes as it usually "
    "causes the playback to stop. So after you tweak the latency to a correct value, just click this button to make "
    "the track in time with other minimizing phasing artifacts caused by the look-ahead delay mixing with undelayed "
    "audio signal in your host.<p>Another example, if some malfunctioning plugin generates extremely high values for "
    "the input of this plugin, a potential filter in it may start generating very high values as well and as a result "
    "the playback will stop. You can just click this button to reset the plugin and the playback will start again.";
} // namespace

// The two callbacks hold a reference to the plug-in's effect parameters and not to the frame, so
// sending an edit doesn't depend on members that are still to be built.
YEditorFrame::YEditorFrame(YQuillfernAudioEffectPlugin& plugin, YControl& editor)
    : plugin_(plugin),
      editor_(editor),
      parameters_(std::make_unique<YParameterHandles>(
          plugin.GetEffectHost(),
          [&parameters = plugin.GetEffectParameters()](int index) { parameters.SendToHost(index); },
          [&parameters = plugin.GetEffectParameters()](int special, const YSpecialEdit& edit) {
              parameters.SendSpecialToHost(special, edit);
          }))
{
    editorView_ = &editor_.AddChild<YWorkAreaScroller>("EditorView");
    editor_.SetClientControl(editorView_);
    editorView_->GetHorizontalBar().onChange.Connect(this, [this] { FollowBodyAcross(); });
    // CreateCaption may build the active presets' panel, which CreateBody then looks for to choose
    // its parent. Both use the scroller created above.
    CreateCaption();
    CreateBody();

    const YModule& module = YModule::Get();
    ShowCaptionText(true);
    editor_.SetHelp(module.LoadDocumentation(plugin_.productName));
    AddShellCaptionButtons();
    CreateControlBar();

    // A loaded state or a new format may bring another channel mode, and any other value.
    plugin_.onEditorOutdated.Connect(this, [this] {
        UpdateChannelModeButton();
        if (productEditor_)
            productEditor_->OnOutdated();
    });
}

YEditorFrame::~YEditorFrame()
{
    // The MIDI window works on the settings in parameters_, so it has to go while those exist.
    CloseMenus();
    CloseMIDISettings();
    modulatorButtons_.reset();
    if (activePresets_)
    {
        // onReducedView refers to the multiparameter buttons, which are freed next, and
        // onViewShown to the frame. Both are emptied so that the panel can't call into either
        // during the teardown.
        activePresets_->onReducedView = nullptr;
        activePresets_->onViewShown = nullptr;
    }
    multiParameterButtons_.reset();
    presets_.reset();
    activePresets_.reset();
    // The effect parameters were given a plain pointer to parameters_ in CreateBody, so it is
    // withdrawn before that member is destroyed.
    plugin_.GetEffectParameters().SetPanel(nullptr);
    // The panel asks the product's editor to forget its controls, so that goes before the editor.
    panel_->Clear();
    // The effect's host was likewise handed the product's editor as a plain pointer, which has to
    // be taken back before reset() frees it.
    plugin_.GetEffectHost().AttachEditor(nullptr);
    productEditor_.reset();
}

void YEditorFrame::OpenMIDISettings(int index, bool learn)
{
    YMIDIControllers* const controllers = plugin_.GetMIDIControllers();
    if (controllers == nullptr)
        return;
    // The previous window goes first, so that the new one may take its name and place.
    CloseMIDISettings();
    midiSettings_ = std::make_unique<YAudioEffectPluginToAudioPluginAdapter::ControllerEditor>(
        plugin_, parameters_->GetSettings(), index, learn);
    // The handler holds the window's plain address, so it is connected with the window as its
    // target and not the frame, which outlives it: the window may be replaced many times.
    YAudioEffectPluginToAudioPluginAdapter::ControllerEditor* const window = midiSettings_.get();
    controllers->onSettingChanged.Connect(window, [window] { window->Actualise(); });
    window->ShowModeless(&editor_);
}

void YEditorFrame::CloseMIDISettings()
{
    midiSettings_.reset();
}

YPluginParameters& YEditorFrame::GetParameterPanel()
{
    return *panel_;
}

YParameterHandle* YEditorFrame::FindParameter(int index)
{
    return parameters_->Find(index);
}

YSpecialParameterHandle* YEditorFrame::FindSpecialParameter(int index)
{
    return parameters_->FindSpecial(index);
}

YParameterHandle* YEditorFrame::FindSetting(YParameterDescription& record)
{
    return parameters_->FindSetting(record);
}

YAudioEffectPlugin& YEditorFrame::GetEffect()
{
    return plugin_.GetEffect();
}

void YEditorFrame::CreateCaption()
{
    editor_.SetCaption(plugin_.productName, YCaptionType::Normal);

    if (YPresetManager* const presets = plugin_.GetPresets())
    {
        presets->exchangeAddress = YPluginConfiguration::GetOnlinePresetExchange() ? GetPresetExchangeURL() : YString();
        presets_ = std::make_unique<YPresetUI>(*presets);
        presets_->CreatePresetsButton(editor_).help = YModule::Get().LoadDocumentation("FPresets");
    }
    if (plugin_.GetActivePresets().GetCount() > 0)
    {
        // The panel builds straight into Body(), so the scroller must exist by now. The callback
        // is set after the panel's constructor has shown the first view, hence that view asks for
        // no refit while the frame is still being built.
        activePresets_ = std::make_unique<YActivePresetsPanel>(plugin_, editor_, Body());
        activePresets_->onViewShown = [this] { plugin_.RefitEditor(); };
    }

    if (plugin_.GetTraits().bypassButton)
    {
        bypassButton_ = &editor_.AddCaptionButton(
            std::make_unique<YCaptionButton>("Bypass", TranslateText("Bypass"), true, plugin_.IsBypassed()));
        bypassButton_->onClick.Connect(this, [this] { plugin_.SetBypassAndTellHost(bypassButton_->switched.Get()); });
    }

    YCaptionButton& panic = editor_.AddCaptionButton(std::make_unique<YCaptionButton>("Panic", "!"));
    panic.help = TranslateText(kPanicHelp);
    panic.onClick.Connect(this, [this] { plugin_.RestartProcessing(); });
}

void YEditorFrame::CreateBody()
{
    // With active presets, the full editor is one of the two views.
    YControl& body = activePresets_ ? static_cast<YControl&>(activePresets_->GetEditorPanel()) : Body();
    userControls_ = &body.AddChild<YContainer>("UserControls");
    body.AddLayout<YLayoutTop>().Add(*userControls_);
    CreateModulatorButtons(body);
    CreateMultiParameterButtons(body);
    parametersView_ = &body.AddChild<YWorkAreaScroller>("PluginParametersView");
    body.SetClientControl(parametersView_);
    YControl& view = parametersView_->GetContainer();
    auto& container = view.AddChild<YContainer>("PluginParametersContainer");
    view.SetClientControl(&container);

    YEffectParameters& parameters = plugin_.GetEffectParameters();
    panel_ = &container.AddChild<YPluginParameters>("MainPluginParameters");
    container.SetClientControl(panel_);

    // The product's editor comes before the panel's controls, which it may add to.
    if (const YProductEditorFactory create = plugin_.GetTraits().createEditor)
        productEditor_ = create(*this);
    // Null is passed when the traits name no factory or the factory returns nothing; the panel's
    // layout then stays as it is.
    plugin_.GetEffectHost().AttachEditor(productEditor_.get());
    if (productEditor_ != nullptr)
        productEditor_->DescribePanel(panel_->layout);

    panel_->SetPlugin(parameters_.get());
    parameters.SetPanel(parameters_.get());
    plugin_.onEditorOutdated.Connect(panel_, [this] { parameters_->RefreshLayout(); });
    parameters.ConnectEditors();
}

void YEditorFrame::FitToWorkArea()
{
    // Also while the reduced view of the active presets hides the full editor: the editor is measured with both views.
    parametersView_->FitWindowToWorkArea(YAudioPlugin::YEditor::kHostFrameHeight);
}

void YEditorFrame::FitInto(std::optional<YSize> room)
{
    // captionTextYields records that an earlier call narrowed the window. With no room given and
    // nothing narrowed, there is nothing to undo. With no room after a narrowing, the rest runs
    // once and brings the version back into the caption.
    if (!room && !editor_.captionTextYields)
        return;
    // One bar of each kind at the most: in a host's window the parameters scroll with all the rest.
    if (room)
        parametersView_->FitWindowInto({});
    editor_.captionTextYields = room.has_value();
    // The version gives way first, then the name.
    ShowCaptionText(!room);
    // Scrolling left from an earlier room is cleared before the fit, so that the width tested
    // below includes the whole caption.
    editor_.captionButtonsScroll = false;
    editor_.captionScroll = 0.0f;
    editorView_->FitWindowInto(room);
    if (room && editor_.minimalSize.width > room->width)
        ScrollCaptionAcross(*room);
}

void YEditorFrame::ShowCaptionText(bool withVersion)
{
    const YString version = withVersion ? YString(" <normal>(") + kVersionText + ")" : YString();
    editor_.SetCaptionLayout(YContent::FromSTML("<p singleline=1>" + plugin_.productName + version));
}

void YEditorFrame::ScrollCaptionAcross(YSize room)
{
    const YStyle& style = editor_.GetStyle();
    // Measured before the caption is allowed to scroll. The fit without a room that follows then
    // yields the editor's minimal width without the caption's claim, and the two can be compared.
    const int caption = style.MeasureCaptionWidth(editor_);
    editor_.captionButtonsScroll = true;
    editorView_->FitWindowInto({});
    // The rows below are as wide as the caption's buttons at least, so that the bar that scrolls them reaches each.
    const int lacking = caption - editor_.minimalSize.width;
    // With a caption of 900 pixels and an editor of 700, 200 are lacking, and a body of 690 is
    // asked to be 890. minimalSize is in pixels but minimalClientSize is a width before the
    // style's scale, hence the conversion.
    if (lacking > 0)
    {
        YControl& body = Body();
        body.minimalClientSize.width = UnscaledWidth(style, body.minimalSize.width + lacking);
    }
    // The fit is repeated because the body's width may just have changed. The caption is then
    // moved at once, without waiting for the bar's onChange.
    editorView_->FitWindowInto(room);
    FollowBodyAcross();
}

void YEditorFrame::FollowBodyAcross()
{
    if (!editor_.captionButtonsScroll)
        return;
    const YScrollBar& bar = editorView_->GetHorizontalBar();
    // The maximum is inclusive, so positions 0 to 999 with a page of 400 leave a range of 600, and
    // position 300 gives a share of 0.5. When the page covers everything, the range is 0 or less
    // and the share stays 0 instead of dividing by it.
    const int range = bar.GetMaximum() - bar.GetMinimum() + 1 - bar.GetPageSize();
    const float share = range > 0 ? static_cast<float>(bar.GetPosition() - bar.GetMinimum()) / range : 0.0f;
    editor_.ScrollCaption(std::clamp(share, 0.0f, 1.0f));
}

YControl& YEditorFrame::Body() const
{
    return editorView_->GetContainer();
}

void YEditorFrame::CreateModulatorButtons(YControl& body)
{
    YModulatorSet& modulators = plugin_.GetModulators();
    // Without modulators modulatorButtons_ stays null, and the handlers below, which dereference
    // it untested, are not connected.
    if (modulators.GetCount() == 0)
        return;

    auto& row = body.AddChild<YContainer>("ModulatorButtons");
    body.AddLayout<YLayoutTop>().Add(row);
    modulatorButtons_ = std::make_unique<YModulatorButtons>(
        row, modulators, *parameters_,
        YModulatorButtons::Options{.mode = plugin_.GetEditorMode(), .hasSideChain = plugin_.GetInputGroupCount() > 1});
    plugin_.onModulatorEditorClose.Connect(
        this, [this](const YOnItemParams<int>& params) { modulatorButtons_->CloseEditor(params.item); });
    plugin_.onModulationButtonsOutdated.Connect(this, [this] { modulatorButtons_->UpdateButtons(); });
    plugin_.onModulatorEditorsOutdated.Connect(this, [this] { modulatorButtons_->Refresh(); });
    plugin_.onEditorOutdated.Connect(this, [this] { modulatorButtons_->Refresh(); });
}

void YEditorFrame::CreateMultiParameterButtons(YControl& body)
{
    YMultiParameterSet& multiParameters = plugin_.GetMultiParameters();
    if (multiParameters.GetCount() == 0)
        return;

    auto& row = body.AddChild<YContainer>("MultiParameterButtons");
    body.AddLayout<YLayoutTop>().Add(row);
    multiParameterButtons_ = std::make_unique<YMultiParameterButtons>(
        row, multiParameters, *parameters_, static_cast<YMultiParameterEditorHost&>(plugin_), plugin_.GetEditorMode());
    // The handlers hold the object itself and not the owning pointer, so multiParameterButtons_
    // must not be replaced while they are connected.
    YMultiParameterButtons& buttons = *multiParameterButtons_;
    plugin_.onMultiParameterEditorClose.Connect(
        this, [&buttons](const YOnItemParams<int>& params) { buttons.CloseEditor(params.item); });
    plugin_.onMultiParameterValueChanged.Connect(
        this, [&buttons](const YOnItemParams<int>& params) { buttons.UpdateControl(params.item); });
    plugin_.onMultiParameterEditorsOutdated.Connect(this, [&buttons] { buttons.Refresh(); });
    plugin_.onModulationButtonsOutdated.Connect(this, [&buttons] { buttons.UpdateButtons(); });
    plugin_.onEditorOutdated.Connect(this, [&buttons] { buttons.Refresh(); });

    // Outside the edit mode, the active presets show the named multiparameters in place of the full editor.
    if (activePresets_)
    {
        YContainer& panel = activePresets_->GetMultiParameterPanel();
        activePresets_->onReducedView = [&buttons, &panel] { buttons.BuildNamedPanel(panel); };
        // The panel showed its first view before onReducedView was set, so the first filling is
        // done here, whichever view is in front.
        buttons.BuildNamedPanel(panel);
    }
}

void YEditorFrame::AddShellCaptionButtons()
{
    const YModule& module = YModule::Get();
    if (plugin_.GetTraits().channelModeChoice)
    {
        auto button = std::make_unique<YCaptionButton>("ChannelMode", YContent("AAA", YContent::kCenteredLabelFlags));
        button->minimalSize = {kChannelModeButtonWidth, 0};
        button->onClick.Connect(this, [this] { ShowChannelModeMenu(); });
        button->help = module.LoadDocumentation("FChannelMode");
        channelModeButton_ = &editor_.AddCaptionButton(std::move(button));
        UpdateChannelModeButton();
    }

    YCaptionButton& settings =
        editor_.AddCaptionButton(std::make_unique<YCaptionButton>("settings", TranslateText("Settings")));
    settings.separated = true;
    settings.onClick.Connect(this, [this] { ShowMainMenu(); });
    settings.help = module.LoadDocumentation("FPluginSettings");

    if (plugin_.GetTraits().randomSettings)
    {
        // Inserted at index 0, Random stands before the buttons added earlier, though it is
        // created last.
        YCaptionButton& random =
            editor_.InsertCaptionButton(0, std::make_unique<YCaptionButton>("random", TranslateText("Random")));
        random.separated = true;
        random.help = module.LoadDocumentation("FPluginRandom");
        random.onClick.Connect(this, [this] { OnRandomClick(); });
    }
}

void YEditorFrame::OnIdle()
{
    // Set reports whether the state differed, so the layout is redone on a change and not on each
    // idle.
    if (bypassButton_ != nullptr && bypassButton_->switched.Set(plugin_.IsBypassed()))
        editor_.UpdateLayout();
    FollowPlugin();
    // The settings window may have changed the mode.
    UpdateChannelModeButton();
    if (productEditor_)
        productEditor_->OnIdle();
    if (activePresets_)
        activePresets_->OnIdle();
}

void YEditorFrame::CloseMenus()
{
    channelModeMenu_.reset();
    mainMenu_.reset();
    settingsWindow_.reset();
}

void YEditorFrame::OnRandomClick()
{
    using enum YEffectRandomizer::Method;

    YEffectRandomizer& randomizer = plugin_.GetRandomizer();
    const YModifiers keys = editor_.GetMouseKeyState();
    // The keys are tested in order of rank: Shift undoes even with Ctrl or Alt held, and Ctrl wins
    // over Alt. Ctrl makes slight changes, Alt complete ones, and a plain click draws on the
    // presets.
    if (HasFlags(keys, YModifiers::Shift))
        randomizer.Undo();
    else if (HasFlags(keys, YModifiers::Ctrl))
        randomizer.Randomize(Slightly);
    else
        randomizer.Randomize(HasFlags(keys, YModifiers::Alt) ? Completely : FromPresets);
}
