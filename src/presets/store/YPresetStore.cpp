#include "presets/store/YPresetStore.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/object/YException.h"
#include "data/files/FileNames.h"
#include "data/files/YFile.h"
#include "data/files/YFileLock.h"
#include "data/files/YStdFileStream.h"
#include "presets/store/PresetItems.h"
#include "presets/store/YPresetDocument.h"

namespace
{
/// The old file goes only once its presets are safe in the new one; after a failure it stays for the next attempt.
/// Instances that find it at the same moment take turns, or each would add its presets.
void MigrateOldFile(const YString& path, const YString& oldPath)
{
    GuardEntry(("Merge " + oldPath).ToUtf8().c_str(), [&] {
        const YFileLock turn(path, YPresetDocument::kWaitForOthersMilliseconds);
        if (!YFile::Exists(oldPath))
            return;
        MergePresetFiles(path, oldPath, 0);
        YFile::Delete(oldPath);
    });
}
} // namespace

YString YPresetStore::GetPresetsFilePath() const
{
    return name_ + "presets.xml";
}

YString YPresetStore::GetStorePath() const
{
    const YString makerFolder = YFile::GetSystemPath(YFile::SystemPath::UserData);
    const YString path = YFile::CombinePath(makerFolder, GetPresetsFilePath());
    const YString oldPath = YFile::SiblingPath(makerFolder, GetPresetsFilePath());
    if (YFile::Exists(oldPath))
        MigrateOldFile(path, oldPath);
    return path;
}

std::optional<YXMLItem> YPresetStore::TryRead() const
{
    const YString path = GetStorePath();
    try
    {
        // A file that is cut short still gives the presets before the cut.
        YXMLItem root;
        root.LoadFromFile(path, YXMLCutShort::Accept, xml_limits::kPresetFile);
        return root;
    }
    catch (const YException&)
    {
        return std::nullopt;
    }
}

std::optional<YXMLItem> ReadPresetFile(const YString& path, YChecksumStream::Sum* sum)
{
    if (!YFile::Exists(path))
        return std::nullopt;

    YStdFileStream file(path, YFileMode::Read);
    if (file.GetSize() == 0)
        return std::nullopt;
    // A whole document is read to its end.
    YChecksumStream summing(file);
    YXMLItem root;
    root.LoadFromStream(summing, YXMLCutShort::Refuse, xml_limits::kPresetFile);
    if (sum)
        *sum = summing.GetSum();
    return root;
}

std::int32_t MergePresetFiles(const YString& targetPath, const YString& sourcePath, std::int32_t exchangeIndex)
{
    std::optional<YXMLItem> source = ReadPresetFile(sourcePath);
    if (!source || !YFile::Exists(targetPath))
        ThrowError(YErrorCode::CannotOpen, "Error loading file \"{0}\".",
                   DisplayPath(source ? targetPath : sourcePath));

    YPresetDocument target(targetPath, source->GetName());
    // Refused before the copies are made, and the source gone before the target is written.
    target.CheckMergeable(*source, exchangeIndex);
    const std::int32_t added = MergePresetItems(target.GetRoot(), *source, exchangeIndex);
    source.reset();
    if (added > 0)
        target.Save(YPresetDocument::Packing::AsItIs);
    return added;
}
