#include "plugin/core/automation/SharedShortParameterNames.h"

#include "core/threads/YLock.h"
#include "core/threads/YLockGuard.h"
#include "plugin/core/automation/ShortParameterNames.h"

#include <algorithm>
#include <utility>

namespace
{
using Titles = std::vector<YString>;

/// A numbering seen lately, and its short names.
struct Shortened
{
    Titles names;
    std::size_t maxLength = 0;
    std::shared_ptr<const Titles> titles;
};

/// As many as a session's products, with room for a few renumberings of each.
constexpr std::size_t kRemembered = 64;

class ShortTitleMemory
{
public:
    std::shared_ptr<const Titles> Find(const Titles& names, std::size_t maxLength) const
    {
        const YLockGuard guard(lock_);
        const auto found = FindLocked(names, maxLength);
        return found != entries_.end() ? found->titles : nullptr;
    }

    /// Keeps `entry`, in place of the one kept longest ago when there is no more room, unless another thread that
    /// shortened the same names meanwhile has kept them.
    void Keep(Shortened entry)
    {
        const YLockGuard guard(lock_);
        if (FindLocked(entry.names, entry.maxLength) != entries_.end())
            return;
        if (entries_.size() == kRemembered)
            entries_.erase(entries_.begin());
        entries_.push_back(std::move(entry));
    }

private:
    std::vector<Shortened>::const_iterator FindLocked(const Titles& names, std::size_t maxLength) const
    {
        return std::ranges::find_if(
            entries_, [&](const Shortened& entry) { return entry.maxLength == maxLength && entry.names == names; });
    }

    mutable YLock lock_;             ///< held to look up or add, never while names are shortened
    std::vector<Shortened> entries_; ///< the oldest first
};

ShortTitleMemory& Memory()
{
    static ShortTitleMemory memory;
    return memory;
}
} // namespace

std::shared_ptr<const Titles> ShortenParameterNamesShared(Titles names, std::size_t maxLength)
{
    if (std::shared_ptr<const Titles> known = Memory().Find(names, maxLength))
        return known;
    auto titles = std::make_shared<const Titles>(ShortenParameterNames(names, maxLength));
    Memory().Keep({std::move(names), maxLength, titles});
    return titles;
}
