/*
 * Asks for an audio file and loads it, turning both a cancelled dialog and a failed load into an
 * empty result.
 */
#include "gui/editors/signal/AudioFileDialogs.h"

#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "dsp/audiofiles/YAudioData.h"
#include "dsp/audiofiles/YAudioFile.h"
#include "gui/dialogs/files/YFileDialog.h"
#include "gui/window/system/YWindows.h"

std::optional<YString> LoadAudioFile(YControl& owner, const YString& title, YAudioData& audio)
{
    const YFileFilterList filters{YFileFilter(TranslateText("Audio files"), kReadableAudioExtensions)};
    YFileDialog dialog("AudioFileAnalysis", YFileDialog::Mode::Open, title, &filters, YString());
    if (dialog.ShowModal(&owner) != YModalValue::Ok)
        return std::nullopt;

    const YString path = dialog.GetFilePath();
    try
    {
        YAudioFile::Load(audio, path);
        return path;
    }
    catch (const YException& error)
    {
        // The error is shown here, so the caller needs no message of its own. Exceptions of types
        // other than YException pass through to it.
        static_cast<void>(YWindows::Get().popups.showError(error.message, &owner));
        return std::nullopt;
    }
}
