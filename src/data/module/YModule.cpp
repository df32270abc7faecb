#include "data/module/YModule.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/module/LibraryState.h"
#include "core/module/SystemLibrary.h"
#include "core/object/YException.h"
#include "data/files/YFile.h"

#include <atomic>

namespace
{
std::span<const uint8_t> resourceBlob;
std::atomic<YModule*> currentModule = nullptr;

YString MakeDataFolder(const char* operation, const YString& name)
{
    const YString makerFolder = YFile::GetSystemPath(YFile::SystemPath::UserData);
    const YString folder = YFile::MakeAbsolutePath(YFile::CombinePath(makerFolder, name));
    GuardEntry(operation, [&folder] { YFile::CreatePath(folder); });
    return folder;
}
} // namespace

void RegisterResourceBlob(std::span<const uint8_t> blob) noexcept
{
    resourceBlob = blob;
}

bool IsInResourceBlob(std::span<const uint8_t> bytes) noexcept
{
    const auto start = reinterpret_cast<std::uintptr_t>(resourceBlob.data());
    const auto at = reinterpret_cast<std::uintptr_t>(bytes.data());
    return !resourceBlob.empty() && at >= start && bytes.size() <= resourceBlob.size() &&
           at - start <= resourceBlob.size() - bytes.size();
}

YModule::YModule()
{
    currentModule = this;
}

YModule::~YModule()
{
    RunTeardownHooks();
    YModule* self = this;
    currentModule.compare_exchange_strong(self, nullptr);
}

YModule* YModule::TryGet() noexcept
{
    return currentModule;
}

YModule& YModule::Get()
{
    YModule* const module = TryGet();
    if (module == nullptr)
        ThrowError(YErrorCode::NotInitialized, "The module has not been created.");
    return *module;
}

void YModule::Initialize()
{
    GuardEntry("YModule::Initialize", [this] {
        SetLibraryPath(YFile::MakeAbsolutePath(system_library::GetFilePath(GetLibraryHandle())));
        LoadGlobalResources();
        if (GetName().IsEmpty())
            SetName(GetFileNameWithoutExtension(GetLibraryPath()));

        const YString resourceFile = ReplaceFileExtension(GetLibraryPath(), "yrf");
        if (resources_.IsEmpty() && YFile::Exists(resourceFile))
        {
            YStdFileStream file(resourceFile, YFileMode::Read);
            resources_.Read(file);
        }
    });
}

void YModule::LoadGlobalResources() noexcept
{
    if (resourceBlob.empty())
        return;
    GuardEntry("YLoadGlobalResources", [this] {
        YMemoryStream blob(resourceBlob.data(), static_cast<int32_t>(resourceBlob.size()));
        resources_.ReadFromMemoryStream(blob);
    });
}

YString YModule::GetDataPath(const YString& name)
{
    return MakeDataFolder("YModule::GetDataPath", name);
}

YString YModule::GetGlobalDataPath()
{
    return MakeDataFolder("YModule::GetGlobalDataPath", "Data");
}

YString YModule::LoadDocumentation(const YString& name) const noexcept
{
    return GuardEntry("YModule::LoadDocumentation", YString(), [&] {
        const YString fileName = name + ".txt";
        const YString folder = YFile::CombinePath(GetGlobalDataPath(), documentation_.setName);
        const YString path = YFile::CombinePath(folder, fileName);
        if (YFile::Exists(path))
            return YStdFileStream(path, YFileMode::Read).ReadAllText(false);
        // The texts that ship inside the library, unless the set has its own.
        const YResourceTable::Resource* const packed = resources_.TryFind(fileName);
        return packed != nullptr ? packed->Open()->ReadAllText(false) : YString();
    });
}
