#pragma once

#include <type_traits>
#include <utility>

/// Call only inside a `catch` block. Drops a YException silently and hands any other exception to the report sink
/// as "SYSTEM EXCEPTION! <operation>".
void ReportCaughtException(const char* operation) noexcept;

/// Runs `body` so that no exception leaves it. Wraps everything that a host, the system or a new thread enters,
/// and destructors that do real work. Returns whether the body ran to its end.
///
///     GuardEntry("YModule::Initialize", [&] { LoadResources(); });
template <typename Body>
bool GuardEntry(const char* operation, Body&& body) noexcept
{
    try
    {
        std::forward<Body>(body)();
        return true;
    }
    catch (...)
    {
        ReportCaughtException(operation);
        return false;
    }
}

/// The same for a body with a result; after an exception the result is `fallback`.
///
///     return GuardEntry("VST Plugin main", nullptr, [&] { return CreateEffect(host); });
template <typename Body>
std::invoke_result_t<Body> GuardEntry(const char* operation, std::invoke_result_t<Body> fallback, Body&& body) noexcept
{
    try
    {
        return std::forward<Body>(body)();
    }
    catch (...)
    {
        ReportCaughtException(operation);
        return fallback;
    }
}
