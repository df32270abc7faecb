#include "data/files/YSystemPathScope.h"

#include "core/threads/SystemThread.h"

#include <atomic>
#include <map>

namespace
{
/// The folders that the scopes of one thread have asked for.
struct RememberedPaths
{
    std::atomic<uint32_t> owner = 0; ///< the thread that holds the scopes; 0 while there are none
    int depth = 0;                   ///< and the rest for that thread only
    std::map<YFile::SystemPath, YString> paths;
};

RememberedPaths remembered;
} // namespace

YSystemPathScope::YSystemPathScope() noexcept
{
    const uint32_t self = CurrentThreadId();
    uint32_t holder = 0;
    isCounted_ = remembered.owner.compare_exchange_strong(holder, self) || holder == self;
    if (isCounted_)
        ++remembered.depth;
}

YSystemPathScope::~YSystemPathScope()
{
    if (!isCounted_ || --remembered.depth > 0)
        return;
    remembered.paths.clear();
    remembered.owner = 0;
}

YString YSystemPathScope::Remember(YFile::SystemPath kind, const std::function<YString()>& ask)
{
    if (remembered.owner.load() != CurrentThreadId())
        return ask();
    if (const auto found = remembered.paths.find(kind); found != remembered.paths.end())
        return found->second;
    YString path = ask();
    remembered.paths.emplace(kind, path);
    return path;
}
