/*
 * Asks for one text, either blocking the caller or in a window that stays open beside it. Both
 * ways build the same dialog, whose constructor puts the message, the edit and its on-screen
 * keyboard into one of two layouts. AskText() reads the edit after the modal loop, while
 * ShowEditor() relies on NotifyClosed() to pass the text on. In both, a result other than Ok drops
 * what was typed.
 */
#include "gui/dialogs/text/YEditTextDialog.h"

#include "gui/controls/buttons/YButton.h"
#include "gui/controls/edit/YKeyboardControl.h"
#include "gui/controls/edit/YMultiLineEdit.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/system/YWindows.h"

namespace
{
constexpr YSize kMessageBorder{5, 10};
constexpr YSize kEditorBorder{5, 5};
constexpr YSize kLeastMultiLineSize{200, 200};
constexpr char16_t kBlackCircle = u'\u25CF';
} // namespace

YEditTextDialog::YEditTextDialog(YControl* owner, const YContent& message, const YString& text,
                                 const YEditTextOptions& options)
    : YControl(nullptr, options.multiLine ? "EditDialogMultiLine" : "EditDialog")
{
    // Starts at a quarter of the width of the screen's work area, so 1920 pixels give 480.
    CreateWindow(owner, options.caption, true, {}, {GetScreenWorkArea().GetWidth() / 4, 1});
    saveSubControlState = false;
    autoDetectMinimalSize = false;
    adaptDone = false;
    if (options.caption.IsEmpty())
    {
        captionType = YCaptionType::None;
        movable = false;
    }

    // The row is set up before the other layouts but filled last, so the buttons become children
    // after the edit.
    auto& buttonRow = AddLayout<YLayoutBottom>();
    YControl* const info = AddMessage(message);
    AddEditor(text, options);
    if (options.multiLine)
        LayOutMultiLine(info);
    else
        LayOutSingleLine(info);

    AddButton(buttonRow, "Ok", YStdIcon::Ok, YModalValue::Ok).MakeDefault();
    if (options.withCancel)
        AddButton(buttonRow, "Cancel", YStdIcon::Cancel, YModalValue::Cancel);
    editor_->SetFocus();
}

bool YEditTextDialog::AskText(const YContent& message, YString& text, YControl* owner, const YEditTextOptions& options)
{
    const YCursorOverrideScope usualCursors(std::nullopt);
    YEditTextDialog dialog(owner, message, text, options);
    if (dialog.ShowModal(owner) != YModalValue::Ok)
        return false;

    // Written only now, after a modal loop in which handlers have run, so `text` must not belong
    // to something that they may destroy.
    text = dialog.GetText();
    return true;
}

std::unique_ptr<YEditTextDialog> YEditTextDialog::ShowEditor(const YContent& message, const YString& text,
                                                             TextHandler onConfirmed, YControl* owner,
                                                             const YEditTextOptions& options)
{
    const YCursorOverrideScope usualCursors(std::nullopt);
    auto dialog = std::make_unique<YEditTextDialog>(owner, message, text, options);
    // Connected before the dialog is shown, so no confirmation can be missed. The handler moves
    // into the connection and lives there with the dialog.
    dialog->onString.Connect(
        dialog.get(), [handler = std::move(onConfirmed)](const YOnStringParams& entered) { handler(entered.text); });
    dialog->ShowModeless(owner);
    return dialog;
}

std::unique_ptr<YEditTextDialog> YEditTextDialog::ShowMultiLineEditor(const YContent& message, const YString& text,
                                                                      TextHandler onConfirmed, YControl* owner,
                                                                      YEditTextOptions options)
{
    options.multiLine = true;
    return ShowEditor(message, text, std::move(onConfirmed), owner, options);
}

YString YEditTextDialog::GetText() const
{
    return editor_->GetText();
}

void YEditTextDialog::NotifyClosed()
{
    // A handler run by the base class may destroy this dialog, so `self` is tested before any
    // member is read again.
    const YControlPointer self(this);
    YControl::NotifyClosed();
    if (self && modalResult == YModalValue::Ok)
        onString.Call({{this}, GetText()});
}

YControl* YEditTextDialog::AddMessage(const YContent& message)
{
    if (message.IsEmpty())
        return nullptr;

    auto& info = AddChild<YStatic>("Info", message);
    info.layoutBorder = kMessageBorder;
    return &info;
}

void YEditTextDialog::AddEditor(const YString& text, const YEditTextOptions& options)
{
    if (options.multiLine)
        editor_ = &AddChild<YMultiLineEdit>("Editor", text, false);
    else
        editor_ = &AddChild<YEdit>("Editor", text, false);

    // `filter` must point to a filter, as it does by default; null is no way to ask for none.
    editor_->SetFilter(*options.filter);
    editor_->SetMaxLength(options.maxLength);
    editor_->layoutBorder = kEditorBorder;
    if (options.password)
        editor_->showChar = kBlackCircle;
}

void YEditTextDialog::LayOutSingleLine(YControl* info)
{
    if (info != nullptr)
        SetClientControl(info);

    editor_->SelectAll();
    AddLayout<YLayoutBottom>().AddLoaded(editor_->CreateOnScreenKeyboard(*this));
    AddLayout<YLayoutBottom>().AddLoaded(*editor_);
}

void YEditTextDialog::LayOutMultiLine(YControl* info)
{
    auto& column = AddLayout<YLayoutVertical>();
    if (info != nullptr)
    {
        // A ratio of 0 here and for the keyboard leaves the spare height to the edit, which keeps
        // its own ratio.
        info->layoutRatio.y = 0;
        column.AddLoaded(*info);
    }

    editor_->minimalClientSize = kLeastMultiLineSize;
    column.AddLoaded(*editor_);

    YControl& keyboard = editor_->CreateOnScreenKeyboard(*this);
    keyboard.layoutRatio.y = 0;
    column.AddLoaded(keyboard);
}

// `result` becomes the button's modal value, by which AskText() and NotifyClosed() tell Ok from
// Cancel. The button is returned so that the caller can go on to make it the default.
YControl& YEditTextDialog::AddButton(YLayout& row, const YString& buttonName, YStdIcon icon, YModalValue result)
{
    auto& button = AddChild<YButton>(buttonName, icon);
    button.modalValue = result;
    row.AddLoaded(button);
    return button;
}
