#pragma once

#include <memory>

class YAudioPlugin;
struct YProductTraits;

/// A new instance of a product, in the user's default state and ready for a host adapter. The module must exist.
/// Throws if any part of it cannot be built.
std::unique_ptr<YAudioPlugin> CreateProductPlugin(const YProductTraits& traits);
