/*
 * Hands the warning's text to NoOperation() and opens no window itself.
 */
#include "gui/window/system/SystemWarning.h"

#include "core/diagnostics/ReportSink.h"
#include "core/text/YString.h"

void ShowSystemWarning(const YString& text)
{
    NoOperation(text);
}
