#pragma once

#include "data/files/YFileFilter.h"

#include <vector>

/// Lists one folder in the file system's order. The listing is taken at construction, so the folder may be changed
/// while it is walked. Names that start with ".." are left out, as are "." and two-character names like ".a".
class YFileFinder
{
public:
    struct Entry
    {
        YString name;
        bool isFolder = false;
        bool isLink = false; ///< a junction or symbolic link
    };

    /// An empty path lists the drives, as folders. The filters apply to files only.
    /// Throws YException if the path is not a folder that can be reached.
    YFileFinder(const YString& path, bool wantFolders, bool wantFiles, const YFileFilterList* filters = nullptr);

    /// False when there are no more entries.
    bool Next(Entry& entry);

    [[noreturn]] static void ThrowCannotAccess(const YString& path);

private:
    std::vector<Entry> entries_;
    size_t next_ = 0;
};
