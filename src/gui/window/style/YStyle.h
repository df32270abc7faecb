#pragma once

#include "core/events/YEventTarget.h"
#include "gui/graphics/DrawingFlags.h"
#include "gui/graphics/colors/YColor.h"
#include "gui/graphics/drawers/YStdMetric.h"
#include "gui/window/control/ControlTypes.h"
#include "gui/window/painting/YRenderer_YBitmap.h"
#include "values/enums/StandardResources.h"

class YAlphaMask;
class YCaptionButton;
class YCursor;
class YDrawer;
class YFont;
class YStream;
class YWindows;
class YXMLItem;
struct YSystemEvent;

struct YStyleDescription
{
    YString className;
    YString description;
    YString notice;
};

/// The areas inside a control's frame, in its local coordinates.
struct YContentRects
{
    YRect outer; ///< for the control's own content
    YRect inner; ///< for its children
};

/// How an item of a list, a tree or a menu looks.
struct YItemLook
{
    YCheckBoxState check = YCheckBoxState::Off;
    bool enabled = true;
    bool selected = false;
};

/// Everything about the look of controls: pictures, fonts, colours, the geometry of frames, and painting.
/// Controls reach theirs through YControl::GetStyle(). Points and rectangles are local to the control.
/// For the user-interface thread.
class YStyle : public YEventTarget
{
public:
    virtual YStyleDescription GetDescription() const = 0;

    // Loading and configuring

    virtual void LoadResources(YStream& stream) = 0;
    virtual void SaveDefinition(YStream& stream) const = 0;

    /// Builds the style's tables from its resources. Overrides call this one first.
    virtual void LoadDefinition(YWindows& context) { windows_ = &context; }

    /// Where style files lie.
    virtual YString GetFolderName() const;
    virtual void LoadConfiguration(const YXMLItem& /*item*/) {}
    virtual void SaveConfiguration(YXMLItem& /*item*/) const {}

    /// Returns whether the user accepted a change.
    [[nodiscard]] virtual bool ShowConfigurationWindow(YControl* /*owner*/) { return false; }

    // Tables

    virtual const YBitmap& GetIcon(YStdIcon icon) const = 0;
    virtual const YBitmap& GetBitmap(YStdBitmap bitmap) const = 0;
    virtual const YFont& GetFont(YStdFont font) const = 0;
    virtual const YCursor& GetCursor(YStdCursor cursor) const = 0;
    virtual int GetMetric(YStdMetric metric) const = 0;

    /// Adjusted to the control and its state; without a control, as it is defined.
    virtual YColor GetColor(YStdColor color, const YControl* control, YDrawState state) const = 0;
    virtual std::uint8_t GetTextShadowAlpha(const YControl& /*control*/) const { return 255; }

    /// Convert a length to the style's scale.
    virtual int ScaleX(int length) const { return length; }
    virtual int ScaleY(int length) const { return length; }

    // Frames and sizes

    /// Moves the top below the caption bar, if there is one.
    virtual void AdjustRectForCaption(const YControl& control, YRect& rect) const = 0;
    virtual int AddBorders(const YControl& control, YDirection direction, int length) const = 0;
    virtual int RemoveBorders(const YControl& control, YDirection direction, int length) const = 0;
    virtual YContentRects GetContentRects(const YControl& control) const = 0;
    virtual bool HitTest(const YControl& control, YPoint point) const = 0;
    virtual bool IsInCaptionArea(const YControl& control, YPoint point) const = 0;
    virtual YSize GetMinimalClientSize(const YControl& control) const = 0;
    virtual YSize GetDefaultSize(const YControl& control) const = 0;

    /// The size of the collapsed control; a side of 0 does not collapse.
    virtual YSize GetCaptionExtent(const YControl& control) const = 0;

    /// The least outer width at which the control's caption bar holds its whole text beside its buttons; 0 for a
    /// control without one. It may make the caption buttons, as PrepareControl() does.
    virtual int MeasureCaptionWidth(YControl& /*control*/) const { return 0; }

    /// The size of a control with that client area, by its inner or its outer borders.
    virtual YSize GetSizeForClient(const YControl& control, YSize client, bool inner) const = 0;

    /// Fills the empty mask for a window that is not to be a rectangle.
    virtual void BuildWindowShape(const YControl& /*window*/, YAlphaMask& /*mask*/) const {}

    // The life of a control

    /// Runs each time the control is placed; it may add and update children, such as caption buttons.
    virtual void PrepareControl(YControl& control) = 0;

    /// Places the control's caption buttons again, as PrepareControl() does, and nothing else of it.
    virtual void PlaceCaptionButtons(YControl& /*control*/) {}

    /// Removes what PrepareControl() made. It also runs for a control that is being destroyed.
    virtual void ReleaseControl(YControl& control) = 0;
    virtual YControl* GetCaptionButtonControl(const YCaptionButton& button) const = 0;

    /// Draws the background for the control's type.
    virtual void PaintControl(YControl& control, YDrawer& drawer) const = 0;
    YRenderer_YBitmap& GetRenderer() noexcept { return renderer_; }

    // The parts of particular kinds of control

    virtual void OffsetPressedContent(const YControl& control, YRect& rect) const = 0;

    /// 0..1 along the track, and beyond that outside it.
    virtual double GetTrackerValueAt(const YControl& tracker, int x) const = 0;
    virtual YRect GetTrackerValueButtonRect(const YControl& tracker) const = 0;
    virtual void HandleScrollBarMouse(YControl& scrollBar, const YSystemEvent& event) const = 0;
    virtual YStdCursor GetScrollBarCursor(const YControl& scrollBar, YPoint point) const = 0;
    virtual void DrawCheckIcon(const YControl& control, YDrawer& drawer, YItemLook look, const YRect& rect) const = 0;
    virtual void PaintListItem(const YControl& control, YDrawer& drawer, const YRect& rect, YItemLook look,
                               bool current) const = 0;
    virtual void PaintTreeCross(const YControl& control, YDrawer& drawer, const YRect& rect, YPoint crossing,
                                bool open) const = 0;
    virtual void PaintTreeLines(const YControl& control, YDrawer& drawer, YPoint from, YPoint to) const = 0;
    virtual void PaintTab(const YControl& control, YDrawer& drawer, const YRect& rect, bool selected) const = 0;
    virtual void PaintMenuBarItem(const YControl& control, YDrawer& drawer, const YRect& rect, bool selected,
                                  bool enabled) const = 0;

    /// `along` is the direction in which the bar itself runs.
    virtual void PaintSplitter(const YControl& control, YDrawer& drawer, const YRect& rect, YDirection along,
                               bool pressed) const = 0;

    YString folderName; ///< empty for the usual folder

protected:
    /// The argument of the last LoadDefinition(), or null.
    YWindows* GetWindows() const noexcept { return windows_; }

private:
    YRenderer_YBitmap renderer_;
    YWindows* windows_ = nullptr;
};
