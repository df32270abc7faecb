#pragma once

#include "core/object/YException.h"

#include <csignal>
#include <sys/resource.h>

/// Lets no file of this process grow beyond 100 bytes while it lives.
class FullDisk
{
public:
    FullDisk()
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        const rlimit limit{100, previous_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &previous_); }

    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit previous_{};
};

/// Whether the operation throws YException while the disk is full.
template <typename Operation>
bool FailsOnAFullDisk(Operation operation)
{
    const FullDisk disk;
    try
    {
        operation();
        return false;
    }
    catch (const YException&)
    {
        return true;
    }
}
