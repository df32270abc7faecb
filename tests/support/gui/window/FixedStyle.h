#pragma once

#include "gui/graphics/bitmaps/YCursor.h"
#include "gui/graphics/fonts/YFont.h"
#include "gui/window/style/YStyle.h"

/// A style of flat colours and round numbers, so that a test can work out every size by hand.
///
/// Windows, panels and the other boxes have a border of 2; empty, background-less and static controls have none.
/// Captions are 10, 20 and 30 high and have no buttons. Every type from the panel on is 40 x 20 by default and has no
/// minimal size. The layout space is 4. Icons are 12 x 12, and all fonts are the embedded one.
class FixedStyle : public YStyle
{
public:
    static constexpr int kBorder = 2;
    static constexpr YSize kDefaultSize{40, 20};

    FixedStyle();

    /// What PaintControl() fills a control of that type with.
    static YColor BackgroundOf(YControlType type);

    /// The standard cursor that this is, if any.
    std::optional<YStdCursor> Identify(const YCursor* cursor) const;
    void SetMetric(YStdMetric metric, int value) { metrics_[static_cast<std::size_t>(metric)] = value; }

    double scale = 1.0;

    YStyleDescription GetDescription() const override { return {"FixedStyle"}; }
    void LoadResources(YStream& /*stream*/) override {}
    void SaveDefinition(YStream& /*stream*/) const override {}

    const YBitmap& GetIcon(YStdIcon /*icon*/) const override { return icon_; }
    const YBitmap& GetBitmap(YStdBitmap /*bitmap*/) const override { return bitmap_; }
    const YFont& GetFont(YStdFont font) const override { return fonts_[static_cast<std::size_t>(font)]; }
    const YCursor& GetCursor(YStdCursor cursor) const override { return cursors_[static_cast<std::size_t>(cursor)]; }
    int GetMetric(YStdMetric metric) const override { return metrics_[static_cast<std::size_t>(metric)]; }
    YColor GetColor(YStdColor color, const YControl* control, YDrawState state) const override;
    std::uint8_t GetTextShadowAlpha(const YControl& /*control*/) const override { return 0; }
    int ScaleX(int length) const override { return static_cast<int>(length * scale); }
    int ScaleY(int length) const override { return ScaleX(length); }

    void AdjustRectForCaption(const YControl& control, YRect& rect) const override;
    int AddBorders(const YControl& control, YDirection direction, int length) const override;
    int RemoveBorders(const YControl& control, YDirection direction, int length) const override;
    YContentRects GetContentRects(const YControl& control) const override;
    bool HitTest(const YControl& control, YPoint point) const override;
    bool IsInCaptionArea(const YControl& control, YPoint point) const override;
    YSize GetMinimalClientSize(const YControl& /*control*/) const override { return {}; }
    YSize GetDefaultSize(const YControl& control) const override;
    YSize GetCaptionExtent(const YControl& control) const override;
    YSize GetSizeForClient(const YControl& control, YSize client, bool inner) const override;

    void PrepareControl(YControl& /*control*/) override {}
    void ReleaseControl(YControl& /*control*/) override {}
    YControl* GetCaptionButtonControl(const YCaptionButton& /*button*/) const override { return nullptr; }
    void PaintControl(YControl& control, YDrawer& drawer) const override;

    void OffsetPressedContent(const YControl& /*control*/, YRect& /*rect*/) const override {}
    double GetTrackerValueAt(const YControl& tracker, int x) const override;
    YRect GetTrackerValueButtonRect(const YControl& /*tracker*/) const override { return {}; }
    void HandleScrollBarMouse(YControl& /*scrollBar*/, const YSystemEvent& /*event*/) const override {}
    YStdCursor GetScrollBarCursor(const YControl& /*scrollBar*/, YPoint /*point*/) const override
    {
        return YStdCursor::Arrow;
    }
    void DrawCheckIcon(const YControl& control, YDrawer& drawer, YItemLook look, const YRect& rect) const override;
    void PaintListItem(const YControl& control, YDrawer& drawer, const YRect& rect, YItemLook look,
                       bool current) const override;
    void PaintTreeCross(const YControl& control, YDrawer& drawer, const YRect& rect, YPoint crossing,
                        bool open) const override;
    void PaintTreeLines(const YControl& control, YDrawer& drawer, YPoint from, YPoint to) const override;
    void PaintTab(const YControl& control, YDrawer& drawer, const YRect& rect, bool selected) const override;
    void PaintMenuBarItem(const YControl& control, YDrawer& drawer, const YRect& rect, bool selected,
                          bool enabled) const override;
    void PaintSplitter(const YControl& control, YDrawer& drawer, const YRect& rect, YDirection along,
                       bool pressed) const override;

private:
    YBitmap icon_;
    YBitmap bitmap_;
    std::array<YFont, kEnumCount<YStdFont>> fonts_;
    std::array<YCursor, kEnumCount<YStdCursor>> cursors_;
    std::array<int, kEnumCount<YStdMetric>> metrics_{};
};
