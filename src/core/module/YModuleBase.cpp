#include "core/module/YModuleBase.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/module/LibraryState.h"
#include "core/module/SystemLibrary.h"
#include "core/module/YLibraryReference.h"
#include "core/module/YMemoryFunctions.h"
#include "core/text/YTranslationTable.h"
#include "core/threads/SystemThread.h"
#include "core/threads/YGlobalLockGuard.h"

#include <algorithm>

YModuleBase::YModuleBase() : comThreadId_(system_library::StartCom() ? CurrentThreadId() : 0)
{
}

YModuleBase::~YModuleBase()
{
    RunTeardownHooks();
    ReleaseTranslationTable();

    // On another thread this would end the host's own use of COM, and under the loader lock it can deadlock.
    if (comThreadId_ == CurrentThreadId() && !IsLibraryUnloading())
        system_library::StopCom();
}

void YModuleBase::DLLLoaded(YLibraryReference& library)
{
    GuardEntry("YModule::DLLLoaded", [&library] {
        using Entry = YModuleBase* (*)(YLibraryContext*);
        if (const auto initialize = reinterpret_cast<Entry>(library.FindExport("YLibraryDLLInitialize")))
        {
            YLibraryContext context{&GetMemoryFunctions(), &GetGlobalLock(), library.GetFileName()};
            library.SetModule(initialize(&context));
        }
    });
}

void YModuleBase::RegisterService(YString name, Service service)
{
    services_.push_back({std::move(name), service});
}

int64_t YModuleBase::CallService(const char* name, YVariant* arguments)
{
    const YString wanted = name;

    // Hosts ask every module this; a library that is itself the plug-in has nothing to register.
    if (wanted.EqualsNoCase("YRegisterAllPlugins"))
        return 0;

    for (const NamedService& service : services_)
    {
        if (service.name.EqualsNoCase(wanted))
            return service.run(*this, arguments);
    }
    return kNoSuchService;
}

void YModuleBase::AddTeardownHook(TeardownHook hook)
{
    if (std::ranges::find(teardownHooks_, hook) == teardownHooks_.end())
        teardownHooks_.push_back(hook);
}

void YModuleBase::RunTeardownHooks() noexcept
{
    while (!teardownHooks_.empty())
    {
        const TeardownHook hook = teardownHooks_.back();
        teardownHooks_.pop_back();
        GuardEntry("YModule::~YModule", hook);
    }
}
