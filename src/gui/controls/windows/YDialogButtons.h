#pragma once

class YButton;
class YControl;
class YLayoutSide;

/// Adds the row with "Ok" and "Cancel" at the bottom of a dialog, as its next layout. "Ok" is the default button.
/// All of it belongs to the dialog, so this record may be dropped at once.
struct YDialogButtons
{
    explicit YDialogButtons(YControl& window, bool withCancel = true);

    YLayoutSide* layout;
    YButton* ok;
    YButton* cancel = nullptr;
};

struct YCloseButtonBar
{
    YLayoutSide* layout;
    YButton* button;
};

/// Adds a row with one default button "Close" at the bottom of a window, as its next layout. Its result is Cancel.
YCloseButtonBar CreateCloseButtonBar(YControl& window);

/// Adds a row of "Ok" and "Cancel" with icons only, ahead of the window's other layouts. Unless `noDefault` they are
/// default controls, so that Enter accepts.
void AddIconButtonBar(YControl& window, bool noDefault = false);
