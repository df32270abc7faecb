#pragma once

#include "gui/window/control/YControl.h"

/// A window that holds a YViewer above an "Ok" button.
class YViewerWindow : public YControl
{
public:
    /// An empty caption stands for "Information".
    YViewerWindow(YControl* owner, YString windowName, const YContent& content, const YString& title,
                  bool taskbarWindow);

    YLayout& GetButtonRow() const noexcept { return *buttonRow_; }

private:
    YLayout* buttonRow_ = nullptr;
};

/// Shows the content in a modal viewer window. Answers as YControl::ShowModal() does.
YModalValue ShowHelpText(const YContent& content, YControl* owner, const YString& title = {});

/// The same with a button "View in web browser". Returns whether that one closed the window.
[[nodiscard]] bool ShowHelpTextWithBrowserButton(const YContent& content, YControl* owner, const YString& title = {});
