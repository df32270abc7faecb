#pragma once

#include "core/text/YString.h"

class YModuleBase;
class YVariant;

/// Keeps another library loaded. It starts out empty.
class YLibraryReference
{
public:
    YLibraryReference() = default;
    ~YLibraryReference() { Free(); }

    YLibraryReference(const YLibraryReference&) = delete;
    YLibraryReference& operator=(const YLibraryReference&) = delete;

    /// Frees the library held before. Returns false if the system cannot load this one.
    bool Load(const YString& fileName);
    void Free() noexcept;

    const YString& GetFileName() const noexcept { return fileName_; }
    bool IsLoaded() const noexcept { return handle_ != nullptr; }

    /// Throws YException unless a library is loaded.
    void CheckLoaded() const;

    /// Null if there is no such export. Throws YException unless a library is loaded.
    void* FindExport(const char* name) const;

    /// The module object of a library that is built on this framework, once YModuleBase::DLLLoaded() has met it.
    YModuleBase* GetModule() const noexcept { return module_; }
    void SetModule(YModuleBase* module) noexcept { module_ = module; }

private:
    YString fileName_;
    void* handle_ = nullptr;
    YModuleBase* module_ = nullptr;
};

/// Runs a named service of another library's module; see YModuleBase::CallService().
/// Throws YException if the library is not loaded or has not handed out its module.
int64_t CallLibraryService(const YLibraryReference& library, const char* name, YVariant* arguments);
