#include "products/scope/YAudioPhaseScope.h"

#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/values/YValueButton.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/graphics/drawers/YDrawerClipSaver.h"
#include "gui/graphics/drawers/YDrawerToYBitmap.h"
#include "gui/graphics/geometry/SegmentClipping.h"
#include "gui/graphics/kernels/Blits.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "values/numbers/YValuePercents.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace
{
constexpr int kSize = PhaseScopeGrid::kSize;
constexpr double kAxisDotRadius = 3.0;
constexpr double kAxisReach = 10.0; ///< the axis runs on this many times its radius, cut by the picture

/// About 31 % of the alpha: the guides stay behind the points.
constexpr int kGuideOpacity = 80;

/// The picture's own alpha, unscaled.
constexpr std::uint8_t kOpaque = 255;
} // namespace

YAudioPhaseScope::YAudioPhaseScope(YControl* parent, YString scopeName, PhaseScopeGrid& grid, YSynchronizer& lock)
    : YControl(parent, std::move(scopeName)),
      grid_(grid),
      lock_(lock),
      shown_(std::make_unique<PhaseScopeGrid::Visible>())
{
    // The picture lies below the buttons, a cell to a pixel at the minimal client size.
    paintsFreeArea = true;
    AddLayout<YLayoutTop>();
    attack_ = grid_.attack.load(std::memory_order_relaxed);
    release_ = grid_.release.load(std::memory_order_relaxed);
    AddSetting("Attack", attack_, grid_.attack);
    AddSetting("Release", release_, grid_.release);
}

YAudioPhaseScope::~YAudioPhaseScope() = default;

void YAudioPhaseScope::AddSetting(const YString& title, double& setting, std::atomic<double>& target)
{
    auto& button = AddChild<YValueButton>(title, std::make_unique<YValuePercents>(&setting));
    button.layoutRatio.y = 0;
    button.onChange.Connect(&button, [&setting, &target] { target.store(setting, std::memory_order_relaxed); });
    AddLabeledControl(*this, TranslateText(title), button);
}

void YAudioPhaseScope::Refresh()
{
    const std::uint32_t blocks = grid_.GetBlockCount();
    if (shownBlock_ == blocks)
        return;
    shownBlock_ = blocks;
    // The buttons above the picture stay as they are.
    InvalidateRect(clientRect);
}

YAudioPhaseScope::GuidesLook YAudioPhaseScope::GetGuidesLook() const
{
    return {.control = YControlLook::Of(*this), .area = clientRect, .ink = GetColor(YStdColor::Text)};
}

bool YAudioPhaseScope::CoversBackground(const YRect& localRect) const
{
    return guidesLook_ == GetGuidesLook() && clientRect.Contains(localRect);
}

bool YAudioPhaseScope::PaintsFromGuideLayer(const YDrawer& drawer) const
{
    return CoversBackground(drawer.GetClipRect());
}

void YAudioPhaseScope::PaintBackground(YDrawer& drawer)
{
    // The layer holds what the style and the guides drew over what lay behind, which does not change.
    if (PaintsFromGuideLayer(drawer))
        drawer.BitBlt(clientRect, guideLayer_, clientRect.GetTopLeft(), kOpaque, YColorOp::Copy);
    else
        YControl::PaintBackground(drawer);
}

void YAudioPhaseScope::PaintContent(YDrawer& drawer)
{
    const YRect area = clientRect;
    if (area.IsEmpty())
        return;
    RenderPicture(area.GetSize());
    if (!PaintsFromGuideLayer(drawer))
    {
        PaintGuides(drawer, area);
        KeepGuideLayer(drawer, area);
    }
    PaintPicture(drawer, area);
    PaintSpread(drawer, area);
}

void YAudioPhaseScope::KeepGuideLayer(const YDrawer& drawer, const YRect& area)
{
    YPoint origin;
    const YBitmap* const target = drawer.GetTargetBitmap(origin);
    if (target == nullptr || !drawer.GetClipRect().Contains(area))
        return;
    guideLayer_.Create(GetCurrentSize());
    CopyBitmapRect(guideLayer_, area, *target, area.GetTopLeft() + origin);
    guidesLook_ = GetGuidesLook();
}

void YAudioPhaseScope::PaintPicture(YDrawer& drawer, const YRect& area) const
{
    // The software kernel blends the picture at a tenth of what the system takes, which first makes a premultiplied
    // copy of a picture that changes with every painting.
    YPoint origin;
    YBitmap* const target = drawer.GetTargetBitmap(origin);
    const YBitmap& picture = picture_.GetBitmap();
    if (target != nullptr)
        BitBltKernel(*target, area.Translated(origin), picture, {}, kOpaque, YColorOp::Alphablend);
    else
        drawer.BitBlt(area, picture, {}, kOpaque, YColorOp::Alphablend);
}

void YAudioPhaseScope::RenderPicture(YSize size)
{
    {
        // A copy may mix two blocks, which the picture does not show.
        const YLockGuard guard(lock_);
        grid_.CopyVisible(*shown_);
    }
    // In the text colour of the scope's display, which stands out from its ground in any style.
    picture_.Render(*shown_, size, GetColor(YStdColor::Text));
    // Or the system would go on blending the copy of the first picture that it was given.
    YDrawerToYBitmap::UpdateBitmap(picture_.GetBitmap());
}

void YAudioPhaseScope::PaintGuides(YDrawer& drawer, const YRect& area) const
{
    const YColor ink = GetColor(YStdColor::Text);
    const YColor guide = ink.WithAlpha(((ink.alpha + 1) * kGuideOpacity) >> 8);
    const int sixthX = area.GetWidth() / 6;
    const int sixthY = area.GetHeight() / 6;
    const YRect inner{area.left + sixthX, area.top + sixthY, area.right - sixthX, area.bottom - sixthY};
    drawer.MoveTo({inner.left, inner.top});
    drawer.LineTo({inner.right, inner.bottom}, guide);
    drawer.MoveTo({inner.left, inner.bottom});
    drawer.LineTo({inner.right, inner.top}, guide);
    const int middle = (area.left + area.right) / 2;
    drawer.MoveTo({middle, area.top});
    drawer.LineTo({middle, area.bottom}, guide);

    // Each beside the upper end of its channel's diagonal.
    const YFont& font = drawer.GetStdFont(YStdFont::Large2);
    drawer.AlignedTextOut(font, {area.left, area.top, inner.left, inner.top}, "L",
                          TextLayoutFlags::Right | TextLayoutFlags::Bottom, guide);
    drawer.AlignedTextOut(font, {inner.right, area.top, area.right, inner.top}, "R", TextLayoutFlags::Bottom, guide);
}

void YAudioPhaseScope::PaintSpread(YDrawer& drawer, const YRect& area) const
{
    const std::optional<PhaseScopeGrid::Spread> spread = PhaseScopeGrid::MeasureSpread(*shown_);
    if (!spread)
        return;
    // From cells to the control's pixels.
    const double scaleX = static_cast<double>(area.GetWidth()) / kSize;
    const double scaleY = static_cast<double>(area.GetHeight()) / kSize;
    const auto place = [&](double x, double y) {
        return YPointF{area.left + (x + 0.5) * scaleX, area.top + (y + 0.5) * scaleY};
    };
    const double alongX = std::cos(spread->angle);
    const double alongY = std::sin(spread->angle);
    const auto atOffset = [&](double along, double across) {
        return place(spread->centreX + along * alongX - across * alongY,
                     spread->centreY + along * alongY + across * alongX);
    };

    const YDrawerClipSaver clip(drawer, area);
    const YColor ink = GetColor(YStdColor::Text);
    const YColor color = GetColor(YStdColor::Red);
    drawer.MoveToF(atOffset(spread->radiusAlong, 0.0));
    // The same turns on every painting.
    static const auto turns = [] {
        std::array<std::pair<double, double>, kEllipseSteps + 1> cosinesAndSines;
        for (int step = 1; step <= kEllipseSteps; ++step)
        {
            const double turn = step * 2.0 * std::numbers::pi / kEllipseSteps;
            cosinesAndSines[step] = {std::cos(turn), std::sin(turn)};
        }
        return cosinesAndSines;
    }();
    for (int step = 1; step <= kEllipseSteps; ++step)
    {
        const auto [cosine, sine] = turns[step];
        drawer.LineToF(atOffset(cosine * spread->radiusAlong, sine * spread->radiusAcross), color);
    }

    for (const double end : {spread->radiusAlong, -spread->radiusAlong})
    {
        const YPointF dot = atOffset(end, 0.0);
        drawer.FillCircle({static_cast<int>(dot.x), static_cast<int>(dot.y)},
                          static_cast<int>(std::lround(kAxisDotRadius * std::min(scaleX, scaleY) + 0.5)), ink);
    }
    // Cut to the control first: the kernel places a line's dots by its part inside the bitmap, which would differ
    // between a painting into the control's own picture and one straight into the window.
    YPointF axisFrom = atOffset(kAxisReach * spread->radiusAlong, 0.0);
    YPointF axisTo = atOffset(-kAxisReach * spread->radiusAlong, 0.0);
    if (!ClipSegmentF(GetLocalRect(), axisFrom, axisTo))
        return;
    drawer.MoveToF(axisFrom);
    drawer.LineToF(axisTo, color);
}
