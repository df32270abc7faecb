#pragma once

#include "core/module/YLibraryReference.h"
#include "host/hosting/HostedPlugin.h"

#include <memory>

namespace host
{
enum class Format
{
    Vst2,
    Vst3,
};

/// The interface that a library's name suggests: VST 3 for a *.vst3 file or bundle folder, else VST 2.4.
Format GetDefaultFormat(const YString& path);

/// A loaded plug-in library. It must outlive the plug-ins that it creates.
class PluginLibrary
{
public:
    /// `path` names the library, or the folder of a VST 3 bundle.
    explicit PluginLibrary(const YString& path);
    ~PluginLibrary();

    std::unique_ptr<HostedPlugin> Create(Format format);

    /// Throws if the library has no such export.
    template <typename Function>
    Function GetExport(const char* name) const
    {
        return reinterpret_cast<Function>(GetAddress(name));
    }

private:
    void* GetAddress(const char* name) const;

    /// Calls InitDll or ExitDll, which a library need not have.
    bool CallOptional(const char* name) const;

    YLibraryReference library_;
};
} // namespace host
