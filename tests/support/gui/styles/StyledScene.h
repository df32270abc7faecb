#pragma once

#include "data/module/YModule.h"
#include "gui/window/control/YWindow.h"
#include "gui/window/system/YWindows.h"
#include "support/gui/window/OffscreenWindowSystem.h"

/// What a benchmark paints in: the standard style at a scale and the library's resources, on the off-screen window
/// system, with one window. The benchmark builds its controls in `window` and then calls Show().
class StyledScene
{
public:
    explicit StyledScene(double scale);
    ~StyledScene();

    StyledScene(const StyledScene&) = delete;
    StyledScene& operator=(const StyledScene&) = delete;

    /// Shows and activates the window, and lets it paint.
    void Show();

    YModule module;
    YWindows windows;
    OffscreenWindowSystem& screen;
    YWindow window;
};
