/*
 * Fills the parent with one button per modulator, each with a pencil and an enable box, and a last
 * button for commands on all modulators. An entry per modulator holds its button, the state of its
 * box, its learn menu and its open editor. Clicks open an editor, end a recording or show a menu.
 * The switches go through the published parameter handles, whose change events bring the boxes up
 * to date, and UpdateButtons redraws the captions from the modulators' state.
 */
#include "plugin/modulators/editor/YModulatorButtons.h"

#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/presets/YPresetUI.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "plugin/modulators/YModulatorSet.h"
#include "plugin/modulators/editor/LFOEditor.h"
#include "plugin/modulators/editor/ModulatorHelpTexts.h"
#include "plugin/modulators/editor/YLearnMenu.h"

#include <algorithm>

namespace
{
constexpr int kButtonsPerRow = 8;
} // namespace

// The entries get their full number before any control is made, because the check boxes keep
// pointers to the `enabled` fields and the entries must not move afterwards.
YModulatorButtons::YModulatorButtons(YControl& parent, YModulatorSet& modulators, YParameterHandles& parameters,
                                     Options options)
    : parent_(parent),
      modulators_(modulators),
      parameters_(parameters),
      options_(options),
      entries_(modulators.GetCount())
{
    // Without a modulator no row would be created, and the code after the loop adds the last
    // button through `row`.
    if (modulators_.GetCount() == 0)
        return;

    YLayout* row = nullptr;
    for (int index = 0; index < modulators_.GetCount(); ++index)
    {
        // Starts a row at index 0, 8, 16 and so on. With ten modulators the second row holds two
        // of them and then the button for all; with eight, that button follows as the ninth in the
        // first row.
        if (index % kButtonsPerRow == 0)
            row = &parent_.AddLayout<YLayoutTop>();
        const YString number = YString::FromInt(index);
        // Starts without a caption; UpdateButtons sets it once all entries have their buttons.
        auto& button = parent_.AddChild<YButton>("lfo" + number, YContent(""));
        button.SetHelp(TranslateText(GetModulatorHelp("lfo")));
        button.onClick.Connect(this, [this, index] { OnButtonClick(index); });
        button.onRightClick.Connect(this, [this, index] { ShowLearnMenu(index); });

        auto& menu = button.AddChild<YButton>("Menu", YContent(YStdIcon::Pencil));
        menu.SetShowBackground(false);
        menu.SetHelp(TranslateText(GetModulatorHelp("Menu")));
        menu.onClick.Connect(this, [this, index] { ShowLearnMenu(index); });
        menu.onRightClick.Connect(this, [this, index] { ShowLearnMenu(index); });
        button.AddLayout<YLayoutRight>().AddLoaded(menu);

        Entry& entry = entries_[static_cast<std::size_t>(index)];
        auto& enable = button.AddChild<YCheckBox>("enable" + number, YContent(""), &entry.enabled);
        enable.layoutRatio = {0, 100};
        enable.onChange.Connect(this, [this, index] { OnEnableClick(index); });
        // Follows changes of the switch that don't come from this box. The entry is written first,
        // since the box shows that field when it is refreshed. The captured reference is to the
        // box itself, a child of the button, so it outlasts the constructor.
        SwitchOf(index).onChange.Connect(this, [this, index, &enable] {
            entries_[static_cast<std::size_t>(index)].enabled = SwitchOf(index).GetValue() != 0.0;
            enable.Actualise();
        });
        button.AddLayout<YLayoutLeft>().AddLoaded(enable);

        entry.button = &button;
        entry.learnMenu = std::make_unique<YLearnMenu<YLFOParameter>>(modulators_[index]);
        row->AddLoaded(button);
    }

    auto& all = parent_.AddChild<YButton>("LFOMenu", YContent(YStdIcon::Process));
    all.SetHelp(TranslateText(GetModulatorHelp("LFOMenu")));
    all.layoutRatio.x = 0;
    all.onClick.Connect(this, [this] { ShowModulatorsMenu(); });
    row->AddLoaded(all);
    UpdateButtons();
}

// Takes down the menus and the preset window before the editors. The buttons are children of the
// parent and aren't deleted here.
YModulatorButtons::~YModulatorButtons()
{
    menu_.reset();
    presets_.reset();
    for (Entry& entry : entries_)
        entry.learnMenu.reset();
    for (int index = 0; index < static_cast<int>(entries_.size()); ++index)
        CloseEditor(index);
}

// Null while no editor is held for the modulator; an index out of range throws. The entry keeps
// the ownership.
LFOEditor* YModulatorButtons::GetEditor(int index) const
{
    return entries_.at(static_cast<std::size_t>(index)).editor.get();
}

void YModulatorButtons::CloseEditor(int index)
{
    Entry& entry = entries_.at(static_cast<std::size_t>(index));
    if (entry.editor == nullptr)
        return;
    // Out of the list before it goes, so that nothing that its destruction causes finds it there.
    std::unique_ptr<LFOEditor> editor = std::move(entry.editor);
    editor.reset();
}

// During learning a click only ends the recording. Otherwise each click builds a new editor, even
// if one is already held for this modulator.
void YModulatorButtons::OnButtonClick(int index)
{
    YLFO& modulator = modulators_[index];
    if (modulator.IsLearning())
    {
        modulator.StopLearning();
        UpdateButtons();
        return;
    }

    // The old window goes before the new one is known.
    CloseEditor(index);
    auto editor = std::make_unique<LFOEditor>(modulator, parameters_, options_.mode, options_.hasSideChain);
    // Taken before the move, after which `editor` is empty. The entry owns the window before it is
    // shown, so GetEditor already finds it then.
    LFOEditor& shown = *editor;
    entries_[static_cast<std::size_t>(index)].editor = std::move(editor);
    // Above the plug-in's window, which must not close it: the row does that.
    shown.ShowModeless(&parent_);
}

void YModulatorButtons::ShowLearnMenu(int index)
{
    Entry& entry = entries_.at(static_cast<std::size_t>(index));
    entry.learnMenu->OnButtonPressed(*entry.button);
    // The press may just have ended a recording, in which case the "REC" caption has to go.
    UpdateButtons();
}

void YModulatorButtons::ShowModulatorsMenu()
{
    // Resetting clears the pointer before the old menu is destroyed, so a close event raised by
    // its destruction finds null in the handler below and runs no command.
    menu_.reset();
    menu_ = std::make_unique<YMenu>("ModulatorsMenu");
    menu_->AddItem(TranslateText("Enable modulators"), TranslateText("Enables or disables the modulators."),
                   modulators_.IsEnabled() ? std::optional(YStdIcon::CheckBoxOn) : std::optional(YStdIcon::CheckBoxOff),
                   kEnable);
    menu_->AddItem(TranslateText("Randomize"),
                   TranslateText("Generates random settings for the modulators using full randomization."),
                   YStdIcon::Process, kRandomize);
    // Greyed, and saying why, while it would have no modulator to change.
    const bool anyEnabled =
        std::ranges::any_of(modulators_, [](const YLFO& modulator) { return modulator.enabled.IsOn(); });
    YMenuItem& onlyEnabled = menu_->AddItem(
        TranslateText("Randomize (only enabled)"),
        anyEnabled ? TranslateText("Generates random settings, but only for enabled modulators.")
                   : TranslateText("No modulator is enabled: switch one on with the check box on its button first."),
        YStdIcon::Process, kRandomizeEnabled);
    onlyEnabled.enabled = anyEnabled;
    menu_->AddItem(TranslateText("Presets"), TranslateText("Shows modulator presets."), YStdIcon::List, kPresets);
    menu_->onClose.Connect(this, [this] {
        if (menu_ != nullptr)
            RunModulatorsCommand(menu_->GetResult());
    });
    menu_->ShowModeless(&parent_);
}

// The commands that change modulators leave the switch by `break` and refresh the buttons and open
// editors. Presets returns early, as showing the window changes nothing yet, and a menu closed
// without a choice ends in the default branch.
void YModulatorButtons::RunModulatorsCommand(std::int64_t command)
{
    switch (command)
    {
    case kEnable:
        modulators_.SetEnabled(!modulators_.IsEnabled());
        break;
    case kRandomize:
        modulators_.Randomize();
        break;
    case kRandomizeEnabled:
        modulators_.RandomizeEnabled();
        break;
    case kPresets:
        // Created at the first use and kept for later ones, until this object is destroyed.
        if (presets_ == nullptr)
            presets_ = std::make_unique<YPresetUI>(modulators_.presets);
        static_cast<void>(presets_->ShowPresetWindow(&parent_));
        return;
    default:
        return;
    }
    UpdateButtons();
    Refresh();
}

void YModulatorButtons::OnEnableClick(int index)
{
    SwitchOf(index).SetValue(entries_.at(static_cast<std::size_t>(index)).enabled ? 1.0 : 0.0);
}

// Throws if the switch has no handle. The constructor calls this for each modulator, so a missing
// one shows up there and not at the first click. The message counts from one, as the captions do.
YParameterHandle& YModulatorButtons::SwitchOf(int index) const
{
    YParameterHandle* const handle = parameters_.FindSetting(modulators_[index].enabled);
    if (handle == nullptr)
        throw YException("The switch of modulator " + YString::FromInt(index + 1) + " is not published.");
    return *handle;
}

// Shows "REC" in bold while a modulator learns, and its number otherwise: index 2 gives "Modulator
// 3".
void YModulatorButtons::UpdateButtons()
{
    for (int index = 0; index < static_cast<int>(entries_.size()); ++index)
    {
        Entry& entry = entries_[static_cast<std::size_t>(index)];
        YLFO& modulator = modulators_[index];
        const bool learning = modulator.IsLearning();
        entry.enabled = SwitchOf(index).GetValue() != 0.0;
        YContent caption(learning ? YString("REC") : TranslateText("Modulator ") + YString::FromInt(index + 1));
        if (learning)
            caption.Edit().fontId = YStdFont::Bold;
        entry.button->SetContent(caption);
        // Has to follow the update of `entry.enabled`, from which the check box among these
        // children takes its state.
        for (YControl* child : entry.button->GetChildren())
            child->Actualise();
    }
}

void YModulatorButtons::Refresh()
{
    UpdateButtons();
    // Only modulators with an editor have anything more to refresh; the others hold null.
    for (Entry& entry : entries_)
    {
        if (entry.editor != nullptr)
            entry.editor->Actualise();
    }
}
