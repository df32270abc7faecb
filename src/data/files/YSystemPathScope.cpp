#include "data/files/YSystemPathScope.h"

namespace
{
/// What the outermost scope of this thread remembers; null while the thread holds none.
constinit thread_local std::map<YFile::SystemPath, YString>* remembered = nullptr;
} // namespace

YSystemPathScope::YSystemPathScope() noexcept
{
    if (remembered == nullptr)
        remembered = &paths_;
}

YSystemPathScope::~YSystemPathScope()
{
    if (remembered == &paths_)
        remembered = nullptr;
}

YString YSystemPathScope::Remember(YFile::SystemPath kind, const std::function<YString()>& ask)
{
    if (remembered == nullptr)
        return ask();
    if (const auto found = remembered->find(kind); found != remembered->end())
        return found->second;
    YString path = ask();
    remembered->emplace(kind, path);
    return path;
}
