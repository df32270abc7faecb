#pragma once

#include "core/text/YString.h"

/// A message to the maker: a note, or a preset with its description.
struct YNoteForm
{
    YString subject;
    YString text;
    YString email;
    YString attachmentName; ///< empty for a note without an attachment
    YString attachmentData;
    bool attachmentIsHex = false;
};

/// The page of the maker's server that takes the form.
YString GetNoteFormURL();

/// The token with which a form is signed: the year (UTC) times a number that the server knows too.
YString MakeCheckToken();
YString MakeCheckToken(int16_t year);

/// Posts the form and blocks until the server has answered. Unless that answer is an empty 2xx reply it throws
/// YException, whose message is the server's own text if it sent any.
void SubmitNoteForm(const YString& url, const YString& token, const YNoteForm& form);
