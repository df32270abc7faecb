#pragma once

#include "core/containers/YArray.h"
#include "core/object/YObject.h"
#include "gui/graphics/geometry/YRect.h"
#include "gui/window/control/ControlTypes.h"

class YControl;
class YXMLItem;

/// What a control's layouts need, seen as blocks docked around a free area. Each layout adds to it in turn.
struct YLayoutExtent
{
    YSize used; ///< taken by the docked blocks, with their spacing
    YSize free; ///< needed by the area beside them

    /// The spacing of the innermost block on each side that sticks out beyond the free area. It is not needed
    /// when nothing is placed there.
    int trailLeft = 0;
    int trailTop = 0;
    int trailRight = 0;
    int trailBottom = 0;
};

/// Places some of a control's children. Make one with YControl::AddLayout(); the control runs its layouts in order,
/// each in the area that the one before has left. A child is in at most one layout, which does not own it.
class YLayout : public YObject
{
public:
    /// The room that a child needs, its layout border included.
    using SizeComputer = YSize (*)(const YControl& child);
    static YSize CurrentSizeComputer(const YControl& child);
    static YSize MinimalSizeComputer(const YControl& child);

    explicit YLayout(YControl& owner) noexcept : owner_(owner) {}
    ~YLayout() override;

    YLayout(const YLayout&) = delete;
    YLayout& operator=(const YLayout&) = delete;

    virtual void LoadAttributes(const YXMLItem& element);
    virtual void LoadChildAttributes(YControl& /*control*/, const YXMLItem& /*element*/) {}

    /// Gives the control the default borders, and takes it out of the layout that it was in.
    virtual void Add(YControl& control);

    /// Add(), with the control's layout data at its default.
    virtual void AddLoaded(YControl& control);

    /// Throws YException for a control that is not in this layout.
    virtual void Remove(YControl& control);

    /// Places the controls in the area and returns what is left of it.
    virtual YRect Place(const YRect& area) { return area; }

    virtual void Measure(YLayoutExtent& /*extent*/, SizeComputer /*computer*/) {}
    virtual void MeasureMinimal(YLayoutExtent& extent) { Measure(extent, MinimalSizeComputer); }
    void MeasureCurrent(YLayoutExtent& extent) { Measure(extent, CurrentSizeComputer); }

    virtual YStretch GetStretchDirections() const { return YStretch::None; }

    /// Along each axis, a plastic control or one with a layout ratio fills the cell; any other is aligned in it.
    static void PlaceControlInCell(YControl& control, const YRect& cell);

    YControl& GetOwner() const noexcept { return owner_; }
    const YArray<YControl*>& GetControls() const noexcept { return controls_; }

    /// The gap between controls: the style's, plus `space`. 0 without controls.
    int GetSpacing() const;

    int space = 0;
    YSize defaultBorder{-1, -1}; ///< the layout border of controls added from now on; negative leaves theirs

private:
    YControl& owner_;
    YArray<YControl*> controls_;
};
