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

/// ITU-R BT.601 weights in 16-bit fixed point.
int LuminanceOf(YColor color) noexcept
{
    return (19595 * color.red + 38469 * color.green + 7471 * color.blue) >> 16;
}

std::uint8_t ToChannel(int coordinate) noexcept
{
    return static_cast<std::uint8_t>(std::clamp(coordinate, 0, kTop));
}
} // namespace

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
    RenderPlane();
    RenderSlider();
    Invalidate();
}

YColorEditorField::Channel YColorEditorField::GetSliderChannel() const
{
    const auto lock = LockForReading();
    return sliderChannel_;
}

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
    YHSV point = hsv_;
    for (int row = 0; row < kPlaneSize; ++row)
    {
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

YSize YColorEditorField::GetContentSize() const
{
    return {kSliderLeft + kSliderWidth + kMarkLength + kMarkLength, kPlaneSize};
}

void YColorEditorField::PaintContent(YDrawer& drawer)
{
    const auto lock = LockForReading();
    const auto [across, upwards] = GetPlaneAxes();
    drawer.BitBlt(YRect::FromSize(plane_.GetSize()), plane_, {}, 255, YColorOp::Copy);

    const YPoint marker{hsv_.*across, kTop - hsv_.*upwards};
    const bool isLight = LuminanceOf(plane_.GetColorAt(marker.x, marker.y)) >= kLightPixel;
    drawer.Circle(marker, kMarkerRadius, isLight ? kOpaqueBlack : kOpaqueWhite);

    drawer.BitBlt(YRect::FromSize({kSliderLeft, 0}, slider_.GetSize()), slider_, {}, 255, YColorOp::Copy);
    const int row = kTop - hsv_.*GetSliderMember();
    const YColor mark = drawer.GetStdColor(YStdColor::Shape);
    const int sliderRight = kSliderLeft + kSliderWidth;
    drawer.MoveTo({kSliderHitLeft, row});
    drawer.LineTo({kSliderLeft - 1, row}, mark);
    drawer.MoveTo({sliderRight, row});
    drawer.LineTo({sliderRight + kMarkLength, row}, mark);
}

void YColorEditorField::TakePoint(YPoint local)
{
    if (local.x >= kSliderHitLeft)
    {
        hsv_.*GetSliderMember() = ToChannel(kTop - local.y);
        RenderPlane();
    }
    else
    {
        const auto [across, upwards] = GetPlaneAxes();
        hsv_.*across = ToChannel(local.x);
        hsv_.*upwards = ToChannel(kTop - local.y);
        RenderSlider();
    }
    Invalidate();
}

bool YColorEditorField::HandleEvent(const YSystemEvent& event)
{
    if (event.kind != YEventKind::LeftButtonDown && event.kind != YEventKind::MouseMove)
        return YControl::HandleEvent(event);
    if (!leftPressed)
        return true;

    {
        const auto lock = LockForWriting();
        TakePoint(ToLocal(event.position));
    }
    PostChangeEvent();
    return true;
}
