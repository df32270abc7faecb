#pragma once

#include "data/xml/YXMLItem.h"
#include "gui/window/control/YWindow.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"

#include <array>
#include <vector>

/// The square whose corners are the slots A (top left), B, C and D (bottom right). Dragging its point sets every
/// parameter at once to the bilinear mix of its four slot values, so the user hears the blend while choosing it.
/// The window keeps the settings from its opening, for a caller that puts them back.
///
/// Take the slots' stored copies up to date before building it (YSettingsSlots::KeepLive()).
class YQuillfernAudioEffectPlugin::ABCDEditor final : public YWindow
{
public:
    /// Inside the square, in pixels before the style scales them: the gap to the window's client area, and half the
    /// point's box.
    static constexpr int kMargin = 8;
    static constexpr int kPointRadius = 8;

    /// The product must have slots.
    ABCDEditor(YControl* owner, YQuillfernAudioEffectPlugin& plugin);

    /// 0..1 from the A/C side to the B/D side, and from the A/B side to the C/D side.
    double GetPointX() const noexcept { return pointX_; }
    double GetPointY() const noexcept { return pointY_; }

    /// Moves the point, pinned to the square, and sets the parameters for it.
    void MoveTo(double x, double y);

    /// The live settings when the window was built.
    const YXMLItem& GetRestoreItem() const noexcept { return restore_; }

    /// Where the point is drawn, in local coordinates.
    YPoint GetPointPosition() const;

    void PaintContent(YDrawer& drawer) override;
    bool HandleEvent(const YSystemEvent& event) override;
    YStdCursor GetCursor(YPoint localPoint, const YCursor*& ownCursor) const override;

private:
    /// A parameter's value in the slots A, B, C and D.
    using Corners = std::array<double, 4>;

    /// The square of the corners, in local coordinates.
    YRect GetSquare() const;
    bool IsOnPoint(YPoint localPoint) const;
    void ApplyMorph();

    YQuillfernAudioEffectPlugin& plugin_;
    double pointX_ = 0.5;
    double pointY_ = 0.5;
    bool dragging_ = false;
    YPoint grabOffset_;            ///< from the point to the pointer, at the press
    std::vector<Corners> corners_; ///< one for each parameter, by number
    YXMLItem restore_;
};

/// The "Morph" button: keeps the live settings in the current slot, lets the user morph between A to D in the
/// window above, and puts the settings back unless the user confirms. Confirmed while A to D is current, it offers to
/// move to E, so that the four corners stay as they are. Does nothing in a product without slots, and answers Cancel
/// then. Gone if the plug-in or the editor went while a window waited: then nothing of either may be touched.
YModalValue RunPresetMorph(YQuillfernAudioEffectPlugin& plugin, YControl* editor);
