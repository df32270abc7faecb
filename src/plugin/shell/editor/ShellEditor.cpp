// What every product adds to the effect adapter's editor.

#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "gui/controls/ControlCreators.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/editors/InstallEditors.h"
#include "gui/graphs/GraphCreators.h"
#include "gui/lists/InstallLists.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/styles/StandardStyle.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/system/SystemWarning.h"
#include "gui/window/system/YWindows.h"
#include "gui/window/system/YWindowsModule.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"

namespace
{
constexpr int kChannelModeButtonWidth = 36; ///< pixels of client area, enough for the longest short name
} // namespace

bool YQuillfernAudioEffectPlugin::InitializeYWindows()
{
    auto* const module = dynamic_cast<YWindowsModule*>(&YModule::Get());
    if (module == nullptr)
        return false;

    try
    {
        InstallStandardStyle(*module);
    }
    catch (const YException&)
    {
        ShowSystemWarning(TranslateText("Could not load required resources. The software hasn't been installed "
                                        "correctly. Please reinstall the software and contact our support if it won't "
                                        "help."));
        return false;
    }
    RegisterControlCreators();
    RegisterGraphCreators();
    InstallLists(YWindows::Get().popups);
    InstallDialogs(YWindows::Get().popups);
    InstallEditors(YWindows::Get().popups);
    return true;
}

void YQuillfernAudioEffectPlugin::CreateEditorContents()
{
    YAudioEffectPluginToAudioPluginAdapter::CreateEditorContents();

    YControl& editor = *GetEditor();
    editor.SetCaptionLayout(YContent::FromSTML("<p singleline=1>" + productName + " <normal>(" + kVersionText + ")"));
    editor.SetHelp(YModule::Get().LoadDocumentation(productName));

    AddCaptionButtons(editor);
}

void YQuillfernAudioEffectPlugin::AddCaptionButtons(YControl& editor)
{
    const YModule& module = YModule::Get();
    if (GetTraits().channelModeChoice)
    {
        auto button = std::make_unique<YCaptionButton>("ChannelMode", YContent("AAA", YContent::kCenteredLabelFlags));
        button->minimalSize = {kChannelModeButtonWidth, 0};
        button->onClick.Connect(this, [this] { ShowChannelModeMenu(); });
        button->help = module.LoadDocumentation("FChannelMode");
        channelModeButton_ = &editor.AddCaptionButton(std::move(button));
        UpdateChannelModeButton();
    }

    YCaptionButton& settings =
        editor.AddCaptionButton(std::make_unique<YCaptionButton>("settings", TranslateText("Settings")));
    settings.separated = true;
    settings.onClick.Connect(this, [this] { ShowMainMenu(); });
    settings.help = module.LoadDocumentation("FPluginSettings");

    if (GetTraits().randomSettings)
    {
        YCaptionButton& random =
            editor.InsertCaptionButton(0, std::make_unique<YCaptionButton>("random", TranslateText("Random")));
        random.separated = true;
        random.help = module.LoadDocumentation("FPluginRandom");
        random.onClick.Connect(this, [this] { OnRandomClick(); });
    }
}

void YQuillfernAudioEffectPlugin::SetEditorOpen(bool shown)
{
    if (!shown)
        CloseCaptionMenus();
    YAudioEffectPluginToAudioPluginAdapter::SetEditorOpen(shown);
}

void YQuillfernAudioEffectPlugin::OnEditorDestroyed()
{
    channelModeButton_ = nullptr;
    CloseCaptionMenus();
    YAudioEffectPluginToAudioPluginAdapter::OnEditorDestroyed();
}

void YQuillfernAudioEffectPlugin::CloseCaptionMenus()
{
    onMenuCommand_.CancelPending();
    channelModeMenu_.reset();
    mainMenu_.reset();
}

void YQuillfernAudioEffectPlugin::OnRandomClick()
{
    using enum YEffectRandomizer::Method;

    const YModifiers keys = GetEditor()->GetMouseKeyState();
    if (HasFlags(keys, YModifiers::Shift))
        randomizer_.Undo();
    else if (HasFlags(keys, YModifiers::Ctrl))
        randomizer_.Randomize(Slightly);
    else
        randomizer_.Randomize(HasFlags(keys, YModifiers::Alt) ? Completely : FromPresets);
}
