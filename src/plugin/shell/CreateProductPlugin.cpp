/*
 * Builds a plug-in for the given traits and initializes it before handing over ownership.
 */
#include "plugin/shell/CreateProductPlugin.h"

#include "plugin/shell/YQuillfernAudioEffectPlugin.h"

std::unique_ptr<YAudioPlugin> CreateProductPlugin(const YProductTraits& traits)
{
    auto plugin = std::make_unique<YQuillfernAudioEffectPlugin>(traits);
    plugin->Initialize();
    return plugin;
}
