#pragma once

#include "gui/styles/YTexturedStyle.h"
#include "support/gui/window/WindowTest.h"

#include <vector>

class YScroller;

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

    /// Turns the wheel over a scroller's bars, down and then across, until the control lies wholly in its view, or
    /// fills it along a side along which it is longer, and says whether it came there.
    bool ScrollIntoView(const YControl& control, const YScroller& view);

    /// Brings each control into the view in turn, and fails for one that does not come there or then shows outside
    /// the screen's work area.
    void ExpectEachInReach(const std::vector<const YControl*>& controls, const YScroller& view);

    /// What a user works below `root` (buttons, check boxes and values), shown and outside collapsed panels: those
    /// that lie in `part` and the others, in the order of the tree.
    struct WorkedControls
    {
        std::vector<const YControl*> inPart;
        std::vector<const YControl*> others;
    };
    static WorkedControls FindWorkedControls(const YControl& root, const YControl& part);

    /// Gives the style another scale (1 for 100 %) and lays its windows out anew, as its settings window does.
    void Rescale(double scale);

    YTexturedStyle& style;
};
