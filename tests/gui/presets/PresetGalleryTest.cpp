#include "gui/lists/menus/YMenu.h"
#include "gui/presets/YPresetUI.h"
#include "gui/presets/YPresetWindow.h"
#include "gui/window/control/YPanel.h"
#include "presets/PresetTesting.h"
#include "support/gui/styles/GalleryTest.h"

namespace
{
class PresetGallery : public GalleryTest
{
protected:
    /// Folders three deep, a hundred presets at the top, long names and accents.
    void WriteRealisticStore()
    {
        std::string presets;
        for (int index = 1; index <= 100; ++index)
            presets += R"(<preset name="Pad )" + std::to_string(index) + R"("/>)";
        presets += R"(<preset name="Très longue nappe d'été, ouverte et lumineuse, pour le refrain final"/>)";
        presets += R"(<preset name=""/>)";
        const std::string folders =
            R"(<Directory Name="Bässe"><Directory Name="Tiefe Bässe"><Directory Name="Sub"/></Directory></Directory>)"
            R"(<Directory Name="Leads &amp; Arpeggios"><preset name="Crème brûlée"/></Directory>)"
            R"(<Directory Name="Ambient textures for long evenings by the sea"/>)";
        WriteTestFile(manager.GetStore().GetStorePath(), "<r>" + presets + folders + "</r>");
    }

    Instance instance;
    YPresetManager& manager = instance.manager;
    YPresetUI ui{manager};
};
} // namespace

INSTANTIATE_GALLERY(PresetGallery);

TEST_P(PresetGallery, PresetWindow)
{
    WriteRealisticStore();
    manager.SetCurrentPresetIndex(7);
    YPresetWindow& shown = *ui.ShowPresetWindow(nullptr);
    Wait(100);
    SavePage("preset-window", shown);

    shown.GetTree().SelectItem(shown.GetTree().GetItemAt(4), true);
    Wait(100);
    SavePage("preset-window-folder", shown);
}

TEST_P(PresetGallery, EmptyStore)
{
    SavePage("preset-window-empty", *ui.ShowPresetWindow(nullptr));
}

TEST_P(PresetGallery, PresetMenu)
{
    WriteTestFile(manager.GetStore().GetStorePath(),
                  R"(<r><preset name="Warm &amp; wide"/><preset name="Crème brûlée"/><preset name=""/></r>)");
    WhenWaiting([this] {
        SavePage("preset-menu", ActiveWindow());
        PressKey(YKey::Escape);
    });
    ui.ShowPresetMenu(&window, "Shows a preset editor providing additional features.", "Closes this menu.");
}

TEST_P(PresetGallery, CaptionButtons)
{
    WriteTestFile(manager.GetStore().GetStorePath(), R"(<r><preset name="Warm"/><preset name="Wide"/></r>)");
    YPresetManager unused("Unused", instance);
    YPresetUI fresh(unused);
    AddRow<YPanel>("Full form", [this](YPanel& panel) {
        panel.SetCaption("Shape", YCaptionType::Normal);
        panel.minimalClientSize = {250, 0};
        ui.CreateRandomButton(panel);
        ui.CreatePresetsButton(panel);
    });
    AddRow<YPanel>("Short form", [this](YPanel& panel) {
        panel.SetCaption("Group", YCaptionType::Small);
        panel.minimalClientSize = {120, 0};
        ui.CreatePresetsButton(panel, false);
    });
    AddRow<YPanel>("No presets yet", [&fresh](YPanel& panel) {
        panel.SetCaption("Shape", YCaptionType::Normal);
        panel.minimalClientSize = {250, 0};
        fresh.CreateRandomButton(panel);
        fresh.CreatePresetsButton(panel);
    });
    SavePage("preset-buttons");
}
