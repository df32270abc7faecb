#pragma once

#include "data/files/YFileLock.h"

#include <cstdint>

/// One writer's turn at a file that its writers, in this library, in others and in other processes, replace whole
/// (YFileReplacement) and each in its turn. Makes the file's folder, waits for its YFileLock, then removes what
/// replacements of the file cut short left behind (YFileReplacement::RemoveLeftovers()): first, so that they go, and
/// free their room, even if this writer's own save fails.
///
///     const YFileTurn turn(path, YFileTurn::kWaitForOthersMilliseconds);
///     ...read the file, change it, replace it...
class YFileTurn
{
public:
    /// How long a writer waits for another's turn, which takes milliseconds. Longer means that one is stuck: better to
    /// give up than to hang.
    static constexpr uint32_t kWaitForOthersMilliseconds = 10000;

    /// Throws YException if the folder cannot be made or the turn cannot be had in time.
    YFileTurn(const YString& path, uint32_t timeoutMilliseconds);

private:
    YFileLock lock_;
};
