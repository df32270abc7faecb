#pragma once

#include "core/containers/YArray.h"

#include <optional>

/// The columns or the rows of a YSplitter: bands that share a length, with a bar between each two.
/// Positions are pixels from the start of the first band.
class YSplitAxis
{
public:
    struct Band
    {
        double size = 100.0; ///< pixels, and the weight when the length changes
        int minimum = 1;
    };

    int GetMinimalLength(int barSize) const;

    /// Scales the bands to fill the length, and raises each to its minimum if the others can spare that.
    void Fit(int length, int barSize);

    int GetBandStart(int index, int barSize) const;
    int GetBandLength(int index) const { return static_cast<int>(bands[index].size); }

    /// A bar has the index of the band before it.
    int GetBarCount() const noexcept { return bands.GetCount() - 1; }
    int GetBarStart(int index, int barSize) const { return GetBandStart(index, barSize) + GetBandLength(index); }
    std::optional<int> FindBar(int position, int barSize) const;

    /// Takes hold of the bar at the position, if there is one.
    void BeginDrag(int position, int barSize);
    /// Only the two bands beside the bar change.
    void DragTo(int position, int barSize);
    void EndDrag() noexcept { draggedBar_.reset(); }
    std::optional<int> GetDraggedBar() const noexcept { return draggedBar_; }

    YArray<Band> bands;

private:
    void Scale(double available);
    void EnforceMinima();

    std::optional<int> draggedBar_;
    int dragOffset_ = 0; ///< from the start of that bar to the pointer
};
