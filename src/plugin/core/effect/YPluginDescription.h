#pragma once

#include "plugin/core/parameters/YParameterDescription.h"
#include "plugin/core/parameters/YSpecialParameterDescription.h"

#include <limits>
#include <span>
#include <vector>

class YMIDIProcessorBase;

/// What an effect declares about itself, in its constructor. The effect owns everything that this points to.
struct YPluginDescription
{
    std::span<YParameterDescription> parameters;
    std::span<YSpecialParameterDescription> specialParameters;

    /// Records that come and go while the effect lives. Modulation reaches them, but hosts do not see them and
    /// the effect stores them itself.
    bool hasParametersByReference = false;
    std::vector<YParameterDescription*> parametersByReference;
    std::vector<YSpecialParameterDescription*> specialParametersByReference;

    bool followsHostTempo = false;
    bool suppliesChannelValues = false; ///< it writes YRampSet::factors for the meters
    int inputBusCount = 1;
    int inputGroupLimit = 1;
    int maxBlockSize = std::numeric_limits<int>::max();
    YMIDIProcessorBase* midiProcessor = nullptr; ///< gets the MIDI input of all channels
};
