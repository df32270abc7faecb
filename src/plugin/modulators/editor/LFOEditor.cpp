/*
 * Builds the editor window of one modulator and carries values both ways between its controls and
 * the modulator. The constructor adds a caption bar, a tab with a page for each mode and the list
 * of targets, then fills everything through Actualise(). Most controls edit a shared copy of a
 * setting, registered by Watch() with a function that loads the copy and one that stores it. A
 * user's change runs through StoreMirror(), a change heard from a handle through FollowMirror().
 * Locks are held just for the exchange of values, while UpdateEnables() works from cached flags
 * and needs none.
 */
#include "plugin/modulators/editor/LFOEditor.h"
#include "plugin/modulators/editor/ModulatorHelpTexts.h"
#include "plugin/modulators/editor/NumberedEditorWindow.h"
#include "plugin/modulators/editor/YDynamicsProcessorAdvancedSettings.h"
#include "plugin/modulators/editor/YMIDIResetProcessorEditor.h"

#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLArchive.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/panels/YTabSet.h"
#include "gui/controls/scrolling/YWorkAreaScroller.h"
#include "gui/controls/values/YSwitcher.h"
#include "gui/controls/values/YTracker.h"
#include "gui/dialogs/clipboard/YClipboardManagerT.h"
#include "gui/editors/adsr/YADSREditor.h"
#include "gui/editors/signal/YSignalGeneratorEditor.h"
#include "gui/presets/YPresetUI.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/input/YSystemEvent.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "gui/window/layouts/YLayoutOccupyBorder.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/layouts/YLayoutSwitch.h"
#include "gui/window/style/YStyle.h"
#include "plugin/core/editor/ParameterControls.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "plugin/core/editor/YSpecialParameterAttachment.h"
#include "plugin/modulators/ReentryGuard.h"
#include "plugin/modulators/lfo/YLFO.h"
#include "values/choices/YValueEnum.h"
#include "values/choices/YValueList.h"

namespace
{
constexpr int kMinimalWidth = 300;
constexpr int kSettingColumns = 2; ///< label and control
constexpr int kModeSideShare = 60; ///< of the spare width, against the targets' 100
constexpr int kSectionGap = 12;    ///< between two sections of a page, at the standard scale

YString Help(std::string_view key)
{
    return TranslateText(GetModulatorHelp(key));
}

constexpr const char* kPageNames[] = {"Normal", "Follower", "Envelope", "Random", "Pitch"};

// Walks the whole tree below `control` depth first, since a field may sit in a nested container. A
// tracker's own children are searched as well, and `control` itself is not added.
void CollectTrackers(const YControl& control, std::vector<YTracker*>& trackers)
{
    for (YControl* child : control.GetChildren())
    {
        if (auto* tracker = dynamic_cast<YTracker*>(child))
            trackers.push_back(tracker);
        CollectTrackers(*child, trackers);
    }
}

/// A label and its control start a row of the grid, also after a knob that took one cell alone.
void StartRow(YControl& parent)
{
    auto* const grid = dynamic_cast<YLayoutGrid*>(parent.GetLastLayout());
    if (grid == nullptr || grid->GetRowCount() == 0)
        return;
    const int row = grid->GetRowCount() - 1;
    // Stays -1 when the last row has no filled cell. Such a row is already at its start, so
    // nothing is skipped.
    int filled = -1;
    for (int column = 0; column < grid->GetColumnCount(); ++column)
    {
        if (grid->GetCell(row, column) != nullptr)
            filled = column;
    }
    // With two columns and a knob alone in column 0, `filled` is 0 and 2 - 1 - 0 = 1 cell is
    // skipped, so the next control opens a new row. With column 1 filled the row is complete and
    // the condition fails.
    if (filled >= 0 && filled < grid->GetColumnCount() - 1)
        grid->SkipCells(grid->GetColumnCount() - 1 - filled);
}
} // namespace

// Names and titles count from one: the modulator with index 0 gets the window name
// "ModulatorEditor1" and the title "Modulator 1". The two handles' functions capture the modulator
// and not the window, so they depend on the modulator's lifetime alone.
LFOEditor::LFOEditor(YLFO& modulator, YParameterHandles& settings, YEditorMode mode, bool hasSideChain)
    : YWorkAreaWindow("ModulatorEditor" + YString::FromInt(modulator.GetIndex() + 1), nullptr,
                      TranslateText("Modulator ") + YString::FromInt(modulator.GetIndex() + 1)),
      modulator_(modulator),
      parameters_(settings),
      mode_(mode),
      hasSideChain_(hasSideChain),
      shapeHandle_(modulator.GetLock(),
                   [&modulator](const YSpecialEdit& edit) { modulator.shapeParameters.SendEdits(edit); }),
      adsrHandle_(modulator.GetLock(),
                  [&modulator](const YSpecialEdit& edit) { modulator.adsrParameters.SendEdits(edit); })
{
    SetUpNumberedEditorWindow(*this, kMinimalWidth, "FModulator");
    saveSubControlState = false; // the settings are the modulator's; an old state file would put old ones back
    BuildCaption();

    // On a screen too low for the window, both sides scroll together.
    YControl& body = AddScrollingBody("Body").GetContainer();
    body.AddLayout<YLayoutHorizontal>();
    auto& side = body.AddChild<YContainer>("CRight");
    // Out of 160 spare pixels, the side with the modes gets 60 and the targets 100.
    side.layoutRatio.x = kModeSideShare;
    body.GetLastLayout()->AddLoaded(side);
    BuildModes(side);

    auto& parameters = body.AddChild<YPanel>("LFOParameters");
    parameters.SetCaption(TranslateText("Parameters"), YCaptionType::Normal);
    parameters.SetHelp(Help("LFOParameters"));
    auto& restore = parameters.AddCaptionButton(
        std::make_unique<YCaptionButton>("RestoreWhenDisabled", YContent(TranslateText("Restore when disabled")), true,
                                         &modulator_.restoreWhenDisabled));
    restore.help = Help("RestoreWhenDisabled");
    body.GetLastLayout()->AddLoaded(parameters);
    parameters.AddLayout<YLayoutVertical>();
    targets_ = &parameters.AddChild<YTargetListEditor<YLFOParameter>>("Targets", modulator_, parameters_.GetSettings(),
                                                                      YTargetListOptions{.mode = mode_});
    parameters.GetLastLayout()->AddLoaded(*targets_);

    // Applying a preset changes the modulator behind the copies, so everything is read again.
    modulator_.presets.onChanged.Connect(this, [this] { Actualise(); });
    // Must stay the last step. Actualise() uses the targets, the synchronisation panel, both shape
    // editors and the MIDI reset editor without null checks, and it gives the copies made by
    // AddSetting() their first real values.
    Actualise();
}

// C++ destroys the members of this class before its base class, and the controls belong to the
// base. Left to the default order, the controls would for a while point at copies that are already
// gone, so the teardown is spelled out here.
LFOEditor::~LFOEditor()
{
    presets_.reset(); // its window has this one as owner
    // This window was shown with the editor as its parent, so it too goes while the editor is
    // still whole.
    advancedDetector_.reset();
    // The controls edit the mirrors, which go before the children would.
    DeleteChildren();
}

void LFOEditor::BuildCaption()
{
    auto& random = AddCaptionButton(std::make_unique<YCaptionButton>("random", YContent(TranslateText("Random"))));
    random.help = Help("random");
    // A plain click draws random settings, a click with Shift held brings back the ones from
    // before.
    random.onClick.Connect(this, [this] { OnRandom(HasFlags(GetMouseKeyState(), YModifiers::Shift)); });

    clipboard_ = std::make_unique<YClipboardManagerT<YLFO>>();
    clipboard_->Setup(modulator_, "LFO", true);
    clipboard_->CreateButtons(*this, true, false);
    // Pasting replaces the modulator's settings without passing through the controls, so they have
    // to be reloaded.
    clipboard_->onChange.Connect(this, [this] { Actualise(); });

    // The modulator's own presets, whose window stores and loads the settings of this modulator alone.
    presets_ = std::make_unique<YPresetUI>(modulator_.presets);
    presets_->CreatePresetsButton(*this);
    // Greyed in its place while the stored presets are too few to blend, as the editors' "Random" is.
    presets_->TrackBlendButton(*this, random);

    for (const auto& [name, text, flag] : {std::tuple{"AutomationR", " R ", &modulator_.automationRead},
                                           std::tuple{"AutomationW", " W ", &modulator_.automationWrite}})
        AddCaptionButton(std::make_unique<YCaptionButton>(name, YContent(text), true, flag)).help = Help(name);
}

// Needs `pages_` and `modes_`, which BuildModes() sets before it builds the first page.
YControl& LFOEditor::AddPage(const char* name, const char* caption)
{
    YControl& panel = pages_->GetOwner();
    auto& page = panel.AddChild<YContainer>(name);
    page.SetHelp(Help(name));
    pages_->Add(page);
    // Taken before the tab is added, so the count is the new tab's own index: 0 for the first
    // page, 4 for the fifth. `pageControls_` thus uses the same index as the tabs, and `at` throws
    // if a sixth page is added without enlarging the array.
    const int index = modes_->GetTabCount();
    modes_->AddTab(YContent(TranslateText(caption)), &page);
    pageControls_.at(static_cast<std::size_t>(index)) = &page;
    return page;
}

void LFOEditor::BuildModes(YControl& side)
{
    modes_ = &side.AddChild<YTabSet>("Mode", true);
    modes_->SetHelp(Help("Mode"));
    side.AddLayout<YLayoutTop>().AddLoaded(*modes_);
    auto& panel = side.AddChild<YPanel>("ModePanel");
    side.AddLayout<YLayoutVertical>().AddLoaded(panel);
    pages_ = &panel.AddLayout<YLayoutSwitch>();

    // The order of these calls is part of the data mapping. OnModeChange() casts the tab index to
    // YLFOMode and LoadMirrors() casts the mode back to an index, so each page must stand at the
    // position of its enumerator. Reordering the tabs alone would show one mode's settings while
    // another one is selected.
    BuildPage(kPageNames[0], "Normal", &LFOEditor::BuildNormalPage);
    BuildPage(kPageNames[1], "Follower", &LFOEditor::BuildFollowerPage);
    BuildPage(kPageNames[2], "Envelope", &LFOEditor::BuildEnvelopePage);
    BuildPage(kPageNames[3], "Random", &LFOEditor::BuildRandomPage);
    BuildPage(kPageNames[4], "Pitch", &LFOEditor::BuildPitchPage);

    // Connected after the pages exist, so the handler cannot run before `pageControls_` is filled.
    modes_->onChange.Connect(this, [this] { OnModeChange(); });
}

// `alignment_` is scratch state for one page. It is cleared before the page is built and again
// afterwards, so that no panel of one page lines up with those of another. In the knob mode
// `labels` stays null, AlignWithPage() then collects no panels, and the list of trackers ends up
// empty.
void LFOEditor::BuildPage(const char* name, const char* caption, void (LFOEditor::*build)(YControl& page))
{
    alignment_ = {};
    if (mode_ != YEditorMode::Knobs)
        alignment_.labels = std::make_shared<YGridColumnShare>();
    (this->*build)(AddPage(name, caption));

    // The fields too stand in one column: each as wide as the widest text of any of them.
    std::vector<YTracker*> trackers;
    // Runs after the build function, because only then do all the panels of the page hold their
    // fields.
    for (const YControl* panel : alignment_.panels)
        CollectTrackers(*panel, trackers);
    YTracker::ShareTextWidth(trackers);
    alignment_ = {};
}

// The gap comes first, since AddGap() judges by the layouts already on the page. The grid has to
// be added before AlignWithPage(), which looks for it as the panel's last layout.
YPanel& LFOEditor::AddSection(YControl& page, const char* name, const char* caption)
{
    AddGap(page);
    auto& panel = page.AddChild<YPanel>(name);
    panel.SetCaption(TranslateText(caption), YCaptionType::Small);
    page.AddLayout<YLayoutTop>().AddLoaded(panel);
    panel.AddLayout<YLayoutGrid>(kSettingColumns);
    AlignWithPage(panel);
    return panel;
}

void LFOEditor::AddGap(YControl& page)
{
    // A page without a layout has no section yet, so the first section starts at the top edge
    // without a gap. Controls that were added but not yet laid out do not count.
    if (page.GetLastLayout() != nullptr)
        page.AddLayout<YLayoutOccupyBorder>(0, page.GetStyle().ScaleY(kSectionGap), 0, 0);
}

void LFOEditor::AlignWithPage(YControl& panel)
{
    if (alignment_.labels == nullptr)
        return;
    // A panel whose last layout is not a grid shares no label column, but it is still remembered
    // below, so its fields take part in the common text width.
    if (auto* grid = dynamic_cast<YLayoutGrid*>(panel.GetLastLayout()))
        grid->ShareColumn(0, alignment_.labels);
    alignment_.panels.push_back(&panel);
}

// Besides building the page, this sets the pointers that Actualise() and UpdateEnables() use
// later: the shape editor, the frequency, the synchronisation panel and its group, and the MIDI
// reset editor.
void LFOEditor::BuildNormalPage(YControl& page)
{
    const auto kind = mode_ == YEditorMode::Knobs ? YValueControlKind::Knob : YValueControlKind::Tracker;
    shapeEditor_ = &page.AddChild<YSignalGeneratorEditor>("SignalGenerator", &modulator_.shape, kind);
    shapeEditor_->SetCaption(TranslateText("Modulator shape"), YCaptionType::Normal);
    shapeEditor_->SetHelp(Help("SignalGenerator"));
    page.AddLayout<YLayoutTop>().AddLoaded(*shapeEditor_);
    shapeAttachment_ = std::make_unique<YSpecialParameterAttachment>(shapeHandle_, *shapeEditor_);

    YPanel& frequency = AddSection(page, "Frequency", "Frequency");
    frequency.SetHelp(Help("FrequencyPanel"));
    frequency_ = &AddSetting(frequency, modulator_.frequency);
    // A knob carries its caption, so that the box can sit beside it.
    AddFlag(frequency, "High-speed", "High-speed", modulator_.hiSpeed, mode_ != YEditorMode::Knobs)
        .SetHelp(Help("High-speed"));
    AddSyncGroup(frequency);

    AddGap(page);
    auto& sync = page.AddChild<YPanel>("Sync");
    syncPanel_ = &sync;
    page.AddLayout<YLayoutTop>().AddLoaded(sync);
    sync.AddLayout<YLayoutGrid>(kSettingColumns);
    const auto handles = [this](YParameterDescription& record) { return parameters_.FindSetting(record); };
    // The panel edits `syncSettings_`, a copy owned by this window, and finds the handles of its
    // settings through the function passed in. That copy is refreshed by ReadPanelSettings() in
    // Actualise() and FollowSync().
    modulator_.sync.FillSynchronizationPanel(sync, syncSettings_, modulator_.GetLock(), handles);
    AlignWithPage(sync);
    sync.SetCaption(sync.caption, YCaptionType::Small);
    modulator_.sync.onChange.Connect(this, [this] { OnSyncChanged(); });
    for (const auto setting :
         {YAudioPluginHostSync::kLength, YAudioPluginHostSync::kType, YAudioPluginHostSync::kPhase})
    {
        // FindSetting() may return null, in which case there is no handle to follow for that
        // setting.
        if (YParameterHandle* const handle = handles(modulator_.sync.GetParameter(setting)))
            handle->onChange.Connect(this, [this] { FollowSync(); });
    }

    AddGap(page);
    midiReset_ = &page.AddChild<YMIDIResetProcessorEditor>(modulator_, modulator_.GetLock(), kind);
    page.AddLayout<YLayoutTop>().AddLoaded(*midiReset_);
    AlignWithPage(*midiReset_);
}

void LFOEditor::BuildFollowerPage(YControl& page)
{
    YLFOFollower& follower = modulator_.follower;
    YPanel& detector = AddSection(page, "Detector", "Follower");
    AddSettings(detector, std::array{&follower.attack, &follower.release, &follower.hold, &follower.rmsLength,
                                     &follower.levelMin, &follower.levelMax});
    auto& advanced = detector.AddChild<YButton>("Advanced", YContent(TranslateText("Advanced detector settings")));
    advanced.onClick.Connect(this, [this] { OnAdvancedDetectorSettings(); });
    // The button spans the full width of the grid, so a half-filled row has to be closed first.
    StartRow(detector);
    if (auto* grid = dynamic_cast<YLayoutGrid*>(detector.GetLastLayout()))
        grid->AddSpanning(advanced, grid->GetColumnCount());
    AddSetting(detector, follower.lfoModulation);
    AddSideChainOption(page);

    YPanel& more = AddSection(page, "Advanced", "Advanced");
    more.SetHelp(Help("AdvancedPanel"));
    AddChoice(more, "Mode", "Mode", follower.mode).SetHelp(Help("FollowerMode"));
    // The slider beside the box sets the threshold that maximisation compares with; hosts automate it elsewhere.
    AddFlag(more, "Maximize", "Maximize", follower.maximize, false);
    // Has to follow the "Maximize" box directly: the box takes the label cell of a row and this
    // control, having no label of its own, the value cell beside it. It is a slider even when the
    // rest of the window shows knobs, and without a handle its value is stored under the lock by
    // StoreMirror().
    AddSetting(more, follower.threshold, true,
               SettingUse{.mode = YEditorMode::Sliders, .isAutomated = false, .isLabelled = false})
        .SetHelp(Help("Maximize"));

    AddProjection(page, follower.projection, "FollowerProject");

    YPanel& bandPass = AddSection(page, "BandPass", "Bandpass");
    bandPass.SetHelp(Help("BandPass"));
    AddSettings(bandPass, std::array{&follower.bandPassMin, &follower.bandPassMax, &follower.bandPassQ});
}

void LFOEditor::BuildEnvelopePage(YControl& page)
{
    YLFOEnvelope& envelope = modulator_.envelope;
    YPanel& trigger = AddSection(page, "EnvelopeSettings", "Envelope");
    AddChoice(trigger, "Mode", "Mode", envelope.trigger);
    // These three are remembered so that UpdateEnables() can grey them out when the trigger is
    // anything but Audio.
    for (YParameterDescription* record : {&envelope.thresholdOn, &envelope.thresholdOff, &envelope.rmsLength})
        audioTriggerControls_.push_back(&AddSetting(trigger, *record));
    AddSetting(trigger, envelope.lfoModulation);
    AddSideChainOption(page);
    AddProjection(page, envelope.projection, "EnvelopeProject");
    BuildEnvelopeShape(page);
}

void LFOEditor::BuildRandomPage(YControl& page)
{
    YLFORandomizer& randomizer = modulator_.randomizer;
    AddSettings(AddSection(page, "RandomSettings", "Random"),
                std::array{&randomizer.speed, &randomizer.smoothness, &randomizer.lfoModulation});
    AddProjection(page, randomizer.projection, "RandomProject");
}

void LFOEditor::BuildPitchPage(YControl& page)
{
    YLFOPitch& pitch = modulator_.pitch;
    AddSettings(AddSection(page, "PitchRange", "Pitch"),
                std::array{&pitch.minFrequency, &pitch.maxFrequency, &pitch.lfoModulation});
    // Added to the page itself and not to a section, so it stands between the two panels and gets
    // no gap above it.
    AddSideChainOption(page);

    YPanel& detector = AddSection(page, "Detector", "Detector");
    detector.SetHelp(Help("Detector"));
    AddSettings(detector, std::array{&pitch.minRecognized, &pitch.maxRecognized, &pitch.stabilization, &pitch.speed,
                                     &pitch.accuracy, &pitch.threshold});

    YPanel& shift = AddSection(page, "Shift", "Shift");
    shift.SetHelp(Help("Shift"));
    AddSettings(shift, std::array{&pitch.shiftOctaves, &pitch.shiftSemitones, &pitch.shiftCents});

    YPanel& autoTune = AddSwitchedSection(page, "Auto-tune", "Auto-tune", pitch.autoTune, Help("AutoTune"));
    autoTune.SetHelp(Help("AutoTunePanel"));
    AddSettings(autoTune, std::array{&pitch.autoTuneSpeed, &pitch.autoTuneDepth});
}

// Shared by the follower, envelope and random pages, each of which passes its own projection, so
// the same panel edits separate values on each page.
void LFOEditor::AddProjection(YControl& page, YLFOProjection& projection, std::string_view helpKey)
{
    YPanel& panel =
        AddSwitchedSection(page, "Project", "Project onto the LFO shape", projection.enabled, Help("ProjectEnabled"));
    panel.SetHelp(Help(helpKey));
    AddSettings(panel, std::array{&projection.phase, &projection.intervalSize});
}

// The switch is handled outside the mirrors. A click writes the flag here, LoadMirrors() copies it
// back into `shown`, and UpdateEnables() reads `shown` to grey the contents. The button holds a
// bare pointer to the copy, which the click handler and the list of sections keep alive. `flag`
// must refer to a value that lives as long as the modulator, since the handler uses it long after
// this call.
YPanel& LFOEditor::AddSwitchedSection(YControl& page, const char* name, const char* caption, bool& flag,
                                      const YString& buttonHelp)
{
    YPanel& panel = AddSection(page, name, caption);
    auto copy = std::make_shared<bool>(flag);
    YCaptionButton& button = panel.AddCaptionButton(
        std::make_unique<YCaptionButton>("enabled", YContent(YStdIcon::Enable), true, copy.get()));
    button.help = buttonHelp;
    button.onClick.Connect(this, [this, copy, &flag] {
        {
            const YLockGuard guard(modulator_.GetLock());
            flag = *copy;
        }
        // Runs after the lock is released, so the audio thread does not wait for the layout or for
        // listeners of the change.
        UpdateEnables();
        PostChangeEvent();
    });
    switchedSections_.push_back({.panel = &panel, .shown = copy, .flag = &flag});
    return panel;
}

void LFOEditor::BuildEnvelopeShape(YControl& page)
{
    const auto kind = mode_ == YEditorMode::Knobs ? YValueControlKind::Knob : YValueControlKind::Tracker;
    // The editor writes the envelope under its lock, which is the processing lock.
    adsrEditor_ = &page.AddChild<YADSREditor>("Envelope.ADSR", &modulator_.envelope.adsr, kind);
    adsrEditor_->SetCaption(TranslateText("Shape"), YCaptionType::Small);
    adsrEditor_->onChange.Connect(this, [this] { PostChangeEvent(); });
    // The ADSR editor is already a child here, but the gap depends on layouts alone and so still
    // lands between it and the section above.
    AddGap(page);
    page.AddLayout<YLayoutVertical>().AddLoaded(*adsrEditor_);
    adsrAttachment_ = std::make_unique<YSpecialParameterAttachment>(adsrHandle_, *adsrEditor_);
}

void LFOEditor::OnAdvancedDetectorSettings()
{
    YLFOFollower& follower = modulator_.follower;
    // Destroys an open window before a new one is built. The assignment alone would construct the
    // second window first and leave two of them on the same settings for a moment.
    advancedDetector_.reset();
    advancedDetector_ = std::make_unique<YDynamicsProcessorAdvancedSettings>(
        follower.customShapes, follower.advanced, follower.filter.settings, follower.filter.equalizer,
        modulator_.GetLock(), TranslateText("Advanced settings"));
    advancedDetector_->onChange.Connect(this, [this] { OnFollowerTimesChanged(); });
    advancedDetector_->ShowModeless(this);
}

void LFOEditor::OnFollowerTimesChanged()
{
    // The detector takes new modes and shapes at once, not only when its numbers change.
    const YLockGuard guard(modulator_.GetLock());
    modulator_.follower.Rebuild();
}

// The handlers capture an index and not a reference, because `mirrors_` grows while the pages are
// built and may move its elements. This holds as long as mirrors are only appended: removing or
// reordering one would make later handlers act on the wrong setting.
void LFOEditor::Watch(Mirror mirror)
{
    const std::size_t index = mirrors_.size();
    mirror.control->onChange.Connect(this, [this, index] { StoreMirror(mirrors_[index]); });
    // Only a mirror with a handle can hear of changes from elsewhere this way. The others catch up
    // at the next Actualise().
    if (mirror.handle != nullptr)
        mirror.handle->onChange.Connect(this, [this, index] { FollowMirror(mirrors_[index]); });
    mirrors_.push_back(std::move(mirror));
}

YControl& LFOEditor::AddSetting(YControl& parent, YParameterDescription& record, bool shortName)
{
    return AddSetting(parent, record, shortName, SettingUse{});
}

YControl& LFOEditor::AddSetting(YControl& parent, YParameterDescription& record, bool shortName, SettingUse use)
{
    // A group's switch lives with the group's owner: it is edited as a flag.
    YParameterHandle* const handle = use.isAutomated ? parameters_.FindSetting(record) : nullptr;
    if (record.kind == YParameterKind::Group && record.group.enabled != nullptr)
        return AddFlag(parent, record.name.ToUtf8().c_str(), record.name.ToUtf8().c_str(), *record.group.enabled, true,
                       handle);

    // The control edits a value of its own, since the audio thread reads the setting itself.
    auto shown = std::make_shared<YShownParameterValue>();
    const YModulatorSettingText* text = FindModulatorSettingText(record.name);
    // A knob shows the short name: the page names its section already.
    const YString label = text != nullptr && shortName ? YString(text->label) : record.name;
    YParameterControl made = CreateParameterControl(record, *shown, parent, use.mode.value_or(mode_), label);
    if (made.control == nullptr && record.kind == YParameterKind::Switch)
    {
        // A switch that the panel would show in a caption sits here among the others.
        made.control = &parent.AddChild<YCheckBox>(record.name, YContent(TranslateText(record.name)), &shown->on);
        made.needsLabel = false;
        parent.GetLastLayout()->AddLoaded(parent.AddChild<YStatic>(record.name + "Label", YContent("")));
    }
    // Fails while the window is being built, so a setting of a kind that has no control here is
    // noticed at once and does not silently go missing from its page.
    if (made.control == nullptr)
        throw YException("The modulator's setting \"" + record.name + "\" has no control.");
    if (text != nullptr)
    {
        // Replaces the name given at creation with the one from the table. Settings without a
        // table entry keep theirs and get no help text here.
        made.control->name = text->control;
        made.control->SetHelp(TranslateText(text->help));
    }
    if (made.needsLabel && use.isLabelled)
        AddLabeledControl(parent, YContent(TranslateText(text != nullptr ? YString(text->label) : record.name)),
                          *made.control);
    else
        parent.GetLastLayout()->AddLoaded(*made.control);
    if (handle != nullptr)
    {
        // The record is asked for its kind on each call, and the handle does its own locking, so
        // StoreMirror() calls this without holding the lock.
        Watch({.load = [shown, handle] { shown->Set(handle->GetRecord().kind, handle->GetValue()); },
               .store = [shown, handle] { handle->SetValue(shown->Get(handle->GetRecord().kind)); },
               .control = made.control,
               .handle = handle});
    }
    else
    {
        Watch({.load = [shown, &record] { shown->Set(record.kind, record.GetEditorValue()); },
               .store = [shown, &record] { record.SetEditorValue(shown->Get(record.kind)); },
               .control = made.control});
    }
    return *made.control;
}

// Records are laid out in the order given. Each is compared with the whole list, which is
// quadratic but runs over a handful of entries while a page is built.
void LFOEditor::AddSettings(YControl& parent, std::span<YParameterDescription* const> records)
{
    // Two settings of one grid that the page labels alike keep their whole names, which tell them apart.
    const auto label = [](const YParameterDescription& record) {
        const YModulatorSettingText* text = FindModulatorSettingText(record.name);
        return text != nullptr ? YString(text->label) : record.name;
    };
    for (YParameterDescription* record : records)
    {
        // The count includes the record itself, so 1 means that its label is unique. If two of
        // five records share a label, both get 2 and show their whole names, while the other three
        // keep the short ones.
        const auto alike = std::ranges::count_if(
            records, [&](const YParameterDescription* other) { return label(*other) == label(*record); });
        AddSetting(parent, *record, alike == 1);
    }
}

YControl& LFOEditor::AddFlag(YControl& parent, const char* name, const char* text, bool& record, bool inValueColumn,
                             YParameterHandle* handle)
{
    auto copy = std::make_shared<bool>(record);
    auto& box = parent.AddChild<YCheckBox>(name, YContent(TranslateText(text)), copy.get());
    box.layoutRatio.x = 0; // as wide as its label: a box in the label column leaves the values their room
    if (inValueColumn)
    {
        StartRow(parent);
        parent.GetLastLayout()->AddLoaded(parent.AddChild<YStatic>(YString(name) + "Label", YContent("")));
    }
    parent.GetLastLayout()->AddLoaded(box);
    if (handle != nullptr)
    {
        Watch({.load = [copy, handle] { *copy = handle->GetValue() != 0.0; },
               .store = [copy, handle] { handle->SetValue(*copy ? 1.0 : 0.0); },
               .control = &box,
               .handle = handle});
    }
    else
        Watch({.load = [copy, &record] { *copy = record; },
               .store = [copy, &record] { record = *copy; },
               .control = &box});
    return box;
}

template <typename Enum>
YControl& LFOEditor::AddChoice(YControl& parent, const char* name, const char* label, Enum& record)
{
    // The switcher changes this copy, and the modulator's own value changes only when
    // StoreMirror() runs the store function under the lock.
    auto copy = std::make_shared<Enum>(record);
    auto& switcher = parent.AddChild<YSwitcher>(name, std::make_unique<YValueEnum<Enum>>(copy.get()));
    StartRow(parent);
    AddLabeledControl(parent, YContent(TranslateText(label)), switcher);
    Watch({.load = [copy, &record] { *copy = record; },
           .store = [copy, &record] { record = *copy; },
           .control = &switcher});
    return switcher;
}

void LFOEditor::AddSyncGroup(YControl& parent)
{
    static constexpr std::array<const char*, 5> kGroups = {"Disabled", "1", "2", "3", "4"};
    auto copy = std::make_shared<int>(modulator_.phaseSyncGroup);
    auto& selector = parent.AddChild<YSwitcher>("PhaseSyncGroup", std::make_unique<YValueList>(copy.get(), kGroups));
    selector.SetHelp(Help("PhaseSyncGroup"));
    StartRow(parent);
    AddLabeledControl(parent, YContent(TranslateText("Sync group")), selector);
    syncGroup_ = &selector;
    // The limits 0 and 4 match the five entries above, with 0 for "Disabled". A value of 6 would
    // be stored as 4. Adding a group means changing the list and the limit together.
    Watch({.load = [copy, this] { *copy = modulator_.phaseSyncGroup; },
           .store = [copy, this] { modulator_.phaseSyncGroup = std::clamp(*copy, 0, 4); },
           .control = &selector});
}

void LFOEditor::OnSyncChanged()
{
    // The handles have told the host of each setting that the panel changed.
    Actualise();
    PostChangeEvent();
}

void LFOEditor::FollowSync()
{
    // While a control of this window is storing its value, the change is the window's own, and
    // FollowSync() leaves the panel alone. StoreMirror() updates the synchronisation state itself
    // afterwards.
    if (isStoring_)
        return;
    modulator_.sync.ReadPanelSettings(syncSettings_, modulator_.GetLock());
    syncPanel_->Actualise();
}

void LFOEditor::AddSideChainOption(YControl& parent)
{
    // No control and no mirror are made then, so the setting keeps whatever value it has.
    if (!hasSideChain_)
        return;
    auto copy = std::make_shared<bool>(modulator_.sideChain.IsOn());
    auto& box = parent.AddChild<YCheckBox>("SideChain", YContent(TranslateText("Use side-chain")), copy.get());
    box.SetHelp(Help("SideChain"));
    parent.AddLayout<YLayoutTop>().AddLoaded(box);
    YParameterDescription& record = modulator_.sideChain;
    if (YParameterHandle* const handle = parameters_.FindSetting(record))
    {
        Watch({.load = [copy, handle] { *copy = handle->GetValue() != 0.0; },
               .store = [copy, handle] { handle->SetValue(*copy ? 1.0 : 0.0); },
               .control = &box,
               .handle = handle});
    }
    else
    {
        Watch({.load = [copy, &record] { *copy = record.toggle.value; },
               .store = [copy, &record] { record.toggle.value = *copy; },
               .control = &box});
    }
}

// Moving values between the controls and the modulator

void LFOEditor::LoadMirrors()
{
    // One lock spans the whole pass, so nothing else that takes it can change a setting between
    // two loads, and the copies show one consistent state. Mirrors with a handle lock again
    // inside, which works because the lock is recursive.
    const YLockGuard guard(modulator_.GetLock());
    for (Mirror& mirror : mirrors_)
        mirror.load();
    for (SwitchedSection& section : switchedSections_)
        *section.shown = *section.flag;
    // These cached values let UpdateEnables() and the tab selection work after the lock is
    // released.
    audioTrigger_ = modulator_.envelope.trigger == YLFOEnvelopeMode::Audio;
    modeIndex_ = static_cast<int>(modulator_.mode);
    syncEnabled_ = modulator_.sync.GetParameter(YAudioPluginHostSync::kSwitch).IsOn();
}

void LFOEditor::StoreMirror(Mirror& mirror)
{
    {
        // Storing through a handle can raise its onChange, which leads back to FollowMirror() for
        // the same control. The flag makes that call return, so the control is not reloaded in the
        // middle of the user's edit.
        const ReentryGuard storing(isStoring_);
        if (mirror.handle != nullptr)
        {
            // The handle takes the lock, and tells the host once it has released it.
            mirror.store();
        }
        else
        {
            const YLockGuard guard(modulator_.GetLock());
            mirror.store();
        }
    }
    {
        // A second, separate lock, because the handle's path above must not hold it while the host
        // is told. The flags are read again since the stored value may be one they depend on:
        // changing the envelope's trigger from Audio to another mode turns `audioTrigger_` off,
        // and the three level controls are then greyed below.
        const YLockGuard guard(modulator_.GetLock());
        modulator_.sync.Refresh();
        audioTrigger_ = modulator_.envelope.trigger == YLFOEnvelopeMode::Audio;
        syncEnabled_ = modulator_.sync.GetParameter(YAudioPluginHostSync::kSwitch).IsOn();
    }
    UpdateEnables();
    PostChangeEvent();
}

void LFOEditor::FollowMirror(Mirror& mirror)
{
    if (isStoring_)
        return;
    // Called without the lock, which is correct since Watch() connects this only for mirrors with
    // a handle, and the handle locks for itself.
    mirror.load();
    mirror.control->Actualise();
}

void LFOEditor::OnModeChange()
{
    modeIndex_ = modes_->GetValue();
    {
        const YLockGuard guard(modulator_.GetLock());
        // The clamp keeps the cast within the enumerators of YLFOMode: with five of them, an index
        // of 5 would become 4.
        modulator_.mode = static_cast<YLFOMode>(std::clamp(modeIndex_, 0, kEnumCount<YLFOMode> - 1));
    }
    pages_->ShowControl(pageControls_.at(static_cast<std::size_t>(modeIndex_)));
    PostChangeEvent();
}

void LFOEditor::UpdateEnables()
{
    // A synchronised oscillator takes its rate from the host's tempo.
    if (frequency_ != nullptr)
        frequency_->SetEnabled(!syncEnabled_);
    if (syncGroup_ != nullptr)
        syncGroup_->SetEnabled(!syncEnabled_);
    syncPanel_->childrenEnabled = syncEnabled_;
    // A panel whose switch is off keeps its values, shown as out of use.
    for (const SwitchedSection& section : switchedSections_)
        section.panel->childrenEnabled = *section.shown;
    // The levels and the window of the input matter only to an envelope that the audio starts.
    for (YControl* control : audioTriggerControls_)
        control->SetEnabled(audioTrigger_);
    if (placed)
        UpdateLayout();
}

// The order matters: the copies are loaded first, then the controls are told to show them, and
// UpdateEnables() comes last because it depends on the flags gathered on the way. It posts no
// change event itself, so callers that need one, such as OnSyncChanged(), post it afterwards.
void LFOEditor::Actualise()
{
    LoadMirrors();
    for (Mirror& mirror : mirrors_)
        mirror.control->Actualise();
    modulator_.sync.ReadPanelSettings(syncSettings_, modulator_.GetLock());
    syncEnabled_ = syncSettings_.enabled;
    syncPanel_->Actualise();
    shapeEditor_->Actualise();
    adsrEditor_->Actualise();
    midiReset_->Actualise();
    modes_->SetValue(modeIndex_);
    pages_->ShowControl(pageControls_.at(static_cast<std::size_t>(modeIndex_)), false);
    targets_->Refresh(true);
    UpdateEnables();
}

void LFOEditor::OnRandom(bool undo)
{
    if (undo)
    {
        // Without a stored state there is nothing to bring back, and the modulator stays as it is.
        if (!hasRandomSnapshot_)
            return;
        // Cleared before loading, so a second undo in a row does nothing until random settings are
        // drawn again.
        hasRandomSnapshot_ = false;
        {
            const YLockGuard guard(modulator_.GetLock());
            modulator_.Serialize(YXMLArchive::Loading(randomSnapshot_));
        }
        Actualise();
        return;
    }

    {
        // The store is read and blended first: the audio thread waits for the lock.
        std::optional<YPresetBlend> blend = modulator_.presets.DrawRandomBlend();
        // Processing lock, then the modulator's: both are the one recursive lock here.
        const YLockGuard guard(modulator_.GetLock());
        // A fresh item under the same name, so that nothing of an earlier snapshot remains in it.
        // Only one step is kept: after two random draws, undo returns to the result of the first
        // draw, not to the settings before it.
        randomSnapshot_ = YXMLItem(randomSnapshot_.GetName());
        // Has to come before ApplyBlend(), otherwise the snapshot would hold the new random
        // settings. Both happen under one lock, so no change made under it can slip in between and
        // be lost to the undo.
        modulator_.Serialize(YXMLArchive::Storing(randomSnapshot_));
        hasRandomSnapshot_ = true;
        modulator_.presets.ApplyBlend(blend);
    }
    // Outside the block, so the lock is free again while the controls are refreshed.
    Actualise();
}
