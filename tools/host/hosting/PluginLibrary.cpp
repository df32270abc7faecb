#include "host/hosting/PluginLibrary.h"

#include "host/hosting/Vst2Plugin.h"
#include "host/hosting/Vst3Plugin.h"

#include "data/files/FileNames.h"
#include "data/files/YFile.h"

#include <stdexcept>

namespace host
{
namespace
{
/// With "/" between its parts and none at its end, as a bundle's folder may be given.
YString WithoutFinalSeparator(YString path)
{
    path.ReplaceChar(u'\\', "/");
    while (path.EndsWith("/"))
        path = path.Left(path.GetLength() - 1);
    return path;
}

/// A VST 3 bundle, as it is installed, is a folder that holds the library for each system under its own name.
YString FindLibrary(const YString& path)
{
    const YString folder = WithoutFinalSeparator(path);
    if (folder.IsEmpty() || !YFile::DirectoryExists(folder))
        return path;
    return folder + "/Contents/x86_64-win/" + GetFileName(folder);
}
} // namespace

Format GetDefaultFormat(const YString& path)
{
    return WithoutFinalSeparator(path).EndsWithNoCase(".vst3") ? Format::Vst3 : Format::Vst2;
}

PluginLibrary::PluginLibrary(const YString& path)
{
    if (!library_.Load(FindLibrary(path)) || !CallOptional("InitDll"))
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
