#pragma once

#include "core/text/YString.h"

class YXMLItem;

// Messages to the maker. Each blocks until the server has answered, and throws YException with a text for the user.

/// Refuses an empty note. The address may be empty.
void SendNote(const YString& productName, const YString& note, const YString& email);

/// Who submits a preset. Every field may be empty.
struct YPresetAuthor
{
    YString name;
    YString email;
    YString website;
    YString notes;

    /// Writes the fields that are not empty.
    void Store(YXMLItem& item) const;
};

/// Offers the plug-in's stored settings for publication.
void SubmitPreset(const YString& productName, const YPresetAuthor& author, const YXMLItem& settings);
