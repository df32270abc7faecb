/*
 * Connects the composite editors to the rest of the interface: two functions go into the given
 * popup service, and three creators are registered by name with the XML loader.
 */
#include "gui/editors/InstallEditors.h"

#include "gui/editors/color/ColorChoice.h"
#include "gui/editors/color/YColorEditor.h"
#include "gui/editors/signal/YSignalGeneratorEditor.h"
#include "gui/editors/styles/YTexturedStyleConfiguration.h"
#include "gui/editors/vector/YVector2DEditor.h"
#include "gui/window/loader/YXmlLoader.h"
#include "gui/window/system/YPopupService.h"

void InstallEditors(YPopupService& popups)
{
    using Loader = YControl::YXmlLoader;

    popups.chooseColor = ChooseColor;
    popups.configureStyle = ConfigureStyle;
    // Registered with the loader's class, so these do not depend on `popups`.
    Loader::AddCreator<YColorEditor>("coloreditor");
    Loader::AddCreator<YVector2DEditor>("vector2deditor");
    Loader::AddCreator<YSignalGeneratorEditor>("signalgeneratoreditor");
}
