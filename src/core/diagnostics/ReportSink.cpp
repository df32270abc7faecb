/*
 * Passes reports to one observer, held in an atomic pointer.
 */
#include "core/diagnostics/ReportSink.h"

#include <atomic>

namespace
{
std::atomic<ReportObserver> currentObserver = nullptr;
} // namespace

void NoOperation(const YString& message) noexcept
{
    // Loaded once, so a concurrent swap cannot null it after the test.
    if (const ReportObserver observer = currentObserver.load())
        observer(message);
}

ReportObserver SetReportObserver(ReportObserver observer) noexcept
{
    return currentObserver.exchange(observer);
}
