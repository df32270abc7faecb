#pragma once

#include "presets/YPresetManager.h"

#include <functional>
#include <memory>

class YSignalGenerator;

/// The stored shapes of a signal generator, which must outlive this. All generators share one store, and each keeps
/// its own current position, so an editor and the plug-in may both make one of these.
class YSignalGeneratorPresets : private YPresetTarget
{
public:
    explicit YSignalGeneratorPresets(YSignalGenerator& generator);

    YPresetManager& GetManager() noexcept { return manager_; }

    /// Throws YException for a preset that is not to be loaded. A preset is loaded only when it passes, and when it
    /// also loads into a generator of its own without an error, so a damaged one changes nothing.
    std::function<void(const YXMLItem& preset)> check;

private:
    void StorePreset(YXMLItem& preset) override;
    bool LoadPreset(YXMLItem& preset) override;

    YSignalGenerator& generator_;
    YPresetManager manager_;
};
