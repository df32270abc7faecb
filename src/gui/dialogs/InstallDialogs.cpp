/*
 * Fills the function members of a YPopupService with the dialogs that answer them, and registers
 * the XML element "fileselector". The controls call through the service, so they need not know
 * these dialogs.
 */
#include "gui/dialogs/InstallDialogs.h"

#include "gui/dialogs/documentation/DocumentationDialog.h"
#include "gui/dialogs/documentation/Screenshot.h"
#include "gui/dialogs/files/YFileSelector.h"
#include "gui/dialogs/help/ShowControlHelp.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/dialogs/text/YEditTextDialog.h"
#include "gui/window/loader/YXmlLoader.h"
#include "gui/window/system/YPopupService.h"
#include "values/YValue.h"

namespace
{
// The editor starts with the value's text and accepts the characters its filter allows; what the
// user enters goes to `onEntered`. The caller owns the window returned.
std::unique_ptr<YControl> OpenValueEntry(YControl& owner, const YString& message, const YValue& value,
                                         YPopupService::TextHandler onEntered)
{
    return YEditTextDialog::ShowEditor(message, value.GetText(), std::move(onEntered), &owner,
                                       {.filter = value.GetCharFilter()});
}
} // namespace

void InstallDialogs(YPopupService& popups)
{
    popups.showError = [](const YString& message, YControl* owner) {
        return YMessageDialogWindow::ShowError(message, owner);
    };
    popups.askQuestion = [](const YString& question, YControl* owner, bool yesIsDefault) {
        return YMessageDialogWindow::AskQuestion(question, owner, yesIsDefault);
    };
    popups.openValueEntry = OpenValueEntry;
    popups.showHelp = ShowControlHelp;
    popups.saveScreenshot = SaveWindowScreenshot;
    popups.generateDocumentation = AskAndGenerateDocumentation;
    // Unlike the members above, this is a static registration that does not go into `popups`.
    YControl::YXmlLoader::AddCreator<YFileSelector>("fileselector", YString(), nullptr,
                                                    YFileSelector::kStandardOptions);
}
