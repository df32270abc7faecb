/*
 * Shows a point in HSV as a marker on a plane of two channels and a mark beside a slider of the
 * third, and lets the mouse move it. `hsv_` and `sliderChannel_` are the state; two bitmaps of
 * fixed size are rendered from them whenever a change affects their colours. Painting only copies
 * or stretches these bitmaps to the control's scale and draws the marks on top. Vertical positions
 * are mirrored throughout, since channels grow upwards and rows downwards.
 */
#include "gui/editors/color/YColorEditorField.h"

#include "gui/graphics/drawers/YDrawer.h"
#include "gui/graphics/drawers/YDrawerToYBitmap.h"
#include "gui/window/input/YSystemEvent.h"

#include <algorithm>

namespace
{
constexpr int kTop = YColorEditorField::kPlaneSize - 1;
constexpr int kMarkerRadius = 4;
constexpr int kMarkLength = 8;
constexpr int kLightPixel = 128; ///< luminance from which the marker turns black

std::uint8_t ToChannel(int coordinate) noexcept
{
    // Clamping lets a drag run past the edge: a coordinate of -5 gives 0, and one beyond the last
    // step gives kTop.
    return static_cast<std::uint8_t>(std::clamp(coordinate, 0, kTop));
}

/// The pixel in the middle of a step of a channel along a side of `length` pixels; the step itself when unscaled.
int PixelOfStep(int step, int length) noexcept
{
    // With 256 steps over 512 pixels, step 10 covers pixels 20 and 21 and gives 21 * 512 / 512 =
    // 21. StepOfPixel() turns 21 back into 10, so a marker lies on a pixel of its own step.
    return (2 * step + 1) * length / (2 * YColorEditorField::kPlaneSize);
}

/// The step of a channel that a pixel along such a side shows.
std::uint8_t StepOfPixel(int pixel, int length) noexcept
{
    // Multiplies before dividing, as integer division first would lose the step. `length` must not
    // be 0.
    return ToChannel(pixel * YColorEditorField::kPlaneSize / length);
}

/// Draws a picture at the size of `rect`: pixel for pixel when unscaled.
void DrawPicture(YDrawer& drawer, const YRect& rect, const YBitmap& picture)
{
    if (rect.GetSize() == picture.GetSize())
        drawer.BitBlt(rect, picture, {}, 255, YColorOp::Copy);
    else
        drawer.StretchBlt(rect, picture, YRect::FromSize(picture.GetSize()), 255, YColorOp::Copy);
}
} // namespace

// Takes from the colour only what it determines. Black has neither saturation nor hue, and a grey
// has no hue, so these keep their old values. From {100, 200, 150}, black gives {100, 200, 0}, and
// a grey sets saturation to 0 but leaves hue at 100. A slide down to black and back thus returns
// to the same hue.
void FollowColor(YHSV& hsv, YColor color) noexcept
{
    const YHSV computed = BGRToHSV(color);
    hsv.value = computed.value;
    if (computed.value == 0)
        return;
    hsv.saturation = computed.saturation;
    if (computed.saturation != 0)
        hsv.hue = computed.hue;
}

YColorEditorField::YColorEditorField(YControl* parent, YString fieldName) : YControl(parent, std::move(fieldName))
{
    controlType = YControlType::NoBackground;
    // The bitmaps stay at one pixel per step whatever the scale; DrawPicture() stretches them when
    // painting.
    plane_.Create({kPlaneSize, kPlaneSize}, true);
    slider_.Create({kSliderWidth, kPlaneSize}, true);
    RenderPlane();
    RenderSlider();
}

void YColorEditorField::SetColor(YColor color)
{
    const auto lock = LockForWriting();
    YHSV hsv = hsv_;
    FollowColor(hsv, color);
    // SetHSV() takes the write lock again within this one, so that nothing changes the point
    // between reading and storing it.
    SetHSV(hsv);
}

void YColorEditorField::SetHSV(YHSV hsv)
{
    const auto lock = LockForWriting();
    hsv_ = hsv;
    RenderPlane();
    RenderSlider();
    Invalidate();
}

YHSV YColorEditorField::GetHSV() const
{
    const auto lock = LockForReading();
    return hsv_;
}

YColor YColorEditorField::GetColor() const
{
    return HSVToBGR(GetHSV());
}

void YColorEditorField::SetSliderChannel(Channel channel)
{
    const auto lock = LockForWriting();
    sliderChannel_ = channel;
    // The point stays, but the channels trade places between plane and slider, so both pictures
    // are out of date.
    RenderPlane();
    RenderSlider();
    Invalidate();
}

YColorEditorField::Channel YColorEditorField::GetSliderChannel() const
{
    const auto lock = LockForReading();
    return sliderChannel_;
}

// The first member runs across the plane, the second upwards. Member pointers let rendering,
// painting and mouse input share one path for the three slider channels.
std::pair<std::uint8_t YHSV::*, std::uint8_t YHSV::*> YColorEditorField::GetPlaneAxes() const noexcept
{
    switch (sliderChannel_)
    {
    case Channel::Hue:
        return {&YHSV::saturation, &YHSV::value};
    case Channel::Saturation:
        return {&YHSV::hue, &YHSV::value};
    default:
        return {&YHSV::hue, &YHSV::saturation};
    }
}

std::uint8_t YHSV::*YColorEditorField::GetSliderMember() const noexcept
{
    switch (sliderChannel_)
    {
    case Channel::Hue:
        return &YHSV::hue;
    case Channel::Saturation:
        return &YHSV::saturation;
    default:
        return &YHSV::value;
    }
}

void YColorEditorField::RenderPlane()
{
    const auto [across, upwards] = GetPlaneAxes();
    // The copy keeps the slider's channel at its present value over the whole plane; the loops
    // overwrite the other two.
    YHSV point = hsv_;
    for (int row = 0; row < kPlaneSize; ++row)
    {
        // Row 0 shows the highest step, kTop, and the last row shows 0.
        point.*upwards = static_cast<std::uint8_t>(kTop - row);
        const std::span<YColor> pixels = plane_.GetRow(row);
        for (int x = 0; x < kPlaneSize; ++x)
        {
            point.*across = static_cast<std::uint8_t>(x);
            pixels[static_cast<std::size_t>(x)] = HSVToBGR(point);
        }
    }
    YDrawerToYBitmap::UpdateBitmap(plane_);
}

void YColorEditorField::RenderSlider()
{
    for (int row = 0; row < kPlaneSize; ++row)
    {
        // The hue slider shows pure hues, whatever the saturation and the value.
        YHSV point = sliderChannel_ == Channel::Hue ? YHSV{0, 255, 255} : hsv_;
        point.*GetSliderMember() = static_cast<std::uint8_t>(kTop - row);
        std::ranges::fill(slider_.GetRow(row), HSVToBGR(point));
    }
    YDrawerToYBitmap::UpdateBitmap(slider_);
}

// Painting and TakePoint() both measure with this layout, so a click lands on the step that is
// drawn there.
YColorEditorField::Layout YColorEditorField::GetLayout() const
{
    return {ScaleWidth(kPlaneSize),     ScaleHeight(kPlaneSize),  ScaleWidth(kSliderLeft),
            ScaleWidth(kSliderHitLeft), ScaleWidth(kSliderWidth), ScaleWidth(kMarkLength)};
}

YSize YColorEditorField::GetContentSize() const
{
    const Layout layout = GetLayout();
    return {layout.sliderLeft + layout.sliderWidth + 2 * layout.markLength, layout.height};
}

void YColorEditorField::PaintContent(YDrawer& drawer)
{
    const auto lock = LockForReading();
    const Layout layout = GetLayout();
    const auto [across, upwards] = GetPlaneAxes();
    DrawPicture(drawer, YRect::FromSize({layout.width, layout.height}), plane_);

    // Mirrors the vertical step: with 256 steps over 256 pixels, step 255 lies at 256 - 1 - 255 =
    // 0, the top row.
    const YPoint marker{PixelOfStep(hsv_.*across, layout.width),
                        layout.height - 1 - PixelOfStep(hsv_.*upwards, layout.height)};
    // Looks up the colour under the marker by step, not by screen pixel, because the bitmap is
    // unscaled.
    const bool isLight = LuminanceOf(plane_.GetColorAt(hsv_.*across, kTop - hsv_.*upwards)) >= kLightPixel;
    drawer.Circle(marker, ScaleWidth(kMarkerRadius), isLight ? kOpaqueBlack : kOpaqueWhite);

    DrawPicture(drawer, YRect::FromSize({layout.sliderLeft, 0}, {layout.sliderWidth, layout.height}), slider_);
    const int row = layout.height - 1 - PixelOfStep(hsv_.*GetSliderMember(), layout.height);
    const YColor mark = drawer.GetStdColor(YStdColor::Shape);
    const int sliderRight = layout.sliderLeft + layout.sliderWidth;
    // One line on each side of the slider marks the row and leaves the slider's colours uncovered.
    drawer.MoveTo({layout.sliderHitLeft, row});
    drawer.LineTo({layout.sliderLeft - 1, row}, mark);
    drawer.MoveTo({sliderRight, row});
    drawer.LineTo({sliderRight + layout.markLength, row}, mark);
}

// Moves the point to a position in the control's own coordinates. The caller must hold the write
// lock, and it posts the event.
void YColorEditorField::TakePoint(YPoint local)
{
    const Layout layout = GetLayout();
    const std::uint8_t upwards = StepOfPixel(layout.height - 1 - local.y, layout.height);
    if (local.x >= layout.sliderHitLeft)
    {
        hsv_.*GetSliderMember() = upwards;
        // The slider's channel is the one held constant over the plane, so the plane needs new
        // colours. The slider already shows the full range of that channel and stays as it is.
        RenderPlane();
    }
    else
    {
        const auto [across, up] = GetPlaneAxes();
        hsv_.*across = StepOfPixel(local.x, layout.width);
        hsv_.*up = upwards;
        // The reverse case: the plane spans both changed channels and keeps its picture, while the
        // slider's colours may depend on them.
        RenderSlider();
    }
    Invalidate();
}

bool YColorEditorField::HandleEvent(const YSystemEvent& event)
{
    if (event.kind != YEventKind::LeftButtonDown && event.kind != YEventKind::MouseMove)
        return YControl::HandleEvent(event);
    // A move without the button is consumed but changes nothing. A press passes this test too, so
    // `leftPressed` must be set before the event arrives here.
    if (!leftPressed)
        return true;

    {
        // The block ends the lock before the change event is posted.
        const auto lock = LockForWriting();
        TakePoint(ToLocal(event.position));
    }
    PostChangeEvent();
    return true;
}
