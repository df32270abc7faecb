#pragma once

class YString;

/// The report sink, which receives every diagnostic text of the framework. A plug-in has nowhere to log to that
/// would not disturb its host, so the text is discarded. Any thread.
void NoOperation(const YString& message) noexcept;

/// Lets a test see the reports; null, which is what ships, ends that. Returns the previous observer.
using ReportObserver = void (*)(const YString& message);
ReportObserver SetReportObserver(ReportObserver observer) noexcept;
