#pragma once

#include "gui/window/control/YWindow.h"

class YEdit;

/// The modal window in which the user writes a note to the maker and may give an e-mail address: an optional text
/// above, the "E-mail" edit, the note and "Ok" and "Cancel". It checks and sends nothing itself.
///
///     YNoteWindow note(editor, "note", {}, &explanation);
///     if (note.ShowModal(editor) == YModalValue::Ok)
///         SendNote(productName, note.GetNote(), note.GetEmail());
///
/// The address is kept with the window's saved state, the note is not.
class YNoteWindow final : public YWindow
{
public:
    /// An empty caption gives "Enter your note". `info` may be null.
    YNoteWindow(YControl* owner, YString windowName, const YString& caption, const YContent* info);

    YString GetEmail() const;

    /// With its line feeds.
    YString GetNote() const;

private:
    YEdit* email_ = nullptr;
    YEdit* note_ = nullptr;
};
