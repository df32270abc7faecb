#pragma once

#include "core/module/YModuleBase.h"
#include "core/text/YStringList.h"
#include "data/files/YConsoleStream.h"
#include "data/resources/YResourceTable.h"

/// Names the library's embedded resources, which must stay in memory. Call it before the module is initialised.
void RegisterResourceBlob(std::span<const uint8_t> blob) noexcept;

/// Whether the bytes lie inside the registered blob. They then stay where they are for as long as the library is
/// loaded, whatever becomes of the module, and may be read in place.
bool IsInResourceBlob(std::span<const uint8_t> bytes) noexcept;

/// The one module object of a library, with its resources and its data folders.
/// It lives from the first plug-in instance to the last; a test simply makes one on its stack.
class YModule : public YModuleBase
{
public:
    /// Where the help texts lie, and what the documentation generator reads besides the controls.
    struct Documentation
    {
        YString setName = "Doc"; ///< a folder in the global data folder
        bool enabled = false;    ///< whether new controls take part in the generated documentation
        YStringList sourceFiles;
    };

    /// Becomes the library's module.
    YModule();
    ~YModule() override;

    /// The library's module, or null.
    static YModule* TryGet() noexcept;

    /// Throws YException if there is none.
    static YModule& Get();

    /// Finds the library's path, takes its file name for the module's name if that is still empty, and loads the
    /// embedded resources or, without any, the ".yrf" file beside the library. Never throws.
    void Initialize() override;

    /// Loads the registered blob, if there is one, in place of the resources held. Never throws.
    void LoadGlobalResources() noexcept;

    const YResourceTable& GetResources() const noexcept { return resources_; }
    YConsoleStream& GetConsole() noexcept { return console_; }
    Documentation& GetDocumentation() noexcept { return documentation_; }

    // The data folders. Each is created when asked for; if that fails, its path is returned all the same.
    // They throw YException only if the system cannot name the user's application-data folder.

    /// The folder of that name in the maker's folder; for the empty name, the maker's folder itself.
    static YString GetDataPath(const YString& name);

    /// The folder that all the maker's products share.
    static YString GetGlobalDataPath();

    /// This product's own folder.
    YString GetDataFilePath() const { return GetDataPath(GetName()); }

    /// The 8-bit text of "<name>.txt" in the documentation set, or else the resource of that name that the library
    /// carries; the empty text if neither can be read.
    YString LoadDocumentation(const YString& name) const noexcept;

private:
    YResourceTable resources_;
    YConsoleStream console_;
    Documentation documentation_;
};
