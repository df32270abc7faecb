/*
 * Runs the normal click, then the colour chooser. Either may destroy the button, so self is tested
 * before each use of it.
 */
#include "gui/controls/buttons/YColorSelectButton.h"

#include "gui/window/system/YWindows.h"

void YColorSelectButton::Click(YPoint point)
{
    const YControlPointer self(this);
    YColorButton::Click(point);
    if (self)
        EndMouseCapture();
    if (!self)
        return;

    const YColor before = GetBoundColor();
    const auto follow = [this, self](YColor color) {
        if (self)
            OnEditorColorChanged(color);
    };
    // Without a final choice the earlier colour is put back, and that posts a change too.
    follow(YWindows::Get().popups.chooseColor(*this, before, follow).value_or(before));
}

void YColorSelectButton::OnEditorColorChanged(YColor color)
{
    BindColor(color);
    PostChangeEvent();
}
