#include "plugin/core/settings/YConfigurationFile.h"

#include "core/object/YException.h"
#include "data/files/YFile.h"
#include "data/files/YFileReplacement.h"
#include "data/files/YFileTurn.h"
#include "data/files/YStdFileStream.h"
#include "data/module/YModule.h"
#include "data/xml/YXMLBudget.h"

#include <array>
#include <cstring>

namespace
{
constexpr const char* kRootName = "Configuration";
constexpr const char* kBackupEnd = ".bak";

/// "X.bak", then "X.2.bak", "X.3.bak" and so on: the higher the number, the later the damage.
YString BackupPath(const YString& path, int number)
{
    return number == 1 ? path + kBackupEnd : path + u'.' + YString::FromInt(number) + kBackupEnd;
}

bool HaveSameBytes(const YString& path, const YString& otherPath)
{
    YStdFileStream file(path, YFileMode::Read);
    YStdFileStream other(otherPath, YFileMode::Read);
    if (file.GetSize() != other.GetSize())
        return false;
    constexpr int32_t kChunkBytes = 64 * 1024;
    std::array<char, kChunkBytes> bytes{};
    std::array<char, kChunkBytes> otherBytes{};
    for (int32_t count = 0; (count = file.Read(bytes.data(), kChunkBytes)) > 0;)
    {
        if (other.Read(otherBytes.data(), count) != count || std::memcmp(bytes.data(), otherBytes.data(), count) != 0)
            return false;
    }
    return true;
}
} // namespace

YConfigurationFile YConfigurationFile::Product()
{
    return {YFile::CombinePath(YModule::Get().GetDataFilePath(), "GlobalConfiguration.xml"), kRootName};
}

YConfigurationFile YConfigurationFile::Shared()
{
    return {YFile::CombinePath(YModule::GetDataPath({}), "YPluginConfiguration.xml"), kRootName};
}

YXMLItem YConfigurationFile::Load() const
{
    try
    {
        YXMLItem document(rootName_);
        document.LoadFromFile(path_, YXMLCutShort::Accept, xml_limits::kConfiguration);
        return document;
    }
    catch (const YException&)
    {
        return YXMLItem(rootName_);
    }
}

void YConfigurationFile::Update(const std::function<void(YXMLItem&)>& change) const
{
    // Between this reading and writing no other writer may put its version in place, or one change would be lost.
    // The turn also sweeps up what saves and backups cut short left.
    const YFileTurn turn(path_, YFileTurn::kWaitForOthersMilliseconds);

    YXMLItem document = LoadForUpdate();
    change(document);
    document.SetName(rootName_);
    // What the next reading would refuse would be set aside as damaged, and every setting with it.
    CheckLoadable(document, xml_limits::kConfiguration, YXMLLayout::Indented);
    document.SaveToFile(path_);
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

    KeepBackup();
    return {};
}

void YConfigurationFile::KeepBackup() const
{
    // A copy, so that the damaged file stays where it is until its rewrite has taken its place whole: on a full disk
    // the rewrite fails and leaves it there. A damage that an earlier backup already holds needs no second one.
    int number = 1;
    while (YFile::Exists(BackupPath(path_, number)))
        ++number;
    if (number > 1 && HaveSameBytes(path_, BackupPath(path_, number - 1)))
        return;
    YFileReplacement backup(BackupPath(path_, number));
    YFile::CopyFileToStream(path_, backup);
    backup.Commit();
}

bool YConfigurationFile::GetFlag(const YString& key, bool fallback) const
{
    return Load().GetAttributeBool(key, fallback);
}

void YConfigurationFile::SetFlag(const YString& key, bool value) const
{
    Update([&](YXMLItem& document) { document.SetAttributeBool(key, value); });
}
