#pragma once

#include "presets/YPresetManager.h"

class YSpectralAnalyzerAdvanced;

// Each moves presets between its store and an analyzer, which must outlive it. A loaded preset takes effect at once.

/// All of the analyzer's settings. Loading starts the averages and maxima again.
class YAnalyzerPresets : private YPresetTarget
{
public:
    explicit YAnalyzerPresets(YSpectralAnalyzerAdvanced& analyzer);

    YPresetManager& GetManager() noexcept { return manager_; }

private:
    void StorePreset(YXMLItem& preset) override;
    bool LoadPreset(YXMLItem& preset) override;

    YSpectralAnalyzerAdvanced& analyzer_;
    YPresetManager manager_;
};

/// The prefilter's curve, without its depth.
class YPrefilteringPresets : private YPresetTarget
{
public:
    explicit YPrefilteringPresets(YSpectralAnalyzerAdvanced& analyzer);

    YPresetManager& GetManager() noexcept { return manager_; }

private:
    void StorePreset(YXMLItem& preset) override;
    bool LoadPreset(YXMLItem& preset) override;

    YSpectralAnalyzerAdvanced& analyzer_;
    YPresetManager manager_;
};
