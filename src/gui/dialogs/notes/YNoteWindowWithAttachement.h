#pragma once

#include "gui/window/control/YWindow.h"
#include "presets/online/Submissions.h"

class YEdit;

/// The modal window in which the user describes a preset that goes to the maker with the plug-in's settings:
/// name, e-mail address, website and notes, each optional, under a text that says what happens on "Ok".
/// All four fields are kept with the window's saved state.
class YNoteWindowWithAttachement final : public YWindow
{
public:
    /// An empty caption gives "Submit preset". The caller passes the owner to ShowModal().
    YNoteWindowWithAttachement(YString windowName, const YString& caption);

    /// The four fields as typed.
    YPresetAuthor GetAuthor() const;

private:
    YEdit& AddField(const YString& fieldName, const YString& label, bool optional);

    YEdit* name_ = nullptr;
    YEdit* email_ = nullptr;
    YEdit* website_ = nullptr;
    YEdit* notes_ = nullptr;
};
