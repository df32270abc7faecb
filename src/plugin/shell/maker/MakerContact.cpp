/*
 * Builds the maker's web addresses and runs the dialogs through which the user sends a note or a
 * preset, checks for an update or opens a mail program. The two forms share RunForm(), which shows
 * the window again after a failed attempt, while the update check tries once. Network work goes
 * through RunInBackground(), and a failure in it reaches the calling code as a YException that
 * becomes a message. Any answer other than Ok from a window or from the work ends the function at
 * once, because the owner may be gone by then.
 */
#include "plugin/shell/maker/MakerContact.h"

#include "core/BuildSettings.h"
#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "core/text/YStringFormatter.h"
#include "data/files/YFile.h"
#include "data/network/MakerServer.h"
#include "data/network/UpdateCheck.h"
#include "data/xml/YXMLItem.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/dialogs/notes/YNoteWindow.h"
#include "gui/dialogs/notes/YNoteWindowWithAttachement.h"
#include "gui/dialogs/progress/RunInBackground.h"
#include "gui/window/control/YOwnerWatch.h"
#include "plugin/core/YProductTraits.h"
#include "presets/online/Submissions.h"

namespace
{
YContent Message(const YString& translated)
{
    return {translated, YContent::kCenteredLabelFlags};
}

/// Shows the window until the user gives up or `send` succeeds. A failure is shown over the window, which then
/// comes back with everything still in it. `send` answers as RunInBackground() does: an owner that goes meanwhile, as
/// when the host closes the plug-in with its editor, leaves no one to tell.
template <typename Window, typename Send>
YModalValue RunForm(Window& window, YControl* owner, const char* successText, Send send)
{
    // Only a caught exception leads to another round; every other path returns. The caller owns
    // `window`, so the next round shows the same object again.
    for (;;)
    {
        const YModalValue filled = window.ShowModal(owner);
        if (filled != YModalValue::Ok)
            return filled;
        try
        {
            const YModalValue sent = send();
            if (sent != YModalValue::Ok)
                return sent;
            return YMessageDialogWindow::ShowInformation(Message(TranslateText(successText)), &window);
        }
        catch (const YException& error)
        {
            // Anything but Ok here ends the loop, since the window must not be shown again over an
            // owner that went while the message waited.
            if (const YModalValue told = YMessageDialogWindow::ShowError(Message(error.message), &window);
                told != YModalValue::Ok)
                return told;
        }
    }
}
} // namespace

YString GetProductPageURL(const YString& productName)
{
    return "http://" + GetMakerServerURL("/plugins/product.php?id=" + productName);
}

YString GetTutorialsURL()
{
    return "http://" + GetMakerServerURL("/audiotutorials/");
}

YModalValue ShowContactForm(const YString& productName, YControl* owner)
{
    const YContent explanation(
        TranslateText("You can use this form to contact Quillfern directly. You can present your notes, opinions, "
                      "ideas, bugs or just anything you want our people to know. This way we would like to improve "
                      "our software as much as possible!"),
        YStdBitmap::Notice);
    YNoteWindow window(owner, "note", {}, &explanation);
    return RunForm(window, owner, "Your note has successfully been posted.", [&] {
        // The controls are read here, before the work starts, so that the work itself touches only
        // plain strings. It captures both by reference, so they have to live until it has ended.
        const YString note = window.GetNote();
        const YString email = window.GetEmail();
        if (note.IsEmpty())
            ThrowError("You did not specify any note.");
        // The name is the plug-in's, which the host may close meanwhile: the work has a copy of its own.
        return RunInBackground(TranslateText("Sending your note to Quillfern"), &window,
                               [&, productName] { SendNote(productName, note, email); });
    });
}

YModalValue SubmitPresetForm(const YString& productName, const std::function<YXMLItem()>& captureSettings,
                             YControl* owner)
{
    YNoteWindowWithAttachement window("SendPreset", {});
    return RunForm(window, owner, "Your preset has successfully been submitted.", [&] {
        const YPresetAuthor author = window.GetAuthor();
        // Captured anew on each attempt, so a retry after a failure posts the settings as they are
        // at that moment.
        const YXMLItem settings = captureSettings();
        return RunInBackground(TranslateText("Sending your preset to Quillfern"), &window,
                               [&, productName] { SubmitPreset(productName, author, settings); });
    });
}

YModalValue CheckForUpdates(const YString& productName, YControl* owner)
{
    // Filled in by the background work and read only after that has answered Ok. Empty means that
    // there is nothing newer; a failed check arrives as an exception instead.
    std::optional<YString> latest;
    try
    {
        if (const YModalValue checked =
                RunInBackground(TranslateText("Checking for updates"), owner,
                                [&, productName] { latest = CheckForUpdate(productName, kVersionText); });
            checked != YModalValue::Ok)
            return checked;
    }
    catch (const YException&)
    {
        return YMessageDialogWindow::Failed(YMessageDialogWindow::ShowError(
            Message(TranslateText("Couldn't connect to Quillfern server. Please check your internet connection.")),
            owner));
    }

    if (!latest)
        return YMessageDialogWindow::ShowInformation(Message(TranslateText("No new updates have been found.")), owner);
    const YString question =
        FormatText("There is a newer version {0} available. Would you like to proceed to the download page?", *latest);
    // The question answers no for an owner that went, and the product's name may have gone with it.
    const YOwnerWatch watched(owner);
    // A false answer can mean "no" or an owner that went. The watch, made before the question,
    // tells them apart: Cancel for the first, Gone for the second.
    if (!YMessageDialogWindow::AskQuestion(Message(question), owner, true))
        return watched.Answer(YModalValue::Cancel);
    YFile::ExecuteWWW(GetUpdateDownloadURL(productName));
    return YModalValue::Ok;
}

YModalValue OpenMailClient(const YString& productName, YControl* owner)
{
    // Ok says only that the mail program was opened with the address and the product's name, not
    // that a message was sent.
    if (YFile::ExecuteMail(kMakerMailAddress, productName))
        return YModalValue::Ok;
    return YMessageDialogWindow::Failed(YMessageDialogWindow::ShowInformation(
        Message(TranslateText("Could not open your mail client. There is probably none configured in your system.")),
        owner));
}
