#pragma once

#include "data/xml/YXMLItem.h"

#include <functional>

/// A small document of per-user settings, most of them attributes of its root "Configuration".
/// Other plug-ins and other processes change it too, so nothing is cached, and updates take turns.
class YConfigurationFile
{
public:
    /// Any settings file kept the same way, such as "Style.cfg" with its root "StyleConfiguration".
    YConfigurationFile(YString path, YString rootName) : path_(std::move(path)), rootName_(std::move(rootName)) {}

    /// "GlobalConfiguration.xml": the settings of this product.
    static YConfigurationFile Product();

    /// "YPluginConfiguration.xml": those that all products share.
    static YConfigurationFile Shared();

    const YString& GetPath() const noexcept { return path_; }

    /// An empty document if the file is missing or unreadable.
    YXMLItem Load() const;

    /// Reads the document, lets `change` edit it and writes it back, while no other update of the file can run, in
    /// any library or process. A damaged file is first copied to a backup of the extension "bak" ("X.bak", then
    /// "X.2.bak" and so on; no backup is overwritten), and stays in place until the new document replaces it whole.
    /// Throws YException, leaving the file as it is, if it cannot be opened or written, another update holds it too
    /// long or the new document would be beyond what reading takes.
    void Update(const std::function<void(YXMLItem&)>& change) const;

    bool GetFlag(const YString& key, bool fallback) const;
    void SetFlag(const YString& key, bool value) const;

private:
    YXMLItem LoadForUpdate() const;
    void KeepBackup() const;

    YString path_;
    YString rootName_;
};
