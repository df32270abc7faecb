#pragma once

#include "host/program/Options.h"

namespace host
{
struct Sound
{
    Channels channels; ///< at least one, all of the same length
    double sampleRate;

    int GetLength() const { return static_cast<int>(channels.front().size()); }
};

/// The input file or the test signal, at the wanted length. One channel becomes two.
Sound MakeInput(const Options& options);

/// With 32-bit float samples.
void WriteWav(const Sound& sound, const YString& path);
} // namespace host
