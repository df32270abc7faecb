/*
 * Falls back to "YStyles" under the system data path when folderName is empty.
 */
#include "gui/window/style/YStyle.h"

#include "data/files/YFile.h"

YString YStyle::GetFolderName() const
{
    if (!folderName.IsEmpty())
        return folderName;
    return YFile::CombinePath(YFile::GetSystemPath(YFile::SystemPath::Data), "YStyles");
}
