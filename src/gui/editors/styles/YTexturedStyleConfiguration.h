#pragma once

#include "gui/editors/styles/YBaseStyleConfiguration.h"

class YListBox;
class YTexturedStyle;

/// The configuration window of the textured style: which style file of the style folder draws the windows, how far
/// the controls are scaled, and the four main colours. Each change is applied at once, as in the base window, which
/// this one has no "Load definition" and "Save definition" buttons of.
class YTexturedStyleConfiguration final : public YBaseStyleConfiguration
{
public:
    YTexturedStyleConfiguration(YControl* owner, YTexturedStyle& style);

private:
    void OnSettingsChange();

    YTexturedStyle& style_;
    YListBox* styles_ = nullptr;
    double resizeX_ = 1.0;
    double resizeY_ = 1.0;
};

/// The window that fits the style: this one for a textured style, the base window with its definition files for
/// another. Modal; returns whether anything was applied. A style of neither kind offers no window.
[[nodiscard]] bool ConfigureStyle(YControl* owner, YStyle& style);
