#pragma once

#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/colors/YHSV.h"
#include "gui/window/control/YControl.h"

/// Takes the hue, saturation and value of a colour into `hsv`, but keeps what the colour does not say: black keeps
/// the hue and the saturation, a grey keeps the hue. So dragging a colour to grey and back does not lose its hue.
void FollowColor(YHSV& hsv, YColor color) noexcept;

/// The picking surface of the colour editor: a 256 x 256 plane of two of the three channels hue, saturation and
/// value, and beside it a slider of the third. Each channel is 0..255; the plane's y and the slider grow upwards.
/// Dragging with the left button posts `onChange` for every step.
class YColorEditorField : public YControl
{
public:
    enum class Channel : std::int32_t
    {
        Hue,
        Saturation,
        Value,
    };

    static constexpr int kPlaneSize = 256;
    static constexpr int kSliderWidth = 24;
    static constexpr int kSliderLeft = kPlaneSize + 16;
    static constexpr int kSliderHitLeft = kPlaneSize + 8; ///< the slider takes presses a little left of it

    /// With hue 0, saturation 128, value 128 and the hue on the slider.
    YColorEditorField(YControl* parent, YString fieldName);

    /// Follows the colour by FollowColor(), renders both pictures and repaints. Posts no event.
    void SetColor(YColor color);

    /// Takes the three channels as they are, renders both pictures and repaints. Posts no event.
    void SetHSV(YHSV hsv);
    YHSV GetHSV() const;

    /// The colour of the three channels, opaque. The style's colours for the field stay reachable by their index.
    YColor GetColor() const;
    using YControl::GetColor;

    void SetSliderChannel(Channel channel);
    Channel GetSliderChannel() const;

    /// 312 x 256 pixels unscaled, where a pixel of the plane is one step of a channel; a scaled style stretches the
    /// pictures, and the mouse picks the step under it.
    YSize GetContentSize() const override;
    void PaintContent(YDrawer& drawer) override;
    bool HandleEvent(const YSystemEvent& event) override;

    /// The pictures as painted, for a look at single pixels.
    const YBitmap& GetPlane() const noexcept { return plane_; }
    const YBitmap& GetSlider() const noexcept { return slider_; }

private:
    /// Where the parts stand at the style's scale, in pixels.
    struct Layout
    {
        int width;  ///< of the plane
        int height; ///< of the plane and the slider
        int sliderLeft;
        int sliderHitLeft;
        int sliderWidth;
        int markLength;
    };
    Layout GetLayout() const;

    /// Which channels the plane shows across and upwards.
    std::pair<std::uint8_t YHSV::*, std::uint8_t YHSV::*> GetPlaneAxes() const noexcept;
    std::uint8_t YHSV::*GetSliderMember() const noexcept;

    void RenderPlane();
    void RenderSlider();
    void TakePoint(YPoint local);

    YHSV hsv_{0, 128, 128};
    Channel sliderChannel_ = Channel::Hue;
    YBitmap plane_;
    YBitmap slider_;
};
