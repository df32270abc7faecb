#pragma once

#include "dsp/signal/generator/Wave.h"

#include <array>
#include <span>

// The fixed curves that all signal generators share. Stored settings refer to them by their order, and editor
// descriptions by their names (the first also by its older spelling "Exponencial"), so neither may change.

inline constexpr std::array kShapeNames{
    "Exponential",    "Triangle",     "Sine power 8",     "Sine power 4", "Sine square", "Sine", "Harmonics",
    "More harmonics", "Disharmonics", "Sine square root", "Sine 4-root",  "Rectangle",   "Saw",  "Full saw",
    "Noise",          "Mess"};

inline constexpr std::array kStepTypeNames{
    "Default",         "Linear up",        "Linear down",       "Sqr up",          "Sqr down",        "4th up",
    "4th down",        "SqrRoot up",       "SqrRoot down",      "1/4th up",        "1/4th down",      "Sine up",
    "Sine down",       "Step left smooth", "Step right smooth", "Step left",       "Step right",      "Saw",
    "Saw down",        "Sine saw",         "Sine saw down",     "Wobble 1",        "Wobble 2",        "Wobble 3",
    "Wobble 4",        "Wobble 1",         "Wobble 2",          "Wobble 3",        "Wobble 4",        "Wobble 1 mirror",
    "Wobble 2 mirror", "Wobble 3 mirror",  "Wobble 4 mirror",   "Wobble 1 mirror", "Wobble 2 mirror", "Wobble 3 mirror",
    "Wobble 4 mirror"};

inline constexpr int kShapeCount = static_cast<int>(kShapeNames.size());
inline constexpr int kStepTypeCount = static_cast<int>(kStepTypeNames.size());
inline constexpr int kStepTableLength = 1024;

/// A shape position runs from 0 to kLastShape; between whole numbers it blends two basic shapes.
inline constexpr double kLastShape = kShapeCount - 1;
inline constexpr double kShapeSine = 5.0;

/// The two neighbouring basic shapes that a shape position mixes.
struct YShapeBlend
{
    int first;       ///< the second is first + 1
    double fraction; ///< the share of the second

    /// A position outside the range gives the nearest end.
    static YShapeBlend FromPosition(double position) noexcept;
};

/// Computes the tables unless they exist. The functions below would do so too; this chooses the moment.
void BuildShapeTables() noexcept;

/// One period of a basic shape, 0 to kShapeCount - 1.
[[nodiscard]] YWaveView GetShapeTable(int shape) noexcept;

/// The course of one step, with values in 0..1, for a type from 0 to kStepTypeCount - 1.
[[nodiscard]] std::span<const float, kStepTableLength> GetStepTypeTable(int type) noexcept;
