/*
 * Adds preset buttons to a control's caption and carries out their clicks: stepping, blending, the
 * menu and the preset window. ReadSupply() finds out what the store has to offer, and ShowSupply()
 * enables the tracked buttons to match and explains those that are off. The screens share the list
 * behind LiveScreens(), through which a change in one reaches the others on a store of the same
 * name. The window and its dialogs let other code run, so what they may have destroyed is checked
 * before it is used again.
 */
#include "gui/presets/YPresetUI.h"

#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "core/text/YStringFormatter.h"
#include "gui/controls/windows/MenuRow.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/dialogs/text/YEditTextDialog.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/presets/OnlineExchangeRun.h"
#include "gui/presets/YPresetWindow.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YControl.h"
#include "gui/window/style/YStyle.h"
#include "presets/PresetBlend.h"
#include "presets/store/PresetItems.h"

namespace
{
// The values of the menu's fixed rows; a preset's row has its position.
constexpr std::int64_t kEditRow = 100000;
// Preset rows count from 0, so they stay clear of these two values up to 100000 presets, the last
// of which has position 99999.
constexpr std::int64_t kAddRow = 100001;
// Negative, so that it fails the range check in ShowPresetMenu() and the menu closes with nothing
// done.
constexpr std::int64_t kCloseRow = -1;

// The caption takes ownership of the button; the reference returned lasts only as long as the
// caption keeps it.
YCaptionButton& AddButton(YControl& control, const char* buttonName, const YContent& content, const YString& help)
{
    YCaptionButton& button = control.AddCaptionButton(std::make_unique<YCaptionButton>(buttonName, content));
    button.help = help;
    return button;
}

/// Every preset screen of the library, so that a preset stored through one enables the buttons of the others.
/// User-interface thread only.
std::vector<YPresetUI*>& LiveScreens()
{
    static std::vector<YPresetUI*> screens;
    return screens;
}

YString GetNoPresetHelp()
{
    return TranslateText("There are no stored presets yet: store the current settings with <control>Add</control> in "
                         "the window of the <control>Presets</control> button.");
}
} // namespace

YPresetUI::YPresetUI(YPresetManager& manager, RowContent rowContent)
    : manager_(manager), rowContent_(std::move(rowContent))
{
    // The list holds plain pointers, so the destructor has to take this one out again; otherwise
    // another screen's update would call a destroyed object.
    LiveScreens().push_back(this);
    manager_.onStored.Connect(this, [this] { UpdateSupplyButtons(); });
}

YPresetUI::~YPresetUI()
{
    std::erase(LiveScreens(), this);
}

YString YPresetUI::GetNoBlendHelp(const Supply& supply)
{
    if (!supply.shortFolder.IsEmpty())
        return FormatText(TranslateText("It blends two or more presets of the folder <value>{0}</value> whenever it "
                                        "draws from that folder, and the folder holds fewer: store presets in it with "
                                        "<control>Add</control> in the window of the <control>Presets</control> "
                                        "button."),
                          supply.shortFolder);
    return TranslateText("It blends two or more stored presets, and there are fewer: store the current settings with "
                         "<control>Add</control> in the window of the <control>Presets</control> button.");
}

YString YPresetUI::GetNoBlendHint(const Supply& supply)
{
    if (!supply.shortFolder.IsEmpty())
        return FormatText(TranslateText("Add two presets to the folder \"{0}\" under Presets first."),
                          supply.shortFolder);
    return TranslateText("Add two presets under Presets first.");
}

YPresetUI::Supply YPresetUI::ReadSupply() const
{
    const std::optional<YXMLItem> root = manager_.GetStore().TryRead();
    if (!root)
        return {};
    // The two answers are separate: with a single preset there is something to step to, but
    // nothing to blend.
    Supply supply{.canStep = !CollectPresetItems(*root).empty()};
    // Null means that blending can work. Otherwise the result points into `root`: a folder named
    // Bass puts Bass in shortFolder, while the root itself leaves it empty, and the help then
    // speaks of the stored presets as a whole.
    const YXMLItem* const shortSource = FindShortRandomSource(*root);
    supply.canBlend = shortSource == nullptr;
    if (shortSource != nullptr && shortSource != &*root)
        supply.shortFolder = shortSource->GetAttribute(kFolderNameAttribute);
    return supply;
}

void YPresetUI::UpdateSupplyButtons()
{
    const Supply supply = ReadSupply();
    for (YPresetUI* const screen : LiveScreens())
    {
        // Stores are matched by name, because screens may have managers of their own; one reading
        // of the store serves them all.
        if (screen->manager_.GetStore().GetName() == manager_.GetStore().GetName())
            screen->ShowSupply(supply);
    }
}

void YPresetUI::ShowSupply(const Supply& supply)
{
    // A caption that has been built again has let go of its buttons; another may have taken the place of one.
    std::erase_if(supplyButtons_, [](const SupplyButton& entry) {
        // The owner is tested before it is used. The stored button pointer may dangle here, so it
        // is only compared, and the name is read from the button found in the caption. Address and
        // name must both match, since a new button can be given the address of an old one.
        return !entry.owner || entry.owner->GetCaptionButtons().IndexOfIf([&](const YCaptionButton& button) {
            return &button == entry.button && button.name == entry.name;
        }) < 0;
    });
    for (const SupplyButton& entry : supplyButtons_)
    {
        const bool works = entry.blends ? supply.canBlend : supply.canStep;
        YCaptionButton& button = *entry.button;
        button.enabled = works;
        // Starts from the help saved when the button was tracked, not from button.help, so that
        // repeated updates do not pile up explanations.
        button.help =
            works ? entry.help : entry.help + " " + (entry.blends ? GetNoBlendHelp(supply) : GetNoPresetHelp());
        // The description above is changed in any case; a control that shows the button at present
        // has its own state and help, and has to be told separately.
        if (YControl* const shown = entry.owner->GetStyle().GetCaptionButtonControl(button))
        {
            shown->SetEnabled(works);
            shown->SetHelp(button.help);
        }
    }
}

YCaptionButton& YPresetUI::AddSupplyButton(YControl& control, const char* buttonName, const YContent& content,
                                           const YString& help, bool blends)
{
    YCaptionButton& button = AddButton(control, buttonName, content, help);
    // The button is only recorded here. The caller runs ShowSupply() once its buttons are added,
    // so that one reading of the store covers both step buttons.
    supplyButtons_.push_back({&control, &button, buttonName, blends, help});
    return button;
}

void YPresetUI::TrackBlendButton(YControl& control, YCaptionButton& button)
{
    // The current help becomes the base to which explanations are added, so set it first and track
    // a button once: a second call could save a help that already holds an explanation.
    supplyButtons_.push_back({&control, &button, button.name, true, button.help});
    ShowSupply(ReadSupply());
}

std::optional<YContent> YPresetUI::GetRowContent(const YXMLItem& preset) const
{
    // A handler has the last word, even when it returns nothing; the caption counts only without
    // one.
    if (rowContent_)
        return rowContent_(preset);
    const YString caption = manager_.GetTarget().GetPresetCaption(preset);
    if (caption.IsEmpty())
        return std::nullopt;
    return YContent(caption);
}

YContent YPresetUI::GetMenuRowContent(const YXMLItem& preset) const
{
    // A preset for which the handler returns nothing still gets an empty row here, so that row
    // values and positions keep in step.
    if (rowContent_)
        return rowContent_(preset).value_or(YContent());
    // Level with the titles of the fixed rows. A name is the user's, never markup.
    return MakeMenuRow(YPlainText{manager_.GetTarget().GetPresetCaption(preset)}, std::nullopt);
}

YCaptionButton& YPresetUI::CreatePresetsButton(YControl& control, bool fullForm, bool menuForm)
{
    const YContent content =
        fullForm ? YContent(TranslateText("Presets"), YStdIcon::Process) : YContent(YStdIcon::Process);
    YCaptionButton& presets =
        AddButton(control, "presetbutton", content,
                  TranslateText("<name>Presets button</name> displays a window where you can load and manage available "
                                "presets. Hold <control>Ctrl</control> to load a random preset instead."));
    if (menuForm)
        presets.onClick.Connect(this, [this](const YOnItemParams<YCaptionButton*>& click) {
            // The cast gives null for a sender that is not a control; both click handlers accept
            // that.
            OnPresetsMenuClick(dynamic_cast<YControl*>(click.sender));
        });
    else
        presets.onClick.Connect(this, [this](const YOnItemParams<YCaptionButton*>& click) {
            OnPresetsClick(dynamic_cast<YControl*>(click.sender));
        });
    if (!fullForm)
    {
        // The last button of the group carries this flag: here the only one, in the full form the
        // "next" button.
        presets.separated = true;
        return presets;
    }

    YCaptionButton& previous =
        AddSupplyButton(control, "presetprevious", YContent(YStdIcon::Left),
                        TranslateText("<name><img icon=left> button</name> loads previous preset."), false);
    previous.onClick.Connect(this, [this] { manager_.LoadPreviousPreset(); });
    YCaptionButton& next =
        AddSupplyButton(control, "presetnext", YContent(YStdIcon::Right),
                        TranslateText("<name><img icon=right> button</name> loads next preset."), false);
    next.onClick.Connect(this, [this] { manager_.LoadNextPreset(); });
    next.separated = true;
    ShowSupply(ReadSupply());
    return presets;
}

YCaptionButton& YPresetUI::CreateRandomButton(YControl& control)
{
    YCaptionButton& random = AddSupplyButton(
        control, "Random", YContent(TranslateText("Random")),
        TranslateText("<name>Random button</name> generates random settings using existing presets."), true);
    random.separated = true;
    random.onClick.Connect(this, [this] { manager_.RandomizeFromPresets(); });
    ShowSupply(ReadSupply());
    return random;
}

void YPresetUI::OnPresetsClick(YControl* sender)
{
    // Without a sender the Ctrl key cannot be asked for, so the window opens.
    if (sender != nullptr && HasFlags(sender->GetMouseKeyState(), YModifiers::Ctrl))
        manager_.LoadRandomPreset();
    else
        static_cast<void>(ShowPresetWindow(sender));
}

void YPresetUI::OnPresetsMenuClick(YControl* sender)
{
    const YString close = TranslateText("Closes this menu.");
    const YString edit = TranslateText("Shows a preset editor providing additional features.");
    // The control may be destroyed while the menu is open, so from here on it is reached through
    // this pointer and not through `sender`.
    const YControlPointer owner(sender);
    bool opensWindow = false;
    try
    {
        opensWindow = ShowPresetMenu(sender, edit, close);
    }
    catch (const YException& error)
    {
        // A preset that could not be stored is told, as the preset window tells it.
        static_cast<void>(YMessageDialogWindow::ShowError(YContent(error.message), owner.Get()));
        return;
    }
    // Opened only now, when ShowPresetMenu() has returned and its menu is gone.
    if (opensWindow)
        static_cast<void>(ShowPresetWindow(owner.Get()));
}

YPresetWindow* YPresetUI::ShowPresetWindow(YControl* owner)
{
    // A user without a store yet takes part too.
    YExchangeOutcome exchange{.added = 0};
    if (manager_.IsOnlineExchangeDue(manager_.GetStore().TryRead().value_or(YXMLItem())))
    {
        // This object may be destroyed while the exchange runs, so `alive` is tested below before
        // any member is used again.
        const YLifetime::Watch alive(lifetime_);
        {
            // The block ends this session before the window is built.
            YPresetSession exchanging(manager_);
            exchange = RunOnlineExchange(exchanging, owner);
        }
        if (exchange.ownerGone || !alive)
            return nullptr;
    }

    // The window reads the store as the exchange has left it.
    auto window = std::make_unique<YPresetWindow>(*this, owner);
    UpdateSupplyButtons();
    // The new window already exists at this point: had its constructor thrown, the old one would
    // still be open.
    CloseWindow();
    window_ = std::move(window);
    window_->ShowModeless(owner);
    YPresetWindow* const shown = window_.get();

    // Whether the window is still there after the box: anything may run while it waits.
    const auto tell = [&](const YString& error) {
        // The answer is tested first, so window_ is not read unless the box ended with Ok. A
        // window that was replaced meanwhile also counts as gone.
        return YMessageDialogWindow::ShowError(YContent(error), shown) == YModalValue::Ok && window_.get() == shown;
    };
    // The window shows the store as a failed exchange has left it, which is as it was. A store that cannot be read or
    // written also fails the exchange: its own error says why, once.
    const YPresetSession& session = shown->GetSession();
    // When no exchange was due, `added` is still 0, which is a value and so no failure. With a
    // store that is not writable this message is skipped and the next one speaks for both.
    if (!exchange.added && session.IsWritable() && !tell(exchange.failure))
        return nullptr;
    if (!session.IsWritable() && !tell(session.GetOpenError()))
        return nullptr;
    return shown;
}

YPresetWindow* YPresetUI::GetWindow() const noexcept
{
    return window_.get();
}

void YPresetUI::CloseWindow()
{
    if (!window_)
        return;
    // Deleting a busy window would pull it from under its running command. It is hidden and moved
    // to retired_ instead, which leaves window_ null and free for a successor.
    if (window_->IsBusy())
    {
        // Its command is still on the stack, perhaps in a dialog: it goes when that has returned.
        window_->retired = true;
        window_->HideWindow();
        window_->onIdle.Connect(this, [this] { ReleaseRetiredWindows(); });
        retired_.push_back(std::move(window_));
        return;
    }
    window_.reset();
}

void YPresetUI::ReleaseRetiredWindows()
{
    // Several windows can be retired at once; those still busy stay until a later onIdle.
    std::erase_if(retired_, [](const std::unique_ptr<YPresetWindow>& window) { return !window->IsBusy(); });
}

// Returns whether the preset window should open next. That is so for the Edit row, and also when
// the store is absent or cannot be read, as there is then nothing to list.
bool YPresetUI::ShowPresetMenu(YControl* owner, const YString& editDescription, const YString& closeDescription)
{
    std::optional<YXMLItem> store;
    try
    {
        store = ReadPresetFile(manager_.GetStore().GetStorePath());
    }
    catch (const YException&)
    {
        return true;
    }
    if (!store)
        return true;

    YMenu menu;
    std::vector<const YXMLItem*> rows;
    for (const YXMLItem& preset : store->SubItems(kPresetElement))
    {
        // The value is the position that the preset is about to take in `rows`, so it must be read
        // before push_back(): the third preset gets 2 and is found as rows[2]. The pointers lead
        // into `store`, which has to stay unchanged until the choice is carried out.
        menu.AddItem(GetMenuRowContent(preset), static_cast<std::int64_t>(rows.size()));
        rows.push_back(&preset);
    }
    menu.AddItem(TranslateText("Add"), YPlainText{editDescription}, YStdIcon::Add, kAddRow);
    menu.AddItem(TranslateText("Edit"), YPlainText{editDescription}, YStdIcon::Process, kEditRow);
    menu.AddItem(TranslateText("Close"), YPlainText{closeDescription}, YStdIcon::Close, kCloseRow);

    if (menu.ShowModal(owner) != YModalValue::Ok)
        return false;
    const std::int64_t chosen = menu.GetResult();
    if (chosen == kEditRow)
        return true;
    // AddPreset() is handed a prompt, not a name, and calls for the name itself.
    if (chosen == kAddRow)
        static_cast<void>(manager_.AddPreset(AskNewPresetName(owner)));
    else if (chosen >= 0 && chosen < std::ssize(rows))
        manager_.LoadPreset(*rows[static_cast<std::size_t>(chosen)]);
    return false;
}

YPresetNamePrompt YPresetUI::AskNewPresetName(YControl* owner)
{
    const YControlPointer watched(owner);
    // `owned` remembers whether there was an owner at all, since an empty `watched` alone could
    // mean either none given or one destroyed. The prompt does not capture this object. An empty
    // name is asked for again; a cancel returns nothing.
    return [watched, owned = owner != nullptr](const YString& proposal) -> std::optional<YString> {
        YString name = proposal;
        do
        {
            // An owner that has gone, with its editor, is asked nothing: the host may have closed the plug-in, taking
            // the preset manager with it. One that goes while it asks answers as a cancel does.
            if ((owned && !watched) ||
                !YEditTextDialog::AskText(YContent(TranslateText("Enter name of the new preset")), name, watched.Get(),
                                          {.maxLength = xml_limits::kMaxPresetNameLength}))
                return std::nullopt;
        } while (name.IsEmpty());
        return name;
    };
}
