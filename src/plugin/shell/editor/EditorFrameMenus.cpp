// The menus behind the caption's channel-mode and "Settings" buttons, and the main menu's commands.

#include "core/BuildSettings.h"
#include "core/diagnostics/EntryGuard.h"
#include "core/text/Translation.h"
#include "data/files/YFile.h"
#include "data/module/YModule.h"
#include "data/network/MakerServer.h"
#include "data/streams/YMemoryStream.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/styles/StandardStyle.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YOwnerWatch.h"
#include "gui/window/style/YStyle.h"
#include "gui/window/system/YWindows.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/settings/YConfigurationFile.h"
#include "plugin/core/settings/YPluginConfiguration.h"
#include "plugin/shell/ChannelModeChoice.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "plugin/shell/editor/YEditorFrame.h"
#include "plugin/shell/maker/MakerContact.h"

#include <array>
#include <string>

namespace
{
constexpr std::array kEditorModeNames = {"Sliders", "Knobs", "Buttons"};

YContent MessageText(const char* text)
{
    return {TranslateText(text), YContent::kCenteredLabelFlags};
}

/// Whether the two elements are written as the same XML.
bool IsSameText(const YXMLItem& a, const YXMLItem& b)
{
    const auto text = [](const YXMLItem& item) {
        YMemoryStream stream;
        item.Save(stream, YXMLLayout::Compact);
        return std::string(stream.GetChars());
    };
    return text(a) == text(b);
}

/// Removes a menu that may still be on the screen. Its close handler finds it no longer current and does nothing.
void Replace(std::unique_ptr<YMenu>& held, std::unique_ptr<YMenu> menu)
{
    const std::unique_ptr<YMenu> previous = std::exchange(held, std::move(menu));
}
} // namespace

void YEditorFrame::ShowChannelModeMenu()
{
    Replace(channelModeMenu_, std::make_unique<YMenu>("ChannelModeMenu"));
    YMenu* const menu = channelModeMenu_.get();
    const bool surroundActivated = YPluginConfiguration::GetSurround();
    for (int index = 0; index < kEnumCount<YChannelMode>; ++index)
    {
        const auto mode = static_cast<YChannelMode>(index);
        if (!IsChannelModeOffered(plugin_.GetTraits(), mode))
            continue;
        YMenuItem& item = menu->AddItem(YContent::FromSTML(GetHelpTopicHtml(mode)), index);
        item.enabled = IsChannelModeChoosable(plugin_.GetTraits(), mode, surroundActivated);
    }
    menu->onClose.Connect(this, [this, menu] {
        if (channelModeMenu_.get() != menu || menu->GetResult() == YMenu::kNoResult)
            return;
        plugin_.SetChannelMode(static_cast<YChannelMode>(menu->GetResult()));
        UpdateChannelModeButton();
    });
    menu->ShowModeless(&editor_);
}

void YEditorFrame::UpdateChannelModeButton()
{
    if (channelModeButton_ == nullptr)
        return;
    const YString shortName = GetChannelModeInfo(plugin_.processing.channelMode).shortName;
    if (channelModeButton_->content.GetText().CompareNoCase(shortName) == 0)
        return;
    channelModeButton_->content = YContent(shortName, YContent::kCenteredLabelFlags);
    editor_.UpdateLayout();
}

void YEditorFrame::ShowMainMenu()
{
    Replace(mainMenu_, std::make_unique<YMenu>("MixerModeMenu"));
    YMenu* const menu = mainMenu_.get();
    AddMainMenuRows(*menu);
    menu->onClose.Connect(this, [this, menu] {
        if (mainMenu_.get() == menu && menu->GetResult() != YMenu::kNoResult)
            plugin_.PostMenuCommand(menu->GetResult());
    });
    menu->ShowModeless(&editor_);
}

void YEditorFrame::AddMainMenuRows(YMenu& menu)
{
    const YProductTraits& traits = plugin_.GetTraits();
    const auto add = [&menu](const char* title, const YString& description, YStdIcon icon, MenuCommand command) {
        menu.AddItem(TranslateText(title), description, icon, static_cast<std::int64_t>(command));
    };

    if (traits.settingsWindow)
        add("Settings",
            TranslateText("Displays plugin processing settings defining mostly audio quality and "
                          "performance."),
            YStdIcon::Process, MenuCommand::Settings);
    if (traits.midiControllers)
        add("MIDI settings", TranslateText("Displays a setup for external MIDI controllers."), YStdIcon::Process,
            MenuCommand::MIDISettings);
    add("Style", TranslateText("Shows a style configuration, which defines appearance and size of the plugin."),
        YStdIcon::Eye, MenuCommand::Style);
    menu.AddSeparator();

    if (editor_.resizableAcross || editor_.resizableDown)
        add("Set default editor size",
            TranslateText("Sets current size of the GUI as default for all new instances of this plugin."),
            YStdIcon::Process, MenuCommand::SetDefaultEditorSize);
    add("Reset default editor size and style", TranslateText("Reverts to original style and default size of the GUI."),
        YStdIcon::Process, MenuCommand::ResetDefaultEditorSize);
    if (traits.editorModes)
    {
        add("Set default settings",
            TranslateText("Sets current settings as defaults which will be used every time the plugin is open."),
            YStdIcon::Process, MenuCommand::SetDefaultSettings);
        menu.AddSeparator();
        const YString description = TranslateText(
            "Changes the editor mode for all instances of the plugin, the change may need restart of your host.");
        const auto current = static_cast<std::size_t>(plugin_.GetEditorMode());
        for (std::size_t mode = 0; mode < kEditorModeNames.size(); ++mode)
            menu.AddItem(kEditorModeNames[mode], description,
                         mode == current ? YStdIcon::CheckBoxOn : YStdIcon::CheckBoxOff,
                         static_cast<std::int64_t>(MenuCommand::FirstEditorMode) + static_cast<std::int64_t>(mode));
        menu.AddSeparator();
    }

    add("Check for updates", TranslateText("Checks Quillfern server for potential updates."), YStdIcon::Process,
        MenuCommand::CheckForUpdates);
    add("Home", TranslateText("Opens ") + GetMakerServerURL({}), YStdIcon::Www, MenuCommand::Home);
    add("Audio tutorials", TranslateText("Opens Quillfern audio processing tutorials page."), YStdIcon::Www,
        MenuCommand::AudioTutorials);
    add("Contact support", TranslateText("Lets you write a message to Quillfern."), YStdIcon::Pencil,
        MenuCommand::ContactSupport);
    add("Mail support", TranslateText("Opens ") + kMakerMailAddress + TranslateText(" in your mail client."),
        YStdIcon::Mail, MenuCommand::MailSupport);
}

bool YEditorFrame::RunMenuCommand(std::int64_t command)
{
    // A command that waits in a loop may see this frame built anew, or the plug-in closed with its editor: whatever it
    // answers, nothing of the frame is touched after it, and the editor only while it is there.
    const YControlPointer editorAlive(&editor_);
    YControl* const editor = &editor_;
    YQuillfernAudioEffectPlugin& plugin = plugin_;
    const YString product = plugin_.productName;
    constexpr auto kFirstMode = static_cast<std::int64_t>(MenuCommand::FirstEditorMode);
    try
    {
        if (command >= kFirstMode && command < kFirstMode + std::ssize(kEditorModeNames))
        {
            if (!plugin_.GetTraits().editorModes)
                return false;
            YPluginConfiguration::SetEditorMode(static_cast<YEditorMode>(command - kFirstMode));
            return true;
        }
        switch (static_cast<MenuCommand>(command))
        {
        case MenuCommand::MIDISettings:
            OpenMIDISettings(-1, false);
            break;
        case MenuCommand::Style:
            static_cast<void>(EditStyle());
            break;
        case MenuCommand::Home:
            YFile::ExecuteWWW(GetProductPageURL(product));
            break;
        case MenuCommand::ContactSupport:
            static_cast<void>(ShowContactForm(product, editor));
            break;
        case MenuCommand::MailSupport:
            static_cast<void>(OpenMailClient(product, editor));
            break;
        case MenuCommand::AudioTutorials:
            YFile::ExecuteWWW(GetTutorialsURL());
            break;
        case MenuCommand::SubmitPreset:
            // Captured after the form's "Ok", which the plug-in outlives as long as the editor that owns the form.
            static_cast<void>(SubmitPresetForm(
                product,
                [&plugin] {
                    YXMLItem settings("preset");
                    plugin.StoreSettings(YXMLArchive::Storing(settings));
                    return settings;
                },
                editor));
            break;
        case MenuCommand::CheckForUpdates:
            static_cast<void>(CheckForUpdates(product, editor));
            break;
        case MenuCommand::Settings:
            if (plugin_.GetTraits().settingsWindow)
                ShowSettingsWindow();
            break;
        case MenuCommand::SetDefaultEditorSize:
        {
            const YSize size = editor->GetCurrentSize();
            YPluginConfiguration::SetDefaultSize(plugin_.GetConfigurationName(), {size.width, size.height});
            static_cast<void>(YMessageDialogWindow::ShowInformation(
                MessageText("Default editor size has successfully been set."), editor));
            break;
        }
        case MenuCommand::SetDefaultSettings:
            if (!plugin_.GetTraits().editorModes)
                break;
            if (!plugin_.SetDefaultSettingsToCurrent())
                ThrowError("The default settings could not be stored.");
            static_cast<void>(YMessageDialogWindow::ShowInformation(
                MessageText("Default settings have successfully been set."), editor));
            break;
        case MenuCommand::ResetDefaultEditorSize:
            static_cast<void>(ResetDefaultEditorSizeAndStyle());
            break;
        default:
            break;
        }
    }
    catch (const YException& error)
    {
        // An editor that went meanwhile leaves nobody to tell.
        if (editorAlive)
            static_cast<void>(YMessageDialogWindow::ShowError(YContent(error.message), editorAlive.Get()));
    }
    return false;
}

void YEditorFrame::ShowSettingsWindow()
{
    // The previous window goes first, so that the new one may take its name and place.
    settingsWindow_.reset();
    settingsWindow_ = std::make_unique<YQuillfernAudioEffectPlugin::SettingsWindow>(plugin_);
    settingsWindow_->ShowModeless(&editor_);
}

YModalValue YEditorFrame::EditStyle()
{
    // The plug-in may build its editor anew while the window waits, which replaces this frame and keeps the editor:
    // what comes after the window goes through the editor alone.
    YControl& editor = editor_;
    YQuillfernAudioEffectPlugin& plugin = plugin_;
    return GuardEntry("YSpecialEventTarget::OnEditStyle", YModalValue::Cancel, [&editor, &plugin] {
        try
        {
            YStyle& style = YWindows::Get().GetDefaultStyle();
            YXMLItem before("StyleConfiguration");
            style.SaveConfiguration(before);
            const YSize sizeBefore = editor.GetCurrentSize();

            // The window puts the style back whenever it ends without "Ok", also when the host has closed the
            // plug-in meanwhile, and then there is nothing left here to size or to tell.
            const YOwnerWatch editorAlive(&editor);
            const bool applied = style.ShowConfigurationWindow(&editor);
            if (editorAlive.HasGone())
                return YModalValue::Gone;
            YXMLItem configuration("StyleConfiguration");
            style.SaveConfiguration(configuration);
            if (!applied || IsSameText(configuration, before))
            {
                // Cancelled, or nothing changed: nothing is written, and the editor gets back the size it had, which
                // a scale tried meanwhile may have changed. The host hears of each size from the editor.
                if (editor.GetCurrentSize() != sizeBefore)
                    editor.Resize(sizeBefore);
                return YModalValue::Cancel;
            }

            // Written whole to a new file that then takes the old one's place; a damaged file is kept as a backup.
            YConfigurationFile(GetStyleConfigurationPath(YModule::Get()), "StyleConfiguration")
                .Update([&](YXMLItem& document) { document = configuration; });
            plugin.GetEditor()->TellHostSize();
            return YModalValue::Ok;
        }
        catch (const YException&)
        {
            // A failed write leaves the old file.
            return YModalValue::Cancel;
        }
    });
}

YModalValue YEditorFrame::ResetDefaultEditorSizeAndStyle()
{
    // Taken before the question, in whose loop this frame may be replaced.
    YControl* const editor = &editor_;
    const YOwnerWatch editorAlive(editor);
    const YString configurationName = plugin_.GetConfigurationName();
    if (!YMessageDialogWindow::AskQuestion(
            MessageText("Are you sure you want to reset the default editor size and style?"), editor, false))
        return editorAlive.Answer(YModalValue::Cancel);
    YPluginConfiguration::ResetDefaultSize(configurationName);
    try
    {
        YFile::Delete(YFile::CombinePath(YModule::Get().GetDataFilePath(), "Style.cfg"));
    }
    catch (const YException&)
    {
        // There was none.
    }
    return YMessageDialogWindow::ShowInformation(
        MessageText(
            "Default editor size and style have successfully been reverted to original settings. Please restart "
            "your host for the changes to take effect."),
        editor);
}
