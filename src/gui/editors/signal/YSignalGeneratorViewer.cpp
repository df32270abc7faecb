/*
 * Paints a generator's wave as a filled curve and turns mouse input into changes of one outside
 * number. Painting copies the wave table under the generator's lock, then draws from the copy one
 * pixel column at a time. Drag, wheel and double click all end in MoveTarget, which limits the
 * number to -1..1, asks for a repaint and posts the events. Without a drag target, input goes to
 * the base control.
 */
#include "gui/editors/signal/YSignalGeneratorViewer.h"

#include "core/threads/YLockGuard.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/window/input/YSystemEvent.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kHeight = 92;     ///< unscaled
constexpr int kMargin = 5;      ///< around the curve, in pixels
constexpr int kLineAlpha = 200; ///< shares of 256 of the style colour's alpha
constexpr int kFillAlpha = 100;
constexpr double kWheelStep = 0.01; ///< of the target per notch

/// The alpha of the axis, about a third of the colour's.
int AxisAlpha(int alpha)
{
    // Full alpha 255 gives (1275 + 5) * 16 = 20480, which shifts down to 80; alpha 0 stays 0.
    return ((alpha * 5 + 5) * 16) >> 8;
}

int RoundHalfUp(double value)
{
    // Halves go up for negative values too: -0.5 has the floor -1 and the rest 0.5, so it gives 0,
    // where rounding away from zero would give -1.
    const double whole = std::floor(value);
    return static_cast<int>(value - whole >= 0.5 ? whole + 1.0 : whole);
}
} // namespace

// own_ is declared before shown_, so it is already filled when shown_ takes its pointer.
YSignalGeneratorViewer::YSignalGeneratorViewer(YControl* parent, YString viewerName, YSignalGenerator* generator)
    : YControl(parent, std::move(viewerName)),
      own_(generator == nullptr ? std::make_unique<YSignalGenerator>() : nullptr),
      shown_(generator != nullptr ? generator : own_.get())
{
    controlType = YControlType::NoBackground;
}

YSignalGeneratorViewer::~YSignalGeneratorViewer() = default;

YSize YSignalGeneratorViewer::GetContentSize() const
{
    return {1, ScaleHeight(kHeight)};
}

void YSignalGeneratorViewer::PaintContent(YDrawer& drawer)
{
    const YRect area = GetContentRect();
    if (area.IsEmpty())
        return;

    const YColor color = drawer.GetStdColor(YStdColor::Shape);
    const YColor line = color.WithAlpha(((color.alpha + 1) * kLineAlpha) >> 8);
    const YColor fill = color.WithAlpha(((color.alpha + 1) * kFillAlpha) >> 8);
    const int middle = (area.top + 1 + area.bottom - 1) / 2;
    drawer.MoveTo({area.left + kMargin, middle});
    drawer.LineTo({area.right - kMargin, middle}, color.WithAlpha(AxisAlpha(color.alpha)));

    const int width = area.right - area.left - 2 * kMargin + 1;
    // With top 0 and bottom 91 this is 41, so a sample of 0 lands on row 86 - 41 = 45, the same
    // row as the axis.
    const int halfHeight = (area.bottom - area.top - 2 * kMargin + 1) / 2;
    if (width <= 0 || halfHeight <= 0)
        return;

    {
        // The generator may share the processing lock, which painting must not hold.
        const YLockGuard lock(shown_->GetLock());
        std::ranges::copy(shown_->GetTable(), shownWave_->begin());
    }
    const YWave& table = *shownWave_;
    const auto heightAt = [&](int column) {
        const float position = static_cast<float>(column) * (1.0f / static_cast<float>(width)) * kWaveLength;
        const auto whole = static_cast<int>(position);
        const float fraction = position - static_cast<float>(whole);
        // The remainder keeps the index in the table if the product rounds up to the full length.
        // The neighbour of the last sample is the first, as the wave repeats.
        const auto index = static_cast<std::size_t>(whole % kWaveLength);
        const float value = (1.0f - fraction) * table[index] + fraction * table[(index + 1) % kWaveLength];
        return (area.bottom - kMargin) - (halfHeight * static_cast<double>(value) + halfHeight);
    };

    drawer.MoveToF({static_cast<double>(area.left + kMargin), heightAt(0)});
    for (int x = area.left + kMargin; x <= area.right - kMargin; ++x)
    {
        const double y = heightAt(x - area.left - kMargin);
        const int row = RoundHalfUp(y);
        drawer.FillRectangle({x, std::min(row, middle), x, std::max(row, middle)}, fill);
        drawer.LineToF({static_cast<double>(x), y}, line);
    }
}

void YSignalGeneratorViewer::MoveTarget(double by)
{
    *dragTarget_ = std::clamp(*dragTarget_ + by, -1.0, 1.0);
    Invalidate();
    PostChangeEvent();
    onTargetChange.Post({this});
}

bool YSignalGeneratorViewer::HandleEvent(const YSystemEvent& event)
{
    if (dragTarget_ == nullptr)
        return YControl::HandleEvent(event);

    const YPoint point = ToLocal(event.position);
    switch (event.kind)
    {
    case YEventKind::LeftButtonDown:
        dragging_ = true;
        anchor_ = point;
        return true;
    case YEventKind::LeftButtonUp:
        dragging_ = false;
        return true;
    case YEventKind::LeftButtonDoubleClick:
        MoveTarget(-*dragTarget_);
        return true;
    case YEventKind::MouseMove:
        if (!dragging_)
            return YControl::HandleEvent(event);
        if (point != anchor_)
        {
            MoveTarget(static_cast<double>(point.x - anchor_.x) / GetContentRect().GetWidth());
            // Putting the pointer back lets a drag go on past the screen's edge. If that fails,
            // the anchor moves along instead, or the next move would count the same distance
            // again.
            if (!SetMousePosition(anchor_))
                anchor_ = point;
        }
        return true;
    case YEventKind::MouseWheel:
    {
        const int notches = event.wheelDelta / YSystemEvent::kWheelNotch;
        // A turn smaller than a notch divides to 0 and still counts as one step in its direction.
        const int steps = notches != 0 ? notches : (event.wheelDelta > 0) - (event.wheelDelta < 0);
        MoveTarget(steps * kWheelStep);
        return true;
    }
    default:
        return YControl::HandleEvent(event);
    }
}

YStdCursor YSignalGeneratorViewer::GetCursor(YPoint localPoint, const YCursor*& ownCursor) const
{
    if (dragging_)
        return YStdCursor::Hollow;
    if (dragTarget_ == nullptr)
        return YControl::GetCursor(localPoint, ownCursor);
    return YStdCursor::ArrowLR;
}
