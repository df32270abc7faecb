/*
 * Lays out a form that collects the details of a preset's author and hands them over as one value.
 * The constructor adds a notice and the buttons, then builds the four fields through AddField(),
 * which returns the edit so that it can be kept. GetAuthor() reads those edits afresh whenever it
 * is called, so it needs the window to exist, and it checks no input.
 */
#include "gui/dialogs/notes/YNoteWindowWithAttachement.h"

#include "core/text/Translation.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/controls/labels/YStaticMultiLine.h"
#include "gui/controls/windows/YDialogButtons.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "gui/window/layouts/YLayoutOccupyBorder.h"
#include "gui/window/layouts/YLayoutSide.h"

namespace
{
constexpr int kLeastInfoWidth = 300;
constexpr int kFieldsBorder = 8; ///< pixels above and below the fields

YString CaptionOr(const YString& caption)
{
    return caption.IsEmpty() ? TranslateText("Submit preset") : caption;
}
} // namespace

YNoteWindowWithAttachement::YNoteWindowWithAttachement(YString windowName, const YString& caption)
    : YWindow(std::move(windowName), nullptr, CaptionOr(caption))
{
    const YString explanation = TranslateText(
        "If you click Ok, current settings will be sent to Quillfern. We can then make it public in the next version "
        "or even create a template from it. You can specify info about you, which may be seen by all users of the "
        "preset. Creators of good presets may be also awarded by software for free.");
    auto& info = AddChild<YStaticMultiLine>("info", YContent(explanation, YStdBitmap::Notice));
    info.minimalClientSize.width = kLeastInfoWidth;
    info.plasticAdaptSize = true;
    AddLayout<YLayoutTop>().AddLoaded(info);

    YDialogButtons buttons(*this);
    // Only top and bottom are set: the fields get 8 pixels there and lose none of their width.
    AddLayout<YLayoutOccupyBorder>(0, kFieldsBorder, 0, kFieldsBorder);
    AddLayout<YLayoutGrid>(2);
    name_ = &AddField("name", "Name", true);
    email_ = &AddField("email", "E-mail", false);
    website_ = &AddField("www", "Website", true);
    notes_ = &AddField("note", "Notes", true);
    name_->SetFocus();
}

YPresetAuthor YNoteWindowWithAttachement::GetAuthor() const
{
    return {.name = name_->GetText(),
            .email = email_->GetText(),
            .website = website_->GetText(),
            .notes = notes_->GetText()};
}

// Takes the label untranslated, as it does the translation itself. `optional` affects only the
// placeholder; it neither enforces nor checks anything.
YEdit& YNoteWindowWithAttachement::AddField(const YString& fieldName, const YString& label, bool optional)
{
    auto& edit = AddChild<YEdit>(fieldName, YString(), false);
    if (optional)
        edit.placeholder = TranslateText("Not required");
    AddLabeledControl(*this, YContent(TranslateText(label), YContent::kCenteredLabelFlags), edit);
    return edit;
}
