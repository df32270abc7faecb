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
    if (check)
        check(preset);
    // A trial load throws for what the checks do not see, such as tables cut off, before the generator changes.
    std::make_unique<YSignalGenerator>()->LoadFromXml(preset);

    const YLockGuard guard(generator_.GetLock());
    generator_.LoadFromXml(preset);
    return true;
}
