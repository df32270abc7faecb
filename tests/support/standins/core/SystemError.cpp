/*
 * Words errno as a line ending in ".\r\n".
 */
#include "core/diagnostics/SystemError.h"

#include <cerrno>
#include <system_error>

YString GetLastErrorText(const YString& /*subject*/)
{
    return YString::FromNarrow(std::generic_category().message(errno) + ".\r\n");
}
