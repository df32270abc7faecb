/*
 * Gives controls a plain look with fixed fonts, metrics and colours, so that tests can work out
 * positions and pixels by hand. The constructor fills the tables, and the const methods read them.
 * BorderOf and TopOf are the common source of the geometry: content rectangles, sizes, the
 * caption's hit area and painting all rest on them, so a change there moves them together.
 */
#include "support/gui/window/FixedStyle.h"

#include "gui/graphics/drawers/YDrawer.h"
#include "gui/window/control/YControl.h"

namespace
{
constexpr YColor kGrey = YColor::FromRGB(110, 110, 110);
constexpr YColor kSelection = YColor::FromRGB(120, 170, 230);

// Control types without a frame also have a border of 0, and PaintControl draws nothing for them.
bool HasFrame(const YControl& control)
{
    const YControlType type = control.controlType;
    return type != YControlType::Empty && type != YControlType::NoBackground && type != YControlType::Static;
}

int BorderOf(const YControl& control)
{
    return HasFrame(control) ? FixedStyle::kBorder : 0;
}

/// The height of what lies above the client area.
int TopOf(const YControl& control)
{
    // Ten pixels for each step of the caption type's value, so a type of value 2 gives 20. A
    // caption takes the place of the top border and is not added to it.
    return control.captionType != YCaptionType::None ? 10 * static_cast<int>(control.captionType) : BorderOf(control);
}

YBitmap GreySquare(int side)
{
    YBitmap square({side, side});
    std::ranges::fill(square.GetPixels(), kGrey);
    return square;
}

void PaintBox(YDrawer& drawer, const YRect& rect, bool isFilled)
{
    // The fill comes first, since it covers the same rectangle and would paint over the outline.
    if (isFilled)
        drawer.FillRectangle(rect, kSelection);
    drawer.Rectangle(rect, kGrey);
}
} // namespace

FixedStyle::FixedStyle() : icon_(GreySquare(12)), bitmap_(GreySquare(32))
{
    // In the order of YStdFont, with one size for each font that the loop visits.
    constexpr double kFontSizes[] = {12, 12, 12, 10, 14, 16, 20, 24};
    for (std::size_t index = 0; index < fonts_.size(); ++index)
    {
        fonts_[index].LoadEmbedded();
        fonts_[index].SetStyle(static_cast<YStdFont>(index) == YStdFont::Bold,
                               static_cast<YStdFont>(index) == YStdFont::Italic);
        fonts_[index].SetSize(kFontSizes[index]);
    }
    // The cursors look alike; Identify tells them apart by their place in the array.
    for (YCursor& cursor : cursors_)
        cursor.SetImage(GreySquare(16), {}, 50);

    using enum YStdMetric;
    // Metrics that none of these groups names keep the value the base gave them.
    for (const YStdMetric metric : {XSpaceInYContent, YSpaceInYContent, WindowBorderSizeX, WindowBorderSizeY})
        SetMetric(metric, 2);
    for (const YStdMetric metric : {DefLayoutSpace, HSplitterSize, VSplitterSize, TabSetLeftSize, TabSetRightSize,
                                    MenuBarLeftSize, MenuBarRightSize})
        SetMetric(metric, 4);
    for (const YStdMetric metric :
         {ListBoxItemCheckBoxSize, TreeItemCheckBoxSize, CheckBoxIconSize, MaxStdIconSizeX, MaxStdIconSizeY})
        SetMetric(metric, 12);
    for (const YStdMetric metric : {DefaultListBoxItemHeight, DefaultTreeItemHeight})
        SetMetric(metric, 20);
    for (const YStdMetric metric : {MaxStdBitmapSizeX, MaxStdBitmapSizeY})
        SetMetric(metric, 32);
    // GetColor uses these two as alpha values: opaque for enabled controls, 100 of 255 for dimmed
    // ones.
    SetMetric(AlphaEnabled, 255);
    SetMetric(AlphaDisabled, 100);
}

YColor FixedStyle::BackgroundOf(YControlType type)
{
    // Each control type is three levels darker than the one before, so a picture shows which type
    // painted a place: value 0 gives 250, value 5 gives 235.
    const int level = 250 - 3 * static_cast<int>(type);
    return YColor::FromRGB(level, level, level);
}

std::optional<YStdCursor> FixedStyle::Identify(const YCursor* cursor) const
{
    // Compares addresses, not images. Null or a cursor from elsewhere matches none and gives an
    // empty result.
    for (std::size_t index = 0; index < cursors_.size(); ++index)
    {
        if (cursor == &cursors_[index])
            return static_cast<YStdCursor>(index);
    }
    return std::nullopt;
}

YColor FixedStyle::GetColor(YStdColor color, const YControl* control, YDrawState state) const
{
    // Indexed by the value of YStdColor, so the order must follow that enum.
    constexpr YColor kColors[] = {kOpaqueBlack,
                                  kGrey,
                                  kSelection,
                                  kOpaqueWhite,
                                  YColor::FromRGB(40, 40, 40),
                                  YColor::FromRGB(200, 0, 0),
                                  YColor::FromRGB(0, 160, 0),
                                  YColor::FromRGB(0, 0, 200)};
    // Without a control the colour stays at full strength, whatever the state says.
    const bool isDimmed = control != nullptr && !HasFlags(state, YDrawState::Enabled);
    return kColors[static_cast<int>(color)].WithAlpha(
        GetMetric(isDimmed ? YStdMetric::AlphaDisabled : YStdMetric::AlphaEnabled));
}

void FixedStyle::AdjustRectForCaption(const YControl& control, YRect& rect) const
{
    // Sets the top instead of moving it, so the rectangle must be in the control's local
    // coordinates. Without a caption it is left alone.
    if (control.captionType != YCaptionType::None)
        rect.top = TopOf(control);
}

int FixedStyle::AddBorders(const YControl& control, YDirection /*direction*/, int length) const
{
    // One border at either end. A caption is not counted, not even for a height; RemoveBorders is
    // the exact reverse.
    return length + 2 * BorderOf(control);
}

int FixedStyle::RemoveBorders(const YControl& control, YDirection /*direction*/, int length) const
{
    return length - 2 * BorderOf(control);
}

YContentRects FixedStyle::GetContentRects(const YControl& control) const
{
    // The inset must come before the caption, which then overwrites the top edge. In the other
    // order the border would be added below the caption.
    YRect rect = control.GetLocalRect().Inset(BorderOf(control), BorderOf(control));
    AdjustRectForCaption(control, rect);
    return {rect, rect};
}

bool FixedStyle::HitTest(const YControl& control, YPoint point) const
{
    return control.visibleClipRect.Contains(point);
}

bool FixedStyle::IsInCaptionArea(const YControl& control, YPoint point) const
{
    // Only the height matters. Without a caption, the rows of the top border still count as
    // caption area.
    return point.y < TopOf(control);
}

YSize FixedStyle::GetDefaultSize(const YControl& control) const
{
    // Relies on the order of YControlType: Panel and the types after it get the default size,
    // those before it an empty one.
    return control.controlType >= YControlType::Panel ? kDefaultSize : YSize{};
}

YSize FixedStyle::GetCaptionExtent(const YControl& control) const
{
    // The height that a control needs besides its client area: the caption or top border, and the
    // bottom border.
    return {0, TopOf(control) + BorderOf(control)};
}

YSize FixedStyle::GetSizeForClient(const YControl& control, YSize client, bool /*inner*/) const
{
    // The reverse of GetContentRects: a client height of 50 under a caption of 20 gives 70 and the
    // bottom border.
    return {client.width + 2 * BorderOf(control), TopOf(control) + client.height + BorderOf(control)};
}

void FixedStyle::PaintControl(YControl& control, YDrawer& drawer) const
{
    if (!HasFrame(control))
        return;

    const YRect rect = control.GetLocalRect();
    const YDrawState state = control.GetState();
    // The pressed colour is kept from passive controls and windows, which keep their usual
    // background while the state has the Clicked flag.
    drawer.FillRectangle(rect, HasFlags(state, YDrawState::Clicked) && !control.passive && !control.IsWindow()
                                   ? kSelection
                                   : BackgroundOf(control.controlType));
    // Drawn after the background, which fills the whole rectangle and would hide it.
    drawer.Rectangle(rect, HasFlags(state, YDrawState::Focused) ? kOpaqueBlack : kGrey);
    if (control.captionType != YCaptionType::None)
    {
        // Stays inside the frame and ends one pixel before the client area's top, which leaves a
        // strip of background between them.
        const YRect bar{kBorder, kBorder, rect.right - kBorder, TopOf(control) - 1};
        drawer.FillRectangle(bar, kSelection);
        drawer.AlignedTextOut(GetFont(YStdFont::Bold), bar, control.caption,
                              TextLayoutFlags::VCenter | TextLayoutFlags::SingleLine, kOpaqueBlack);
    }
}

double FixedStyle::GetTrackerValueAt(const YControl& tracker, int x) const
{
    // Maps the inner width to 0 to 1: x at kBorder gives 0, x at the width less kBorder gives 1,
    // and places beyond them fall outside that range. The cast keeps the division from being a
    // whole-number one. The tracker must be wider than its two borders.
    return static_cast<double>(x - kBorder) / (tracker.size.width - 2 * kBorder);
}

void FixedStyle::DrawCheckIcon(const YControl& /*control*/, YDrawer& drawer, YItemLook look, const YRect& rect) const
{
    // Every state other than Off is filled, so those states look the same.
    PaintBox(drawer, rect, look.check != YCheckBoxState::Off);
}

void FixedStyle::PaintListItem(const YControl& /*control*/, YDrawer& drawer, const YRect& rect, YItemLook look,
                               bool current) const
{
    // The current item gets only an outline unless it is also selected; an item that is neither
    // gets nothing.
    if (look.selected || current)
        PaintBox(drawer, rect, look.selected);
}

void FixedStyle::PaintTreeCross(const YControl& /*control*/, YDrawer& drawer, const YRect& rect, YPoint /*crossing*/,
                                bool open) const
{
    // Filled while the node is closed, and a bare outline once it is open.
    PaintBox(drawer, rect, !open);
}

void FixedStyle::PaintTreeLines(const YControl& /*control*/, YDrawer& drawer, YPoint from, YPoint to) const
{
    // LineTo starts at the drawer's current position, so that has to be set first.
    drawer.MoveTo(from);
    drawer.LineTo(to, kGrey);
}

void FixedStyle::PaintTab(const YControl& /*control*/, YDrawer& drawer, const YRect& rect, bool selected) const
{
    PaintBox(drawer, rect, selected);
}

void FixedStyle::PaintMenuBarItem(const YControl& /*control*/, YDrawer& drawer, const YRect& rect, bool selected,
                                  bool /*enabled*/) const
{
    // A disabled item looks the same as an enabled one.
    PaintBox(drawer, rect, selected);
}

void FixedStyle::PaintSplitter(const YControl& /*control*/, YDrawer& drawer, const YRect& rect, YDirection /*along*/,
                               bool pressed) const
{
    PaintBox(drawer, rect, pressed);
}
