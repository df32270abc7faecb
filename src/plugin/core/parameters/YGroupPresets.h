#pragma once

#include "plugin/core/parameters/YRandomPresetSource.h"
#include "presets/YPresetManager.h"

class YPlugin;

/// The presets of one group of an effect's parameters. The effect must outlive this.
class YGroupPresets : public YRandomPresetSource, private YPresetTarget
{
public:
    /// `groupIndex` is that of the record that heads the group.
    YGroupPresets(YPlugin& plugin, int groupIndex, YString storeName);

    YPresetManager& GetManager() noexcept { return manager_; }

    void LoadRandomPreset() override { manager_.RandomizeFromPresets(); }

private:
    void StorePreset(YXMLItem& preset) override;
    bool LoadPreset(YXMLItem& preset) override;

    YPlugin& plugin_;
    int groupIndex_;
    YPresetManager manager_;
};
