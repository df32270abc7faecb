/*
 * Refits the scrolling body after the base class has measured the window or handled a style
 * change; until AddScrollingBody() has set the body, both overrides do just what YWindow does.
 */
#include "gui/controls/scrolling/YWorkAreaWindow.h"

#include "gui/controls/scrolling/YWorkAreaScroller.h"

YWorkAreaScroller& YWorkAreaWindow::AddScrollingBody(YString bodyName)
{
    body_ = &AddChild<YWorkAreaScroller>(std::move(bodyName));
    SetClientControl(body_);
    adaptDone = false; // so that AdaptSize() runs
    return *body_;
}

void YWorkAreaWindow::AdaptSize()
{
    YWindow::AdaptSize();
    if (body_ != nullptr)
        body_->FitWindowToWorkArea();
}

void YWorkAreaWindow::OnStyleChanged()
{
    // Measured afresh at another scale.
    YWindow::OnStyleChanged();
    if (body_ != nullptr)
        body_->RefitShownWindow();
}
