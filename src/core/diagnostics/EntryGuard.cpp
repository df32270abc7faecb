/*
 * Sorts the exception being handled by type and reports those that are not a YException.
 */
#include "core/diagnostics/EntryGuard.h"

#include "core/diagnostics/ReportSink.h"
#include "core/object/YException.h"

namespace
{
bool IsFrameworkException() noexcept
{
    try
    {
        // Rethrows the current exception; with none being handled, this would end the program.
        throw;
    }
    catch (const YException&)
    {
        return true;
    }
    catch (...)
    {
        return false;
    }
}
} // namespace

void ReportCaughtException(const char* operation) noexcept
{
    if (IsFrameworkException())
        return;
    try
    {
        NoOperation(YStringFormatter("SYSTEM EXCEPTION! {0}").Arg(operation).ToString());
    }
    catch (const std::bad_alloc&)
    {
        NoOperation("SYSTEM EXCEPTION!");
    }
}
