/*
 * Lays out a form for a note and reads it back. The constructor adds an optional text, a
 * two-column grid with the labelled address edit, the note as the client control and the dialog
 * buttons. The two getters return the edits' present text, so the caller has to read them while
 * the window still exists.
 */
#include "gui/dialogs/notes/YNoteWindow.h"

#include "core/text/Translation.h"
#include "gui/controls/edit/YMultiLineEdit.h"
#include "gui/controls/labels/YStaticMultiLine.h"
#include "gui/controls/windows/YDialogButtons.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "gui/window/layouts/YLayoutSide.h"

namespace
{
constexpr YSize kLeastNoteSize{300, 300};
constexpr float kInfoAspect = 2.0f; ///< width to height of the text above the fields

YString CaptionOr(const YString& caption)
{
    // The caption goes to the base class, so it has to be settled in the initialiser list, before
    // the constructor's body runs.
    return caption.IsEmpty() ? TranslateText("Enter your note") : caption;
}
} // namespace

YNoteWindow::YNoteWindow(YControl* owner, YString windowName, const YString& caption, const YContent* info)
    : YWindow(std::move(windowName), owner, CaptionOr(caption))
{
    if (info != nullptr)
    {
        auto& text = AddChild<YStaticMultiLine>("info", *info);
        text.plasticAdaptSize = true;
        text.aspectFactor = kInfoAspect;
        AddLayout<YLayoutTop>().AddLoaded(text);
    }

    AddLayout<YLayoutGrid>(2);
    email_ = &AddChild<YEdit>("email", YString(), false);
    AddLabeledControl(*this, YContent(TranslateText("E-mail"), YContent::kCenteredLabelFlags), *email_);

    note_ = &AddChild<YMultiLineEdit>("text", YString(), false);
    // A note is written anew each time; only the address is worth restoring.
    note_->enableSaveState = false;
    note_->minimalClientSize = kLeastNoteSize;
    SetClientControl(note_);

    YDialogButtons buttons(*this);
    email_->SetFocus();
}

YString YNoteWindow::GetEmail() const
{
    return email_->GetText();
}

YString YNoteWindow::GetNote() const
{
    return note_->GetText();
}
