#pragma once

#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/window/control/YControl.h"
#include "gui/window/control/YControlLook.h"
#include "products/scope/PhaseScopeGrid.h"
#include "products/scope/PhaseScopePicture.h"

#include <cstdint>
#include <memory>
#include <optional>

class YStyle;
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

    /// Over the picture, once the guide layer is kept, which holds the background as well.
    bool CoversBackground(const YRect& localRect) const override;
    void PaintBackground(YDrawer& drawer) override;
    void PaintContent(YDrawer& drawer) override;

    /// Asks for the picture to be redrawn if the audio thread has changed the grid since it was last drawn.
    void Refresh();

    /// The picture of the last painting, of the size of the client area: points whose alpha is their intensity, a cell
    /// to a pixel when the area is as large as the grid.
    const YBitmap& GetPicture() const noexcept { return picture_.GetBitmap(); }

private:
    static constexpr int kEllipseSteps = 100;

    /// What the guide layer shows: it is current while this stays the same.
    struct GuidesLook
    {
        YControlLook control;
        YRect area;
        YColor ink;

        friend bool operator==(const GuidesLook&, const GuidesLook&) = default;
    };

    void AddSetting(const YString& title, double& setting, std::atomic<double>& target);
    void RenderPicture(YSize size);
    GuidesLook GetGuidesLook() const;
    /// Whether the painting can take the background and the guides of the picture from the kept layer.
    bool PaintsFromGuideLayer(const YDrawer& drawer) const;
    /// Keeps what a painting of the whole picture drew before the points: the background and the guides.
    void KeepGuideLayer(const YDrawer& drawer, const YRect& area);
    void PaintGuides(YDrawer& drawer, const YRect& area) const;
    void PaintPicture(YDrawer& drawer, const YRect& area) const;
    void PaintSpread(YDrawer& drawer, const YRect& area) const;

    PhaseScopeGrid& grid_;
    YSynchronizer& lock_;
    std::unique_ptr<PhaseScopeGrid::Visible> shown_; ///< the copy that a painting draws
    PhaseScopePicture picture_;
    YBitmap guideLayer_;                      ///< of the control's size; current where guidesLook_ says so
    std::optional<GuidesLook> guidesLook_;    ///< none before the first whole painting
    std::optional<std::uint32_t> shownBlock_; ///< the grid's block count when the picture was last asked for
    double attack_ = 0.5;                     ///< as the buttons edit them; the grid takes each change
    double release_ = 0.5;
};
