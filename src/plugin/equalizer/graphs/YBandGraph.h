#pragma once

#include "core/events/YEvent.h"
#include "gui/graphics/geometry/YRect.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/graphs/ranges/YGraphWithRanges.h"

#include <span>
#include <vector>

class YEqualizerBase;
struct BandPoint;

/// The equalizer's bands as points over its response, at (log10 Hz, dB): the user drags a point to move frequency
/// and gain, drags the bar beside it or turns the wheel over it to change its width, double-clicks to switch a band
/// on or off (or, on empty space, to bring the nearest band that is off there), and right-clicks for the band's
/// settings. Where an owner shows them, a band with a gain also has handles above or below its point that drag its
/// dynamic gain up and down.
///
///     YBandGraph bands(equalizer);
///     editor.AddGraph(bands, true);
///     bandEditors.AttachGraph(editor, bands); // commits each edit through the bands' special parameter handle
///
/// The graph edits the equalizer's bands in place, under the equalizer's lock, and posts `onChange` with the band's
/// index; it never updates the filters itself. GUI thread; the equalizer outlives it.
class YBandGraph : public YGraphWithRanges
{
public:
    /// Unscaled pixels beyond the point's radius within which its width bar is grabbed.
    static constexpr int kWidthReach = 50;

    explicit YBandGraph(YEqualizerBase& equalizer);

    // Hit tests in the editor's local pixels; -1 for none.

    /// The first enabled band whose point lies under the mouse, else the last band that is off there.
    int HitPoint(YPoint mouse) const;
    /// An enabled band with a width whose bar lies under the mouse. `fromLeft` receives whether the mouse is left of
    /// the point, which decides the direction of a width drag.
    int HitWidth(YPoint mouse, bool* fromLeft = nullptr) const;
    /// With dynamic handles shown, an enabled band with a gain whose point lies within reach below (for the upper
    /// handle) or above (for the lower one) the mouse.
    int HitDynamic(YPoint mouse) const;

    bool HandleMouse(YGraphEditor& editor, const YSystemEvent& event) override;
    std::optional<YStdCursor> GetCursor(const YGraphEditor& editor, YPoint point) const override;
    void Paint(YGraphEditor& editor, YDrawer& drawer) override;
    void AppendHelp(YXMLItem& help) const override;

    /// Every band as a "point" element, in the form of the stored state.
    bool StoreState(YXMLItem& item) const override;
    /// Reads the "point" elements into the equalizer's bands in place: extras are ignored, a band without one
    /// becomes its default and is off.
    void LoadState(const YXMLItem& item) override;

    /// Where the point of a band lies now, in the editor's pixels (the nearest whole pixel).
    YPoint GetPointPosition(int band) const noexcept;

    /// What the last painting drew of each band, its point with its bar and handles, in the editor's pixels: the
    /// places that a label drawn over the graph keeps clear of.
    std::span<const YRect> GetPaintedRects() const noexcept { return painted_; }

    /// With a value, the band being dragged goes there while the button is down, and -1 after the release: the
    /// equalizer lets that band sound alone while auto-listen is on. Written under the equalizer's lock.
    int* selectedIndex = nullptr;

    /// On: a change is posted at once. Off: only when the left button is released.
    bool notifiesImmediately = true;

    /// The handles of the bands' dynamic gain. The equalizer's own editors leave them off.
    bool showsDynamicHandles = false;
    bool allowsUpperDynamicHandle = true;
    bool allowsLowerDynamicHandle = true;

    /// With the band's index, after the band was changed.
    YEvent<YOnItemParams<int>> onChange;
    /// With the band's index, when the right button was pressed and released on its point.
    YEvent<YOnItemParams<int>> onPointRightClicked;

private:
    enum class Drag
    {
        None,
        Point,
        Width,
        Dynamic
    };

    /// What lies under the mouse, the point before the width bar before a dynamic handle.
    struct Handle
    {
        Drag kind = Drag::None;
        int band = -1;
    };

    std::span<BandPoint> Bands() const noexcept;
    YGraphPoint ToValues(YPoint mouse) const noexcept;
    int GetRadius(const YDrawer& drawer, int band) const;
    void NotifyChange(int band);
    void PostChangeNow(int band);
    void SetSelected(int band);

    Handle HitHandle(YPoint mouse, bool* fromLeft = nullptr) const;
    /// Forgets the drag and the change waiting for a release; whether the press lies in the editor.
    bool BeginPress(const YGraphEditor& editor, YPoint mouse);
    bool OnLeftDown(YGraphEditor& editor, YPoint mouse);
    bool OnLeftUp(YGraphEditor& editor);
    bool OnDoubleClick(YGraphEditor& editor, YPoint mouse);
    bool OnRightDown(YGraphEditor& editor, YPoint mouse);
    bool OnRightUp(YGraphEditor& editor, YPoint mouse);
    bool OnMove(YGraphEditor& editor, const YSystemEvent& event, YPoint mouse);
    bool OnWheel(YGraphEditor& editor, const YSystemEvent& event, YPoint mouse);
    void DragPoint(const YSystemEvent& event, YPoint mouse);
    void DragWidth(YGraphEditor& editor, const YSystemEvent& event, YPoint mouse);
    void DragDynamic(YGraphEditor& editor, const YSystemEvent& event, YPoint mouse);
    /// Puts the pointer back where the drag of a handle began, so that the handle can be dragged on without end.
    void KeepPointer(YGraphEditor& editor, YPoint mouse);
    /// Sets the band's width or dynamic gain to its default, for a double-click or a right click on its handle.
    void ResetHandle(int band, Drag handle);
    bool EnableNearestBand(YPoint mouse);

    /// A band that is not `active` shows only its point, faintly. Returns the rectangle that it drew on.
    YRect PaintBand(YDrawer& drawer, int band, bool active, int opacity, YColor fallback);
    /// Returns the rectangle around the handles that it drew.
    YRect PaintDynamicHandles(YDrawer& drawer, const BandPoint& band, YPoint point, int radius, YColor color) const;
    /// In the colour of the editor's own hint of the value under the mouse, which reads on a graph's background.
    void SetDragHint(YGraphEditor& editor, YColor color) const;

    YEqualizerBase& equalizer_;
    Drag drag_ = Drag::None;
    int dragged_ = -1;
    bool widthFromLeft_ = false;
    int pending_ = -1; ///< a change waiting for the release, without immediate notification
    int rightPressed_ = -1;
    YPoint lastMouse_;
    int hitRadius_ = 5;            ///< pixels, set by every painting from the band's point image
    int widthReach_ = kWidthReach; ///< scaled likewise
    std::vector<YRect> painted_;
};
