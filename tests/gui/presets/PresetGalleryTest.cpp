/*
 * Shows the preset window, the preset menu and the caption buttons with realistic, sparse and
 * absent stores, and hands each view to SavePage under its own name. A page that needs presets
 * writes the store file before it shows anything. The menu is modal, so its picture is taken by a
 * script that runs while it is open.
 */
#include "gui/lists/menus/YMenu.h"
#include "gui/presets/YPresetUI.h"
#include "gui/presets/YPresetWindow.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/style/YStyle.h"
#include "presets/PresetTesting.h"
#include "support/gui/styles/GalleryTest.h"

#include <functional>
#include <stdexcept>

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
        // An empty name, which the window's list shows as "Unnamed preset".
        presets += R"(<preset name=""/>)";
        const std::string folders =
            R"(<Directory Name="Bässe"><Directory Name="Tiefe Bässe"><Directory Name="Sub"/></Directory></Directory>)"
            R"(<Directory Name="Leads &amp; Arpeggios"><preset name="Crème brûlée"/></Directory>)"
            R"(<Directory Name="Ambient textures for long evenings by the sea"/>)";
        WriteTestFile(manager.GetStore().GetStorePath(), "<r>" + presets + folders + "</r>");
    }

    // The order of these members matters: manager refers into instance, and ui is built on
    // manager, so instance must be constructed first and destroyed last.
    Instance instance;
    YPresetManager& manager = instance.manager;
    YPresetUI ui{manager};
};
} // namespace

INSTANTIATE_GALLERY(PresetGallery);

TEST_P(PresetGallery, PresetWindow)
{
    WriteRealisticStore();
    // Indices start at 0 and the top level's presets come first in the file, so 7 is "Pad 8".
    manager.SetCurrentPresetIndex(7);
    YPresetWindow& shown = *ui.ShowPresetWindow(nullptr);
    Wait(100);
    SavePage("preset-window", shown);

    // Counted as shown, the root is 0 and the three nested bass folders are 1 to 3, so 4 is "Leads
    // & Arpeggios", the one folder here that holds a preset.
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
    // Queued first because ShowPresetMenu returns only after the menu has closed. Without the
    // Escape it would stay open.
    WhenWaiting([this] {
        SavePage("preset-menu", ActiveWindow());
        PressKey(YKey::Escape);
    });
    static_cast<void>(
        ui.ShowPresetMenu(&window, "Shows a preset editor providing additional features.", "Closes this menu."));
}

TEST_P(PresetGallery, CaptionButtons)
{
    // The panels that carry them: the shape of a signal, and the colours of the style window, with the icon alone.
    // The frame of a panel looks the same under the mouse; its buttons do not.
    WriteTestFile(manager.GetStore().GetStorePath(), R"(<r><preset name="Warm"/><preset name="Wide"/></r>)");
    // A manager of another name has a store of its own, to which nothing is written here, so its
    // buttons show the greyed state. It and fresh must live until SavePage, as the row's lambda
    // holds fresh by reference.
    YPresetManager unused("Unused", instance);
    YPresetUI fresh(unused);
    const std::function presetsButton = [](YPanel& panel) -> YControl& {
        for (const YCaptionButton& button : panel.GetCaptionButtons())
        {
            if (button.name == "presetbutton")
                return *panel.GetStyle().GetCaptionButtonControl(button);
        }
        // Reached only if a row's setup did not create the button, which would leave the row
        // without the part it is meant to show.
        throw std::logic_error("the panel has no preset button");
    };
    AddPartRow<YPanel>(
        "Full form",
        [this](YPanel& panel) {
            panel.SetCaption("Shape", YCaptionType::Normal);
            panel.minimalClientSize = {250, 0};
            ui.CreateRandomButton(panel);
            ui.CreatePresetsButton(panel);
        },
        presetsButton);
    AddPartRow<YPanel>(
        "Short form",
        [this](YPanel& panel) {
            panel.SetCaption("Color settings", YCaptionType::Normal);
            panel.minimalClientSize = {250, 0};
            ui.CreatePresetsButton(panel, false);
        },
        presetsButton);
    AddPartRow<YPanel>(
        "No presets yet",
        [&fresh](YPanel& panel) {
            panel.SetCaption("Shape", YCaptionType::Normal);
            panel.minimalClientSize = {250, 0};
            fresh.CreateRandomButton(panel);
            fresh.CreatePresetsButton(panel);
        },
        presetsButton);
    SavePage("preset-buttons");
}
