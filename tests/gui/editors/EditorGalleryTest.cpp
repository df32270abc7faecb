#include "dsp/signal/generator/YSignalGenerator.h"
#include "gui/controls/buttons/YColorSelectButton.h"
#include "gui/editors/InstallEditors.h"
#include "gui/editors/color/YColorEditor.h"
#include "gui/editors/signal/YSignalGeneratorEditor.h"
#include "gui/editors/vector/YVector2DEditor.h"
#include "gui/lists/menus/YMenu.h"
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

TEST_P(EditorGallery, SignalGeneratorEditor)
{
    auto generator = std::make_unique<YSignalGenerator>();
    generator->shape = 12.4;
    generator->smoothness = 0.2;
    generator->RecalculateTable();
    auto& editor = window.AddChild<YSignalGeneratorEditor>("shape", generator.get());
    editor.SetCaption("Shape", YCaptionType::Small);
    editor.minimalClientSize = {420, 0};
    window.AddLayout<YLayoutTop>().AddLoaded(editor);
    SavePage("signal-generator-editor");

    editor.ConvertToHarmonics();
    SavePage("signal-generator-harmonics");

    editor.SetMode(0);
    editor.ShowSignalTypeMenu();
    SaveWindow(*editor.GetSignalTypeMenu(), "gallery-signal-type-menu-" + std::to_string(GetParam()));
    PressKey(YKey::Escape);
}
