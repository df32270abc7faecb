/*
 * Handles the library's loading, the end of a thread and unloading, with exceptions caught before
 * they reach Windows. Loading must register the handle and resources before any module is created.
 */
#include "core/cpu/CpuId.h"
#include "core/diagnostics/EntryGuard.h"
#include "core/module/LibraryState.h"
#include "data/module/YModule.h"
#include "dsp/primitives/PrimCpuLevel.h"
#include "plugin/core/module/ModuleLifetime.h"
#include "plugin/core/module/win32/RuntimeThreadLocals.h"

#include <windows.h>

int LibraryMain(void* library, unsigned long reason, std::span<const uint8_t> resources) noexcept
{
    const bool succeeded = GuardEntry("DllMain", [&] {
        if (reason == DLL_PROCESS_ATTACH)
        {
            GetProcessorFlags(); // probed here, so that the audio thread never has to
            PrimSelectCpuLevel();
            SetLibraryHandle(library);
            RegisterResourceBlob(resources);
        }
        else if (reason == DLL_THREAD_DETACH)
        {
            ReleaseRuntimeThreadLocals();
        }
        else if (reason == DLL_PROCESS_DETACH)
        {
            // Set first, so that whatever the module's destruction runs can already tell that the
            // library is unloading.
            SetLibraryUnloading(true);
            YDestroyModuleInstance();
        }
    });

    if (!succeeded)
        MessageBoxW(nullptr, L"Fatal exception occurred. Please contact the developer.", nullptr, MB_ICONEXCLAMATION);
    // When loading, a 0 makes Windows give up the load; for the other reasons it ignores the
    // value.
    return succeeded;
}
