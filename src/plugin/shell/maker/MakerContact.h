#pragma once

#include "core/text/YString.h"
#include "gui/window/control/ControlTypes.h"

#include <functional>

class YControl;
class YXMLItem;

// The main menu's ways to the maker. Each runs on the user-interface thread and reports in message windows owned by
// `owner`, the editor; a request goes over the network on a thread of its own, with a progress window meanwhile.
// A failed form stays open with what the user typed, so that nothing is lost. Each answers Gone if the owner went
// while one of its windows waited, as when the host closes the plug-in with its editor; else Ok once it has done what
// it was asked, and Cancel if the user gave up or it failed.

/// The page of the product on the maker's web site, and its tutorials.
YString GetProductPageURL(const YString& productName);
YString GetTutorialsURL();

/// The note window; posts the note on "Ok".
YModalValue ShowContactForm(const YString& productName, YControl* owner);

/// The preset-submission window; on "Ok" posts what `captureSettings` gives then.
YModalValue SubmitPresetForm(const YString& productName, const std::function<YXMLItem()>& captureSettings,
                             YControl* owner);

/// Asks the server for a newer version and offers its download page.
YModalValue CheckForUpdates(const YString& productName, YControl* owner);

/// A new message to the support address in the user's mail program.
YModalValue OpenMailClient(const YString& productName, YControl* owner);
