#pragma once

#include "data/streams/YChecksumStream.h"
#include "data/xml/YXMLItem.h"

#include <optional>

/// Where the presets of one kind are kept: one file in the maker's folder, shared by all instances and products
/// that use the name. To change it, open a YPresetDocument.
class YPresetStore
{
public:
    explicit YPresetStore(YString name) : name_(std::move(name)) {}

    const YString& GetName() const noexcept { return name_; }

    /// The file's name without its folder.
    YString GetPresetsFilePath() const;

    /// The file's full path. If an old version left a file of that name beside the maker's folder, its presets are
    /// moved over first.
    YString GetStorePath() const;

    /// The content for reading only; nothing if the file is missing or unreadable.
    std::optional<YXMLItem> TryRead() const;

private:
    YString name_;
};

/// The root of a preset file, or nothing if the file is missing or empty. Throws YException if it is unreadable.
/// With a root, `sum` if given receives the sum of all the file's bytes.
std::optional<YXMLItem> ReadPresetFile(const YString& path, YChecksumStream::Sum* sum = nullptr);

/// MergePresetItems() between two files, which must both exist. The target is written only if it gains a preset.
std::int32_t MergePresetFiles(const YString& targetPath, const YString& sourcePath, std::int32_t exchangeIndex);
