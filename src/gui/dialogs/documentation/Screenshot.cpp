/*
 * Captures the control's window and writes it as a PNG file under a numbered name. An exception in
 * any step ends in the error box of ReportErrors().
 */
#include "gui/dialogs/documentation/Screenshot.h"

#include "data/files/YFile.h"
#include "data/files/YFileReplacement.h"
#include "data/module/YModule.h"
#include "gui/dialogs/documentation/DocumentationNames.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/window/control/YOwnerWatch.h"
#include "gui/window/system/YWindows.h"

namespace
{
constexpr int kLastNumber = 99;

YString ChoosePath()
{
    const YString base = "C:/" + WithoutMakerName(YModule::Get().GetName());
    for (int number = 0;; ++number)
    {
        const YString path = base + YString::FromInt(number, 10, 2) + ".png";
        // The last number is taken without a look at the disk, which ends the loop and makes that
        // file the one replaced.
        if (number == kLastNumber || !YFile::Exists(path))
            return path;
    }
}
} // namespace

YModalValue SaveWindowScreenshot(YControl& control)
{
    const YOwnerWatch watched(&control);
    const bool saved = YMessageDialogWindow::ReportErrors(&control, [&control] {
        // Lives inside the lambda, so the wait cursor is gone by the time an exception has left
        // it.
        const YCursorOverrideScope busy(YStdCursor::Wait);
        const YBitmap picture = YWindowSystem::Get().CaptureWindow(control.GetWindow());
        YFileReplacement file(ChoosePath());
        picture.WritePNG(file);
        file.Commit();
    });
    return watched.Answer(saved ? YModalValue::Ok : YModalValue::Cancel);
}
