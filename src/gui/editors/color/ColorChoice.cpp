/*
 * Runs a colour editor as a modal window that lives on the stack, so its colour is read before the
 * function returns.
 */
#include "gui/editors/color/ColorChoice.h"

#include "core/text/Translation.h"
#include "gui/controls/windows/YDialogButtons.h"
#include "gui/editors/color/YColorEditor.h"

std::optional<YColor> ChooseColor(YControl& owner, YColor initial, const std::function<void(YColor)>& onPreview)
{
    YColorEditor editor(nullptr, owner.name + "Editor");
    AddIconButtonBar(editor);
    editor.CreateWindow(&owner, TranslateText("Select a color"));
    {
        const auto lock = editor.LockForWriting();
        editor.controlType = YControlType::Window;
        editor.captionType = YCaptionType::Normal;
    }
    // The saved window state holds the last colour; the one to edit comes after it.
    editor.PrepareTopLevel();
    editor.SetColor(initial);
    // Connecting by reference is enough: the local editor and the caller's function both outlast
    // the modal loop that ShowModal() runs.
    if (onPreview)
        editor.onChange.Connect(&editor, [&editor, &onPreview] { onPreview(editor.GetColor()); });
    if (editor.ShowModal(&owner) != YModalValue::Ok)
        return std::nullopt;
    return editor.GetColor();
}
