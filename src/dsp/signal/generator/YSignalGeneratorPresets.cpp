#include "dsp/signal/generator/YSignalGeneratorPresets.h"

#include "core/threads/YLockGuard.h"
#include "dsp/signal/generator/YSignalGenerator.h"

YSignalGeneratorPresets::YSignalGeneratorPresets(YSignalGenerator& generator)
    : generator_(generator), manager_("YSignalGenerator", *this)
{
    manager_.BindCurrentPresetIndex(generator.currentPresetIndex);
}

void YSignalGeneratorPresets::StorePreset(YXMLItem& preset)
{
    const YLockGuard guard(generator_.GetLock());
    generator_.SaveToXml(preset);
}

bool YSignalGeneratorPresets::LoadPreset(YXMLItem& preset)
{
    const YLockGuard guard(generator_.GetLock());
    generator_.LoadFromXml(preset);
    return true;
}
