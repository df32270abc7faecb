#include "plugin/hosts/YPluginInstance.h"

#include "core/object/YException.h"

namespace
{
std::unique_ptr<YAudioPlugin> CreatePlugin(const YProductEntry& product)
{
    std::unique_ptr<YAudioPlugin> plugin = product.create(product.traits);
    if (!plugin)
        ThrowError("Error creating plugin.");
    return plugin;
}
} // namespace

YPluginInstance::YPluginInstance(const YProductEntry& product)
    : moduleUse_(product.traits),
      plugin_(CreatePlugin(product)),
      input_(*plugin_),
      sendings_(plugin_->GetNumberOfVisibleParameters())
{
}

YPluginInstance::~YPluginInstance()
{
    // A host that is closing a plug-in expects to hear no more from it.
    plugin_->SetHostInterface(nullptr);
}
