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

/// Adds a row of the same two buttons with icons only, ahead of the window's other layouts. Unless `noDefault` they are
/// default controls, so that Enter accepts.
void AddIconButtonBar(YControl& window, bool noDefault = false);
