#include "host/hosting/PluginLibrary.h"

#include "host/hosting/Vst2Plugin.h"
#include "host/hosting/Vst3Plugin.h"

#include <stdexcept>

namespace host
{
PluginLibrary::PluginLibrary(const YString& path)
{
    if (!library_.Load(path) || !CallOptional("InitDll"))
        throw std::runtime_error("Cannot load \"" + path.ToUtf8() + "\".");
}

PluginLibrary::~PluginLibrary()
{
    CallOptional("ExitDll");
}

std::unique_ptr<HostedPlugin> PluginLibrary::Create(Format format)
{
    if (format == Format::Vst2)
        return std::make_unique<Vst2Plugin>(GetExport<Vst2::EntryPoint>("VSTPluginMain"));

    const Vst3::YReference<Vst3::IPluginFactory> factory(GetExport<Vst3::IPluginFactory* (*)()>("GetPluginFactory")());
    if (!factory)
        throw std::runtime_error("The library gave no VST 3 factory.");
    return std::make_unique<Vst3Plugin>(*factory);
}

void* PluginLibrary::GetAddress(const char* name) const
{
    void* const address = library_.FindExport(name);
    if (address == nullptr)
        throw std::runtime_error("\"" + library_.GetFileName().ToUtf8() + "\" does not export " + name + ".");
    return address;
}

bool PluginLibrary::CallOptional(const char* name) const
{
    const auto function = reinterpret_cast<bool (*)()>(library_.FindExport(name));
    return function == nullptr || function();
}
} // namespace host
