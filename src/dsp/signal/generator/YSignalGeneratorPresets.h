#pragma once

#include "presets/YPresetManager.h"

class YSignalGenerator;

/// The stored shapes of a signal generator, which must outlive this. All generators share one store, and each keeps
/// its own current position, so an editor and the plug-in may both make one of these.
class YSignalGeneratorPresets : private YPresetTarget
{
public:
    explicit YSignalGeneratorPresets(YSignalGenerator& generator);

    YPresetManager& GetManager() noexcept { return manager_; }

private:
    void StorePreset(YXMLItem& preset) override;
    bool LoadPreset(YXMLItem& preset) override;

    YSignalGenerator& generator_;
    YPresetManager manager_;
};
