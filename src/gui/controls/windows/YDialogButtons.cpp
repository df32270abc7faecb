/*
 * Adds rows of standard buttons at the bottom of a window. Each button is created as a child of
 * the window and then loaded into the row's layout, and the results hand out plain pointers to
 * both.
 */
#include "gui/controls/windows/YDialogButtons.h"

#include "gui/controls/buttons/YButton.h"
#include "gui/window/layouts/YLayoutSide.h"

namespace
{
constexpr int kLeastButtonHeight = 20;
}

YDialogButtons::YDialogButtons(YControl& window, bool withCancel)
    : layout(&window.AddLayout<YLayoutBottom>()), ok(&window.AddChild<YButton>("okbutton", YStandardButton::Ok))
{
    ok->minimalClientSize.height = kLeastButtonHeight;
    ok->MakeDefault();
    layout->AddLoaded(*ok);
    if (withCancel)
    {
        cancel = &window.AddChild<YButton>("cancelbutton", YStandardButton::Cancel);
        // Loaded after Ok, and not made the default, so that stays with Ok.
        layout->AddLoaded(*cancel);
    }
}

YCloseButtonBar CreateCloseButtonBar(YControl& window)
{
    auto& row = window.AddLayout<YLayoutBottom>();
    auto& button = window.AddChild<YButton>("closebutton", YStandardButton::Close);
    button.MakeDefault();
    row.AddLoaded(button);
    return {&row, &button};
}

void AddIconButtonBar(YControl& window, bool noDefault)
{
    const auto lock = window.LockForWriting();
    auto& row = window.AddLayout<YLayoutBottom>();
    // Must directly follow AddLayout(), since it moves whichever layout was added last.
    window.MoveLastLayout(0);

    const auto addButton = [&](const char* name, YStdIcon icon, YModalValue result) {
        auto& button = window.AddChild<YButton>(name, icon);
        // These buttons are made from an icon and not from a standard button, so the dialog result
        // is set by hand.
        button.modalValue = result;
        if (!noDefault)
            button.MakeDefault();
        row.AddLoaded(button);
    };
    addButton("buttonok", YStdIcon::Ok, YModalValue::Ok);
    addButton("buttoncancel", YStdIcon::Cancel, YModalValue::Cancel);
}
