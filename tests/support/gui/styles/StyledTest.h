#pragma once

#include "gui/styles/YTexturedStyle.h"
#include "support/gui/window/WindowTest.h"

/// What every plug-in library carries: the standard style, the logo and the equalizer's pictures.
std::span<const uint8_t> GetLibraryResources();

/// The standard style at that scale, ready to be given to a YWindows.
std::unique_ptr<YTexturedStyle> MakeStandardStyle(double scale = 1.0);

/// A WindowTest in the real look, whose module has the library's resources.
/// Its test program names `SUPPORT gui/styles`.
class StyledTest : public WindowTest
{
protected:
    explicit StyledTest(double scale = 1.0);
    ~StyledTest() override;

    YTexturedStyle& style;
};
