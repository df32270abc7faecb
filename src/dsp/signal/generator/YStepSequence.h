#pragma once

#include "dsp/signal/generator/Wave.h"

#include <array>
#include <cstdint>

class YXMLArchive;

/// The step sequencer of a signal generator: one period divided into equal steps, each with a level and a type.
struct YStepSequence
{
    static constexpr int kMaxSteps = 32;

    std::array<float, kMaxSteps> items;         ///< levels, -1..1; they start as +1 and -1 in turn
    std::array<std::int8_t, kMaxSteps> types{}; ///< indices of kStepTypeNames; 0 is flat
    std::int32_t count = 8;                     ///< steps in use, 1..kMaxSteps
    bool baseLowest = true;                     ///< shaped steps rise from -1, not from 0
    double depth = 0.0;                         ///< the sequence's share of the wave, 0..1

    YStepSequence() noexcept;

    /// Limits the count, makes unknown types flat and replaces what is not finite.
    void Sanitize() noexcept;

    /// Draws the steps with their levels scaled by the depth. The settings must be sane.
    void RenderSteps(YWave& wave) const noexcept;

    /// The steps beyond the count too, which play nothing but which hosts see.
    void Serialize(YXMLArchive archive);
};
