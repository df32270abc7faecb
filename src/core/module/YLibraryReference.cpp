#include "core/module/YLibraryReference.h"

#include "core/module/SystemLibrary.h"
#include "core/module/YModuleBase.h"
#include "core/object/YException.h"

bool YLibraryReference::Load(const YString& fileName)
{
    Free();
    fileName_ = fileName;
    handle_ = system_library::Load(fileName);
    return IsLoaded();
}

void YLibraryReference::Free() noexcept
{
    module_ = nullptr;
    if (void* const handle = std::exchange(handle_, nullptr))
        system_library::Free(handle);
}

void YLibraryReference::CheckLoaded() const
{
    if (!IsLoaded())
        ThrowError("Dynamic link library has not been loaded.");
}

void* YLibraryReference::FindExport(const char* name) const
{
    CheckLoaded();
    return system_library::FindExport(handle_, name);
}

int64_t CallLibraryService(const YLibraryReference& library, const char* name, YVariant* arguments)
{
    library.CheckLoaded();
    if (library.GetModule() == nullptr)
        ThrowError("The library does not support Quillfern service access.");
    return library.GetModule()->CallService(name, arguments);
}
