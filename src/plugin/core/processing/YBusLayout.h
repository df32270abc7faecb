#pragma once

#include "core/text/YString.h"

#include <vector>

/// The channels that a plug-in offers to its host. It is settled before the first InitProcessing().
struct YBusLayout
{
    int GetInputGroupCount() const noexcept { return static_cast<int>(inputNames.size()) / channelsPerGroup; }
    int GetOutputGroupCount() const noexcept { return static_cast<int>(outputNames.size()) / channelsPerGroup; }

    std::vector<YString> inputNames; ///< the main bus, then the side chains
    std::vector<YString> outputNames;
    int channelsPerGroup = 2; ///< 8 with surround buses
};
