/*
 * Holds the wave settings of both modes, brings them into range and moves them to and from XML.
 * Serialize() handles the mode first, because it decides which of the two groups must be present
 * and which may be missing. Loaded values are taken as they come, so Sanitize() has to run before
 * they are used to index tables. A custom sample counts only while hasCustomSample is set,
 * whatever its table holds.
 */
#include "dsp/signal/generator/YSignalGeneratorSettings.h"

#include "core/object/YException.h"
#include "core/random/YRandomGenerator.h"
#include "data/xml/YXMLArchive.h"
#include "dsp/primitives/FloatArrays.h"
#include "dsp/signal/generator/Finite.h"
#include "dsp/signal/generator/FloatTableStorage.h"

#include <algorithm>

namespace
{
constexpr const char* kShapeKey = "value"; ///< the normal mode's, which it always stores
constexpr const char* kHarmonicsElement = "Harmonics";
} // namespace

YSignalGeneratorSettings::YSignalGeneratorSettings()
{
    // The lower limit comes before the points, since one of them lies at -1. The drawn wave starts
    // as a triangle: 0, up to 1 at 0.25, down to -1 at 0.75, and back to 0.
    envelope.minY = -1.0;
    envelope.SetLine(0.0, 0.0);
    for (YEnvelope::Point& end : envelope.points)
        end.SetFlags(YEnvelope::Point::Undeletable);
    envelope.InsertPoint(1, {.x = 0.25, .y = 1.0});
    envelope.InsertPoint(2, {.x = 0.75, .y = -1.0});
}

void YSignalGeneratorSettings::SetCustomSample(const YAudioData& source)
{
    if (source.GetLength() < 1)
        ThrowError("Specified sample is empty");

    const std::span<const float> channel = source.GetChannel(0);
    // Picks samples without interpolation: a source half as long as the table gives each sample
    // twice, one twice as long gives every second sample.
    for (std::size_t index = 0; index < customSample.size(); ++index)
        customSample[index] = channel[index * channel.size() / customSample.size()];
    // Must precede the peak search, as one infinite sample would make the scale 0 and silence the
    // rest.
    ZeroWhatIsNotFinite(customSample);

    constexpr double kSilence = 1e-8;
    const double peak = MaxAbs(customSample.data(), kWaveLength);
    // A peak of 0.5 doubles the samples. Silence stays as it is, which also avoids a division by
    // zero.
    if (peak > kSilence)
        ScaleCopy(customSample.data(), customSample.data(), kWaveLength, static_cast<float>(1.0 / peak));
    hasCustomSample = true;
}

void YSignalGeneratorSettings::Reset() noexcept
{
    mode = YSignalGeneratorMode::Normal;
    envelopeDepth = steps.depth = customSampleDepth = smoothness = 0.0;
    steps.baseLowest = true;
    hasCustomSample = false;
    operations.Reset();
    harmonics = {};
    harmonicsGenerator = {};
    // Follows the assignment above, which would otherwise overwrite the new seed.
    harmonicsGenerator.seed = YRandomGenerator::NextSeed();
}

void YSignalGeneratorSettings::Sanitize() noexcept
{
    // Replacement comes before the limits because std::clamp lets NaN through. The depths index no
    // table and are only made finite.
    ReplaceIfNotFinite(shape, kShapeSine);
    for (double* setting : {&envelopeDepth, &customSampleDepth, &smoothness})
        ReplaceIfNotFinite(*setting);
    shape = std::clamp(shape, 0.0, kLastShape);
    smoothness = std::clamp(smoothness, 0.0, 1.0);
    if (!hasCustomSample)
        customSampleDepth = 0.0;

    steps.Sanitize();
    operations.Sanitize();
    harmonics.Sanitize();
    harmonicsGenerator.Sanitize();
}

void YSignalGeneratorSettings::Serialize(YXMLArchive archive)
{
    if (archive.IsStoring())
        archive.GetItem().SetAttribute("Mode", GetEnumName(mode));
    else
        mode = ParseEnumName<YSignalGeneratorMode>(archive.GetItem().GetAttribute("Mode"));

    // Both modes, as hosts see the settings of the one that does not play too. Older states kept only the one that
    // played, and the other then keeps what it had.
    const bool normal = mode == YSignalGeneratorMode::Normal;
    // When loading in harmonics mode, a missing shape attribute marks a state without normal
    // settings; reading it anyway would disturb the present ones.
    if (archive.IsStoring() || normal || archive.GetItem().HasAttribute(kShapeKey))
        SerializeNormalMode(archive);
    if (!normal)
        SerializeHarmonicsMode(archive.SubItem(kHarmonicsElement));
    else if (const auto harmonics = archive.OptionalSubItem(kHarmonicsElement))
        SerializeHarmonicsMode(*harmonics);
}

void YSignalGeneratorSettings::SerializeNormalMode(YXMLArchive archive)
{
    // A state without this attribute must not leave the previous depth in force.
    if (archive.IsLoading())
        envelopeDepth = 0.0;
    archive.Attribute(kShapeKey, shape);
    archive.Attribute("Smoothness", smoothness);
    archive.Attribute("EnvelopeDepth", envelopeDepth);

    if (const auto child = archive.OptionalSubItem("Envelope"))
        envelope.Serialize(*child);
    if (const auto child = archive.OptionalSubItem("Step"))
        steps.Serialize(*child);
    SerializeCustomSample(archive);
    operations.Serialize(archive.SubItem("Operations"));
}

void YSignalGeneratorSettings::SerializeCustomSample(YXMLArchive archive)
{
    const YString name = "CustomSample";
    // In loading, the element's presence sets the flag; in storing, the flag decides about the
    // element. An item that is stored into again therefore loses an outdated sample, which would
    // otherwise come back on loading.
    if (archive.IsLoading())
        hasCustomSample = archive.GetItem().HasSubItem(name);

    if (hasCustomSample)
    {
        const YXMLArchive child = archive.SubItem(name);
        child.Attribute("Depth", customSampleDepth);
        SerializeFloatTable(child, customSample);
    }
    else if (archive.IsStoring())
        archive.GetItem().RemoveNamedSubItems(name);
}

void YSignalGeneratorSettings::SerializeHarmonicsMode(YXMLArchive archive)
{
    harmonics.Serialize(archive);
    harmonicsGenerator.Serialize(archive);
    // Loading replaces the path alone; the audio and its analysis stay until SetAudio() is called.
    archive.Attribute("SampleFilePath", sample.filePath);
}
