// What every product adds to the effect adapter's editor.

#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "gui/controls/ControlCreators.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/lists/InstallLists.h"
#include "gui/styles/StandardStyle.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/system/SystemWarning.h"
#include "gui/window/system/YWindows.h"
#include "gui/window/system/YWindowsModule.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"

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
    InstallLists(YWindows::Get().popups);
    InstallDialogs(YWindows::Get().popups);
    return true;
}

void YQuillfernAudioEffectPlugin::CreateEditorContents()
{
    YAudioEffectPluginToAudioPluginAdapter::CreateEditorContents();

    YControl& editor = *GetEditor();
    const YModule& module = YModule::Get();
    editor.SetCaptionLayout(YContent::FromSTML("<p singleline=1>" + productName + " <normal>(" + kVersionText + ")"));
    editor.SetHelp(module.LoadDocumentation(productName));

    if (GetTraits().randomSettings)
    {
        YCaptionButton& random =
            editor.InsertCaptionButton(0, std::make_unique<YCaptionButton>("random", TranslateText("Random")));
        random.separated = true;
        random.help = module.LoadDocumentation("FPluginRandom");
        random.onClick.Connect(this, [this] { OnRandomClick(); });
    }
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
