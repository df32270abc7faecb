#include "plugin/core/settings/YConfigurationFile.h"

#include "core/object/YException.h"
#include "data/files/YFile.h"
#include "data/files/YFileLock.h"
#include "data/files/YFileReplacement.h"
#include "data/module/YModule.h"

namespace
{
constexpr const char* kRootName = "Configuration";

/// How long an update waits while another plug-in, in this process or another, updates the same file.
constexpr uint32_t kWaitForOthersMilliseconds = 10000;
} // namespace

YConfigurationFile YConfigurationFile::Product()
{
    return YConfigurationFile(YFile::CombinePath(YModule::Get().GetDataFilePath(), "GlobalConfiguration.xml"));
}

YConfigurationFile YConfigurationFile::Shared()
{
    return YConfigurationFile(YFile::CombinePath(YModule::GetDataPath({}), "YPluginConfiguration.xml"));
}

YXMLItem YConfigurationFile::Load() const
{
    try
    {
        YXMLItem document(kRootName);
        document.LoadFromFile(path_, YXMLCutShort::Accept, xml_limits::kConfiguration);
        return document;
    }
    catch (const YException&)
    {
        return YXMLItem(kRootName);
    }
}

void YConfigurationFile::Update(const std::function<void(YXMLItem&)>& change) const
{
    // Between this reading and writing no other writer may put its version in place, or one change would be lost.
    YFile::CreatePath(YFile::ExtractPath(path_));
    const YFileLock turn(path_, kWaitForOthersMilliseconds);

    YXMLItem document = LoadForUpdate();
    change(document);
    document.SetName(kRootName);
    document.SaveToFile(path_);
    YFileReplacement::RemoveLeftovers(path_);
}

YXMLItem YConfigurationFile::LoadForUpdate() const
{
    if (!YFile::Exists(path_))
        return {};

    try
    {
        // A file cut short, even at an element's end, or with more after its root, has lost what writing it back
        // would lose for good.
        YXMLItem document;
        document.LoadFromFile(path_, YXMLCutShort::Refuse, xml_limits::kConfiguration);
        return document;
    }
    catch (const YException& error)
    {
        if (error.code == YErrorCode::CannotOpen)
            throw;
    }

    const YString backup = path_ + ".bak";
    if (YFile::Exists(backup))
        YFile::Delete(backup);
    YFile::Rename(path_, backup);
    return {};
}

bool YConfigurationFile::GetFlag(const YString& key, bool fallback) const
{
    return Load().GetAttributeBool(key, fallback);
}

void YConfigurationFile::SetFlag(const YString& key, bool value) const
{
    Update([&](YXMLItem& document) { document.SetAttributeBool(key, value); });
}
