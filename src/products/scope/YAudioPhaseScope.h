#pragma once

#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/window/control/YControl.h"
#include "products/scope/PhaseScopeGrid.h"

#include <cstdint>
#include <memory>
#include <optional>

class YSynchronizer;

/// The stereo scope's goniometer: the grid of points that the audio thread builds up, drawn over guides towards the
/// left and the right channel, with an ellipse of the cloud's spread and its principal axis. Two value buttons above
/// it set how slowly points build up ("Attack") and fade ("Release"). User-interface thread.
class YAudioPhaseScope : public YControl
{
public:
    /// `grid` and `lock`, under which the audio thread feeds the grid, must outlive the control.
    YAudioPhaseScope(YControl* parent, YString scopeName, PhaseScopeGrid& grid, YSynchronizer& lock);
    ~YAudioPhaseScope() override;

    void PaintContent(YDrawer& drawer) override;

    /// Asks for the picture to be redrawn if the audio thread has changed the grid since it was last drawn.
    void Refresh();

    /// The picture of the last painting: points whose alpha is their intensity, a cell to a pixel.
    const YBitmap& GetPicture() const noexcept { return picture_; }

private:
    static constexpr int kEllipseSteps = 100;

    void AddSetting(const YString& title, double& setting, std::atomic<double>& target);
    void RenderPicture();
    void PaintGuides(YDrawer& drawer, const YRect& area) const;
    void PaintPicture(YDrawer& drawer, const YRect& area) const;
    void PaintSpread(YDrawer& drawer, const YRect& area) const;

    PhaseScopeGrid& grid_;
    YSynchronizer& lock_;
    std::unique_ptr<PhaseScopeGrid::Cells> shown_; ///< the copy that a painting draws
    YBitmap picture_;
    std::optional<std::uint32_t> shownBlock_; ///< the grid's block count when the picture was last asked for
    double attack_ = 0.5;                     ///< as the buttons edit them; the grid takes each change
    double release_ = 0.5;
};
