#include "plugin/modulation/OscillatorShape.h"

#include "core/random/YRandomGenerator.h"
#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLItem.h"
#include "dsp/signal/generator/YSignalGenerator.h"

void LoadOscillatorShape(YSignalGenerator& generator, const YXMLItem& state, const YString& name)
{
    if (const YXMLItem* const settings = state.FindSubItem(name))
        return generator.LoadFromXml(*settings);

    const YLockGuard guard(generator.GetLock());
    generator.envelopeDepth = 0.0;
    state.ReadAttribute(name, generator.shape);
    generator.RecalculateTable();
}

double DrawBasicShapePosition() noexcept
{
    constexpr double kLastPosition = 8.0;
    return YRandomGenerator::NextFraction() * kLastPosition;
}

void ResetToBasicShape(YSignalGenerator& generator, double position)
{
    const YLockGuard guard(generator.GetLock());
    generator.shape = position;
    generator.ResetToDefaults();
}
