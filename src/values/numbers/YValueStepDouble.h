#pragma once

#include "values/numbers/YValueNumber.h"

/// A real number that clamping snaps to a grid, 0.01 at first.
class YValueStepDouble : public YValueNumber<double>
{
public:
    explicit YValueStepDouble(YValueBinding<double> binding = 0.0, double minimum = 0.0, double maximum = 100.0);

    [[nodiscard]] double GetGrid() const noexcept { return grid_; }

    /// Ignores a grid that nothing could snap to, such as 0.
    void SetGrid(double grid) noexcept;

    /// Also reads the grid from "step".
    void LoadDefinition(const YXMLItem& item) override;
    void Clamp() override;

private:
    double grid_ = 0.01;
};
