#include "data/files/YFileTurn.h"

#include "data/files/YFile.h"
#include "data/files/YFileReplacement.h"

namespace
{
/// The path, once its folder exists: a lock's file lies beside it.
const YString& WithFolder(const YString& path)
{
    YFile::CreatePath(YFile::ExtractPath(path));
    return path;
}
} // namespace

YFileTurn::YFileTurn(const YString& path, uint32_t timeoutMilliseconds) : lock_(WithFolder(path), timeoutMilliseconds)
{
    YFileReplacement::RemoveLeftovers(path);
}
