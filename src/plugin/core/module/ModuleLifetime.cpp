/*
 * Creates the module on demand and destroys it with its last use. The creation lock covers both
 * the pointer and the use count.
 */
#include "plugin/core/module/ModuleLifetime.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/module/YMemoryFunctions.h"
#include "core/threads/YGlobalLockGuard.h"
#include "core/threads/YLock.h"
#include "core/threads/YLockGuard.h"
#include "plugin/core/module/Module.h"

namespace
{
// Both are guarded by the creation lock.
std::unique_ptr<Module> ownModule;
int useCount = 0;

YLock& GetCreationLock()
{
    // Built at the first call, so it is ready even if a static object of another source needs it.
    static YLock lock;
    return lock;
}

/// The caller holds the creation lock.
YModule& EnsureModuleInstance(const YProductTraits& product)
{
    if (YModule::TryGet() == nullptr)
    {
        auto created = GuardEntry("YCreateModuleInstance", nullptr, [&] { return std::make_unique<Module>(product); });
        // If this throws, ownModule has not taken the module yet, and `created` destroys it.
        if (created)
            created->Initialize();
        ownModule = std::move(created);
    }
    return YModule::Get();
}
} // namespace

YModuleUse::YModuleUse(const YProductTraits& product)
{
    const YLockGuard guard(GetCreationLock());
    EnsureModuleInstance(product);
    // Counted last: if creation throws, the destructor does not run, and the count must not have
    // moved.
    ++useCount;
}

YModuleUse::~YModuleUse()
{
    const YLockGuard guard(GetCreationLock());
    if (--useCount == 0)
        YDestroyModuleInstance();
}

YModule* InitializeForFrameworkHost(const YProductTraits& product, const YLibraryContext* context) noexcept
{
    if (context == nullptr || context->memoryFunctions == nullptr)
        return nullptr;

    return GuardEntry("YLibraryDLLInitialize", nullptr, [&] {
        const YLockGuard guard(GetCreationLock());
        // Set before the module is made, so that it is built with the host's memory functions and
        // lock in place.
        GetMemoryFunctions() = *context->memoryFunctions;
        SetGlobalLock(context->globalLock);
        return &EnsureModuleInstance(product);
    });
}

void YDestroyModuleInstance() noexcept
{
    // Does nothing if the last use has already destroyed the module.
    ownModule.reset();
}
