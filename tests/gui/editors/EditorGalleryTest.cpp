#include "gui/controls/buttons/YColorSelectButton.h"
#include "gui/editors/InstallEditors.h"
#include "gui/editors/color/YColorEditor.h"
#include "gui/editors/vector/YVector2DEditor.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "support/gui/styles/GalleryTest.h"

namespace
{
class EditorGallery : public GalleryTest
{
protected:
    EditorGallery() { InstallEditors(windows.popups); }
};
} // namespace

INSTANTIATE_GALLERY(EditorGallery);

TEST_P(EditorGallery, ColorEditor)
{
    auto& editor = window.AddChild<YColorEditor>("color");
    editor.SetColor(YColor::FromRGB(230, 120, 40, 200));
    window.AddLayout<YLayoutTop>().AddLoaded(editor);
    SavePage("color-editor");

    auto& button = window.AddChild<YColorSelectButton>("background", YColor::FromRGB(40, 90, 200));
    WhenWaiting([this] {
        SavePage("color-select", ActiveWindow());
        PressKey(YKey::Escape);
    });
    button.Click();
}

TEST_P(EditorGallery, VectorEditor)
{
    auto& row = window.AddLayout<YLayoutGrid>(3);
    for (const YVector2D direction : {YVector2D{1, 0}, YVector2D{1, -1}, YVector2D{-0.3, 1}})
        row.AddLoaded(window.AddChild<YVector2DEditor>("direction", direction));
    SavePage("vector-editor");
}
