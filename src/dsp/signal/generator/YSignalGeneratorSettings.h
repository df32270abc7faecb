#pragma once

#include "dsp/signal/generator/ShapeTables.h"
#include "dsp/signal/generator/YHarmonics.h"
#include "dsp/signal/generator/YHarmonicsGenerator.h"
#include "dsp/signal/generator/YShapeOperations.h"
#include "dsp/signal/generator/YSignalGeneratorSample.h"
#include "dsp/signal/generator/YStepSequence.h"

enum class YSignalGeneratorMode : std::int32_t
{
    Normal,   ///< a mix of shapes, reshaped by the operations
    Harmonics ///< a sum of sines
};

template <>
inline constexpr auto kEnumNames<YSignalGeneratorMode> = EnumNames("Normal", "Harmonics");

/// Everything that describes the wave of a YSignalGenerator.
struct YSignalGeneratorSettings
{
    YSignalGeneratorMode mode = YSignalGeneratorMode::Normal;

    // Normal mode. The drawn wave, the steps and the custom sample are mixed over the basic shape in this order,
    // each by its depth (0..1).

    double shape = kShapeSine; ///< the shape position, 0..kLastShape
    YEnvelope envelope;        ///< the drawn wave; x is 0..1 and y is -1..1
    double envelopeDepth = 0.0;
    YStepSequence steps;
    bool hasCustomSample = false;
    YWave customSample{};
    double customSampleDepth = 0.0; ///< becomes 0 while there is no custom sample
    YShapeOperations operations;
    double smoothness = 0.0; ///< 0..1

    // Harmonics mode

    YHarmonics harmonics;
    YHarmonicsGenerator harmonicsGenerator;
    YSignalGeneratorSample sample;

    YSignalGeneratorSettings();

    /// Takes the whole first channel as one period, normalised, for the custom sample. Throws YException if it is
    /// empty.
    void SetCustomSample(const YAudioData& source);

protected:
    void Reset() noexcept;

    /// Brings what could index outside a table into its range, and replaces what is not finite.
    void Sanitize() noexcept;

    /// Only the settings of the present mode are stored or loaded.
    void Serialize(YXMLArchive archive);

private:
    void SerializeNormalMode(YXMLArchive archive);
    void SerializeCustomSample(YXMLArchive archive);
    void SerializeHarmonicsMode(YXMLArchive archive);
};
