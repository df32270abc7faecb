#pragma once

#include "gui/graphs/ranges/YGraphWithRanges.h"

/// What the point-editing core needs of the graph that shows the points. Pixels are in the coordinates of the
/// control that shows the graph.
class YPointEditView
{
public:
    [[nodiscard]] virtual const YGraphAxisMapping& GetMappingX() const = 0;
    [[nodiscard]] virtual const YGraphAxisMapping& GetMappingY() const = 0;

    /// The grid line nearest to a fraction 0..1 of the range, the upper one on a tie; the fraction itself when the
    /// view has no grid on that axis.
    [[nodiscard]] virtual double SnapToGridX(double fraction) = 0;
    [[nodiscard]] virtual double SnapToGridY(double fraction) = 0;

    /// Asks for the points to be painted again.
    virtual void Repaint() = 0;

protected:
    YPointEditView() = default;
    ~YPointEditView() = default;
    YPointEditView(const YPointEditView&) = default;
    YPointEditView& operator=(const YPointEditView&) = default;
};
