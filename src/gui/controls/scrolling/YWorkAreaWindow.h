#pragma once

#include "gui/window/control/YWindow.h"

class YWorkAreaScroller;

/// A window whose body may be taller than the screen it opens on (see YWorkAreaScroller): the body is fitted to the
/// work area whenever the window is measured, and again, with the window kept inside that area, when its style changes
/// scale. What must stay in view, such as a row of Ok and Cancel, goes into the window's own layouts.
///
///     MyWindow::MyWindow() : YWorkAreaWindow("MyWindow")
///     {
///         YDialogButtons(*this, false);
///         AddScrollingBody("Body").GetContainer().AddLayout<YLayoutTop>()...
///     }
///
/// GUI thread, under the window's lock.
class YWorkAreaWindow : public YWindow
{
public:
    using YWindow::YWindow;

protected:
    /// Makes the body the window's client control. Once, while the window is built.
    YWorkAreaScroller& AddScrollingBody(YString bodyName);

    void AdaptSize() override;
    void OnStyleChanged() override;

private:
    YWorkAreaScroller* body_ = nullptr;
};
