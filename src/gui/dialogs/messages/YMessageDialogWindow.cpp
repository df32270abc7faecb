/*
 * Builds a message box from a picture, a text and a list of answers, and waits for it modally. The
 * static functions are the only way in: each makes a box on the stack, calls Run() once and
 * reduces the modal value to what its caller needs. Telling boxes report Ok or Gone, and a
 * question reports a plain bool.
 */
#include "gui/dialogs/messages/YMessageDialogWindow.h"

#include "gui/controls/buttons/YButton.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/system/YWindows.h"

namespace
{
constexpr YSize kMessageBorder{10, 10};

YString TitleOr(const YString& title, const char* usualTitle)
{
    return title.IsEmpty() ? TranslateText(usualTitle) : title;
}
} // namespace

YModalValue YMessageDialogWindow::ShowInformation(const YContent& message, YControl* owner, const YString& title)
{
    // The only answer gives just its icon, so it keeps the defaults of Answer: result Ok and
    // default button.
    return Closed(
        YMessageDialogWindow(owner, TitleOr(title, "Information"), message, YStdBitmap::Notice, {{YStdIcon::Ok}})
            .Run(owner));
}

YModalValue YMessageDialogWindow::ShowError(const YContent& message, YControl* owner, const YString& title)
{
    // Result and default flag are left at their initial values, so a "Close" button also answers
    // Ok.
    const Answer close{{TranslateText("Close"), YStdIcon::Close}};
    return Closed(
        YMessageDialogWindow(owner, TitleOr(title, "Error"), message, YStdBitmap::Exclamation, {close}).Run(owner));
}

bool YMessageDialogWindow::AskQuestion(const YContent& message, YControl* owner, bool yesIsDefault,
                                       const YString& title)
{
    // Exactly one of the two is the default. With `yesIsDefault` false, "No" has the focus when
    // the box opens, so a hasty key press does not confirm.
    const Answer yes{{TranslateText("Yes"), YStdIcon::Ok}, YModalValue::Yes, yesIsDefault};
    const Answer no{{TranslateText("No"), YStdIcon::Close}, YModalValue::No, !yesIsDefault};
    YMessageDialogWindow box(owner, TitleOr(title, "Question"), message, YStdBitmap::Question, {yes, no});
    // Everything but Yes counts as a no, including Gone.
    return box.Run(owner) == YModalValue::Yes;
}

YMessageDialogWindow::YMessageDialogWindow(YControl* owner, const YString& title, YContent message, YStdBitmap picture,
                                           std::initializer_list<Answer> answers)
{
    // Owned by the window it speaks for, so that it never hides behind that.
    nativeOwnerFlag = true;
    // The size passed is a quarter of the work area's width, 480 on a width of 1920, with a token
    // height of 1.
    CreateWindow(owner, title, true, {}, {GetScreenWorkArea().GetWidth() / 4, 1});
    resizableAcross = resizableDown = false;
    autoDetectMinimalSize = false;
    autoSaveState = false;
    adaptDone = false;
    standardCaptionButtons = YStandardButtons::None;

    auto& image = AddChild<YStatic>("Image", picture);

    YContentData& format = message.Edit();
    format.alignment = YAlignment::Center;
    // Only the usual label flags are replaced. A message that came with other text flags keeps
    // them, while the centred alignment applies to both.
    if (format.textFlags == YContent::kLabelFlags)
        format.textFlags = TextLayoutFlags::VCenter;

    auto& info = AddChild<YStatic>("Info", message, true);
    info.plasticAdaptSize = true;
    info.layoutBorder = kMessageBorder;
    SetClientControl(&info);

    auto& row = AddLayout<YLayoutBottom>();
    for (const Answer& answer : answers)
    {
        // Counts the buttons already in the row, so each must be loaded before the next is named:
        // the first is "Button", the second "Button2".
        const int number = row.GetControls().GetCount() + 1;
        auto& button = AddChild<YButton>(number == 1 ? "Button" : "Button" + YString::FromInt(number), answer.content);
        button.modalValue = answer.result;
        row.AddLoaded(button);
        // Each caller in this class marks one answer as default. With several, the last would take
        // the focus.
        if (answer.isDefault)
        {
            button.MakeDefault();
            button.SetFocus();
        }
    }
    AddLayout<YLayoutLeft>().AddLoaded(image);
}

YModalValue YMessageDialogWindow::Run(YControl* owner)
{
    // The override is lifted only while the box waits and returns when this scope ends.
    const YCursorOverrideScope usualCursors(std::nullopt);
    return ShowModal(owner);
}
