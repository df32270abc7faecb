/*
 * Builds the window around a YViewer and runs it modally for the two help functions. HelpWindow
 * adds what those need: a least width, no saved state and, on request, the browser button. That
 * button only closes the window with its own modal value; the caller learns of it from the
 * returned bool and does the work after the window has gone.
 */
#include "gui/dialogs/help/YViewerWindow.h"

#include "gui/controls/buttons/YButton.h"
#include "gui/controls/windows/YDialogButtons.h"
#include "gui/dialogs/help/YViewer.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/system/YWindows.h"

namespace
{
constexpr int kLeastHelpWidth = 400;
// Sets the browser button apart from other ways of closing, as ShowHelpTextWithBrowserButton()
// compares the answer with this value.
constexpr YModalValue kViewInBrowser = YModalValue::Yes;

class HelpWindow final : public YViewerWindow
{
public:
    HelpWindow(YControl* owner, const YContent& content, const YString& title)
        : YViewerWindow(owner, "help", content, title, true)
    {
        minimalClientSize.width = kLeastHelpWidth;
        autoSaveState = false;
    }

    // Call it once at most, before Run(). It takes the first control of the row for "Ok", and
    // after one call the first is the browser button.
    void AddBrowserButton()
    {
        auto& button = AddChild<YButton>("Generate", TranslateText("View in web browser"));
        button.modalValue = kViewInBrowser;
        button.SetHelp(TranslateText(
            "<name>View in web browser button</name> generates the documentation as HTML and opens it in your web "
            "browser. This has a few advantages. First you can control the layout, font sizes etc., the same way you "
            "are used to in your browser. Second, you can browse it offline, thus without having the software open, on "
            "your mobile for instance."));

        // Adding "Ok" again moves it behind the new button.
        YLayout& row = GetButtonRow();
        YControl& ok = *row.GetControls()[0];
        row.AddLoaded(button);
        row.AddLoaded(ok);
    }

    /// Waits while the control that the help was asked for is there, not only its window.
    YModalValue Run(YControl* owner)
    {
        // Lifts a cursor override, such as one set by a running command, for as long as the window
        // waits.
        const YCursorOverrideScope usualCursors(std::nullopt);
        return ShowModal(owner);
    }
};
} // namespace

YViewerWindow::YViewerWindow(YControl* owner, YString windowName, const YContent& content, const YString& title,
                             bool taskbarWindow)
    : YControl(nullptr, std::move(windowName))
{
    // The window is created before the viewer, whose constructor already measures the text against
    // the screen's work area and the style.
    CreateWindow(owner, title.IsEmpty() ? TranslateText("Information") : title, taskbarWindow);

    auto& viewer = AddChild<YViewer>("viewer", content, true);
    viewer.SetControlType(YControlType::NoBackground);
    SetClientControl(&viewer);
    // The YDialogButtons object is a temporary. Only the pointer to its layout is kept, and this
    // class does not own it.
    buttonRow_ = YDialogButtons(*this, false).layout;
}

YModalValue ShowHelpText(const YContent& content, YControl* owner, const YString& title)
{
    return HelpWindow(owner, content, title).Run(owner);
}

bool ShowHelpTextWithBrowserButton(const YContent& content, YControl* owner, const YString& title)
{
    HelpWindow window(owner, content, title);
    window.AddBrowserButton();
    // Closing with "Ok" or in another way, or losing the owner, gives false.
    return window.Run(owner) == kViewInBrowser;
}
