#pragma once

/// What an editor has changed in a composite value, which it edits in place: the host parameters that show that part
/// are sent to the host, and no others.
struct YSpecialEdit
{
    enum class Part
    {
        Everything,         ///< any setting, as an ADSR's or an envelope's editor reports it
        Shape,              ///< a generator's shape, a depth or the smoothness
        Phase,              ///< the phase, dragged in a generator's viewer
        Transformations,    ///< phase, skew, full skew or halve
        HarmonicsGenerator, ///< the harmonics generator's settings, which make every harmonic anew
        StepLevel,          ///< the level of step `item`
        StepType,           ///< the type of step `item`
        ShapeHarmonicLevel, ///< item: the faster copy of the wave, from 0 for harmonic 2
        ShapeHarmonicPhase,
        HarmonicLevel, ///< item: the harmonic, from 0 for the fundamental
        HarmonicPhase,
    };

    Part part = Part::Everything;
    int item = 0;
};
