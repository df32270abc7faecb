/*
 * Describes the gain plug-in as a product and creates it; the adapter tests use the description
 * with a creator of their own.
 */
#pragma once

#include "plugin/core/YProductTraits.h"
#include "support/plugin/core/GainPlugin.h"

// The product in Gain.dll.

inline constexpr YProductTraits kGainTraits{
    .name = "Test Gain",
    .effectInterface = PluginInterface<GainEffect>,
    .vst2Code = FourCharacterCode("Gain"),
    .classIdCode = FourCharacterCode("Gn+3"),
    .multiparameterCount = 1,
};

inline std::unique_ptr<YAudioPlugin> CreateProductPlugin(const YProductTraits& /*traits*/)
{
    return std::make_unique<GainPlugin>();
}
