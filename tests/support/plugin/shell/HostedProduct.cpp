/*
 * Opens a product through the VST 2.4 entry point or the VST 3 factory. Both are given the same
 * entry, whose CreatePlugin() makes the plug-in and notes it as the newest; being static, it finds
 * its HostedProduct through live_.
 */
#include "support/plugin/shell/HostedProduct.h"

#include "host/hosting/Vst2Plugin.h"
#include "host/hosting/Vst3Plugin.h"
#include "plugin/hosts/vst2/YAudioPluginVSTAdapter.h"
#include "plugin/shell/CreateProductPlugin.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"

#include <stdexcept>

HostedProduct::HostedProduct(const YProductTraits& traits) : entry_{traits, CreatePlugin}
{
    // When this throws, the destructor does not run, so live_ still points to the first product.
    if (live_ != nullptr)
        throw std::logic_error("one hosted product at a time");
    live_ = this;
}

HostedProduct::~HostedProduct()
{
    live_ = nullptr;
}

std::unique_ptr<host::HostedPlugin> HostedProduct::Create(host::Format format)
{
    if (format == host::Format::Vst2)
        return std::make_unique<host::Vst2Plugin>(Vst2Entry);
    return std::make_unique<host::Vst3Plugin>(factory_);
}

std::string HostedProduct::NameOf(const testing::TestParamInfo<host::Format>& format)
{
    return format.param == host::Format::Vst2 ? "Vst2" : "Vst3";
}

std::unique_ptr<YAudioPlugin> HostedProduct::CreatePlugin(const YProductTraits& traits)
{
    std::unique_ptr<YAudioPlugin> created = CreateProductPlugin(traits);
    // Only a plain pointer is kept, since ownership goes to the caller; it is null if the plug-in
    // is of another type.
    live_->newest_ = dynamic_cast<YQuillfernAudioEffectPlugin*>(created.get());
    return created;
}

Vst2::AEffect* HostedProduct::Vst2Entry(Vst2::HostCallback host)
{
    return Vst2::CreateVSTPluginInstance(live_->entry_, host);
}
