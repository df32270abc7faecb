#pragma once

/// Where the host's transport stands at the start of a block. What the host does not tell is -1.
struct YBlockTime
{
    double tempo = -1.0;    ///< beats per minute
    double position = -1.0; ///< quarter notes from the start of the song
    double barStart = -1.0; ///< quarter notes
    int numerator = -1;
    int denominator = -1;
};
