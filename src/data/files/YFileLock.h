#pragma once

#include "core/text/YString.h"

#include <cstdint>
#include <cstdio>

/// Makes the users of one file take turns, in this library, in others and in other processes: for a file that each
/// reads, changes and replaces as a whole, so that none puts a version in its place that lacks another's change.
///
///     const YFileLock turn(path, kWaitMilliseconds);
///     ...read the file, change it, replace it...
///
/// The claim lies on a file of its own beside the target, its path followed by ".lock", which stays. The system
/// drops the claim when its holder closes it or ends, so a crashed process leaves no stale claim behind. A thread that
/// holds the claim may claim it again; it lasts until the outermost holder ends, which must end on that thread.
class YFileLock
{
public:
    /// Waits at most that long while another holds the claim. Throws YException if it cannot be had in time or its
    /// file cannot be made; the folder must exist.
    YFileLock(const YString& path, uint32_t timeoutMilliseconds);
    ~YFileLock();

    YFileLock(const YFileLock&) = delete;
    YFileLock& operator=(const YFileLock&) = delete;

private:
    YString path_;
    std::FILE* file_ = nullptr; ///< null for a claim that an outer one on this thread holds already
};
