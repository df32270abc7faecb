/*
 * Builds a resource blob in memory, a header of three 32-bit numbers, an XML index and the
 * presets, and loads the module's resources from it.
 */
#include "support/plugin/core/TestModule.h"

#include <array>

TestModule::TestModule(std::string_view presets)
{
    const std::string index = R"(<solution><resources><resource id="ypresets" offset="0" size=")" +
                              std::to_string(presets.size()) + R"("/></resources></solution>)";
    const std::array header{uint32_t{0}, static_cast<uint32_t>(index.size()), static_cast<uint32_t>(presets.size())};
    blob_.append(reinterpret_cast<const char*>(header.data()), sizeof(header)).append(index).append(presets);

    SetName("TestProduct");
    RegisterResourceBlob({reinterpret_cast<const uint8_t*>(blob_.data()), blob_.size()});
    LoadGlobalResources();
    // Loading must come before this, which registers an empty blob.
    RegisterResourceBlob({});
}
