#pragma once

#include <cstdint>
#include <span>

class YModule;
struct YLibraryContext;
struct YProductTraits;

/// Keeps the module alive for one plug-in instance, of whichever interface. The first use creates and initialises
/// the module unless there is one, and the last destroys it. Any thread.
class YModuleUse
{
public:
    /// Throws if the module cannot be created.
    explicit YModuleUse(const YProductTraits& product);
    ~YModuleUse();

    YModuleUse(const YModuleUse&) = delete;
    YModuleUse& operator=(const YModuleUse&) = delete;
};

/// The body of the export YLibraryDLLInitialize: adopts the memory functions and the global lock of a host that is
/// built on this framework, and returns the module, creating it if need be. Null on failure.
YModule* InitializeForFrameworkHost(const YProductTraits& product, const YLibraryContext* context) noexcept;

/// The body of DllMain; `resources` is the library's embedded blob. Windows only.
int LibraryMain(void* library, unsigned long reason, std::span<const uint8_t> resources) noexcept;

/// Destroys the module without a lock, which at unloading may be held by a thread that the system has ended.
void YDestroyModuleInstance() noexcept;
