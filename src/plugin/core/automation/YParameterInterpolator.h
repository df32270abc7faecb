#pragma once

#include "plugin/core/automation/YAutomationAdapterList.h"

#include <vector>

/// Turns the jump that automation makes at the start of a block into a straight line across it, for the parameters
/// that ask for that. The processing lock guards it.
class YParameterInterpolator
{
public:
    /// Follows the interpolated parameters of a list that has just been numbered.
    void Rebuild(const YAutomationAdapterList& adapters);

    /// Forgets all parameters without touching them.
    void Clear() noexcept { ramps_.clear(); }

    /// Has the next block take the values as they are, like the first.
    void Restart() noexcept { firstBlock_ = true; }

    /// Sets each parameter that has changed back to where the last block left it. Returns whether there is any.
    bool Prepare(int frames);

    /// Moves the ramps on by a sub-block.
    void Advance(int frames);

    /// Lands the ramps on their targets.
    void Finish();

    /// Notes where the parameters stand after a block, ramped or not. What the plug-in itself moved during the block
    /// is thus no change for the next.
    void EndBlock();

private:
    struct Ramp
    {
        YParameterAddress parameter;
        double previous = 0.0; ///< at the end of the last block
        double target = 0.0;
        double current = 0.0;
        double step = 0.0; ///< per sample
        bool active = false;
    };

    std::vector<Ramp> ramps_;
    bool firstBlock_ = true;
};
