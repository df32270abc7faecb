#pragma once

#include "core/diagnostics/ReportSink.h"

#include <string>
#include <vector>

/// Collects what reaches the report sink, from any thread, for as long as it lives. One at a time.
class ReportLog
{
public:
    ReportLog();
    ~ReportLog();

    ReportLog(const ReportLog&) = delete;
    ReportLog& operator=(const ReportLog&) = delete;

    std::vector<std::string> GetReports() const;

private:
    ReportObserver previous_;
};
