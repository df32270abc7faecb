#pragma once

#include "core/object/YObject.h"
#include "core/text/YString.h"

#include <vector>

class YLibraryReference;
class YSynchronizer;
class YVariant;
struct YMemoryFunctions;

/// What a framework host hands to the export YLibraryDLLInitialize of a library that it has loaded.
struct YLibraryContext
{
    const YMemoryFunctions* memoryFunctions = nullptr;
    YSynchronizer* globalLock = nullptr;
    YString name;
};

/// The part of a library's module object that needs no files: who it is, the services that it offers to other
/// libraries, and what must be undone when it goes. YModule adds resources and data folders.
class YModuleBase : public YObject
{
public:
    /// `arguments` is a block of four cells.
    using Service = int64_t (*)(YModuleBase& module, YVariant* arguments);
    using TeardownHook = void (*)();

    static constexpr int64_t kNoSuchService = -1;

    /// Starts COM on the calling thread.
    YModuleBase();

    /// Runs the teardown hooks, releases the translation table and ends COM.
    ~YModuleBase() override;

    YModuleBase(const YModuleBase&) = delete;
    YModuleBase& operator=(const YModuleBase&) = delete;

    /// Shares this library's memory functions and global lock with a library that it has just loaded, and stores
    /// that one's module in `library`. Leaves a library of another kind alone. Never throws.
    virtual void DLLLoaded(YLibraryReference& library);

    /// Called once, after construction.
    virtual void Initialize() = 0;

    /// The absolute path of the library's file, once initialised.
    const YString& GetLibraryPath() const noexcept { return libraryPath_; }
    void SetLibraryPath(YString path) noexcept { libraryPath_ = std::move(path); }

    /// Maker and product; it names the module's data folder.
    const YString& GetName() const noexcept { return name_; }
    void SetName(YString name) noexcept { name_ = std::move(name); }

    void RegisterService(YString name, Service service);

    /// Runs the first service of that name, whatever the case of its letters, or returns kNoSuchService.
    int64_t CallService(const char* name, YVariant* arguments);

    /// Lets an upper layer release what it keeps for the whole library, such as the fonts, when the module goes.
    /// Hooks run in the reverse order of their addition, each once however often it was added.
    void AddTeardownHook(TeardownHook hook);

protected:
    /// For a subclass whose members the hooks may still need.
    void RunTeardownHooks() noexcept;

private:
    struct NamedService
    {
        YString name;
        Service run;
    };

    YString libraryPath_;
    YString name_;
    std::vector<NamedService> services_;
    std::vector<TeardownHook> teardownHooks_;
    uint32_t comThreadId_; ///< the thread on which this module started COM, or 0
};
