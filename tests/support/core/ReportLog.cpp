/*
 * Installs an observer that appends each report as UTF-8 to a list shared under a mutex.
 */
#include "support/core/ReportLog.h"

#include "core/text/YString.h"

#include <mutex>

namespace
{
std::mutex reportsMutex;
std::vector<std::string> reports;

void Record(const YString& message)
{
    const std::lock_guard lock(reportsMutex);
    reports.push_back(message.ToUtf8());
}
} // namespace

ReportLog::ReportLog() : previous_(SetReportObserver(Record))
{
}

ReportLog::~ReportLog()
{
    // The former observer returns before the list is emptied for the next log.
    SetReportObserver(previous_);
    const std::lock_guard lock(reportsMutex);
    reports.clear();
}

std::vector<std::string> ReportLog::GetReports() const
{
    const std::lock_guard lock(reportsMutex);
    return reports;
}
