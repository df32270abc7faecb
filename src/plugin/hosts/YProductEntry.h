#pragma once

#include "plugin/core/YProductTraits.h"

#include <memory>

class YAudioPlugin;

/// How a library's exports reach its product, which lies in the layers above this one.
struct YProductEntry
{
    const YProductTraits& traits;
    std::unique_ptr<YAudioPlugin> (*create)(const YProductTraits& traits);
};
