/*
 * Turns a path into a decoded clip by choosing a reader from the extension, or by trying the
 * readers in turn when the extension is another. Both ways go through LoadWith(), which opens the
 * file anew for each attempt, so a reader starts at the first byte whatever an earlier one
 * consumed.
 */
#include "dsp/audiofiles/YAudioFile.h"

#include "core/object/YException.h"
#include "data/files/FileNames.h"
#include "data/files/YStdFileStream.h"
#include "dsp/audiofiles/ReaderSupport.h"
#include "dsp/audiofiles/YAudioData.h"

#include <new>

namespace YAudioFile
{
namespace
{
using Reader = void (*)(YAudioData&, YStream&, std::int64_t maxBytes);

Reader FindReader(const YString& extension)
{
    if (extension.EqualsNoCase("mp3"))
        return ReadMPEG;
    if (extension.EqualsNoCase("flac"))
        return ReadFLAC;
    if (extension.EqualsNoCase("wav"))
        return ReadWAV;
    // Only the first three characters count, so aif, aiff and aifc all go to this reader.
    if (extension.Left(3).EqualsNoCase("aif"))
        return ReadAIFF;
    if (extension.EqualsNoCase("qaf"))
        return ReadQAF;
    return nullptr;
}

void LoadWith(Reader reader, YAudioData& data, const YString& path, std::int64_t maxBytes)
{
    YStdFileStream file(path, YFileMode::Read);
    try
    {
        reader(data, file, maxBytes);
    }
    catch (const std::bad_alloc&)
    {
        // Turned into the exception type that the readers throw, so a caller of Load() needs one
        // handler.
        throw YException("Not enough memory for the audio data.");
    }
}

void LoadWithAnyReader(YAudioData& data, const YString& path, std::int64_t maxBytes)
{
    // MPEG comes last: it has no signature, so it is the most likely to accept what is not its own.
    for (const Reader reader : {ReadWAV, ReadAIFF, ReadQAF, ReadFLAC, ReadMPEG})
    {
        try
        {
            return LoadWith(reader, data, path, maxBytes);
        }
        catch (const YAudioTooLong&)
        {
            // A clip over the budget ends the search here; the handler below would take it for a
            // wrong format and go on to the next reader.
            throw;
        }
        catch (const YException&)
        {
        }
    }
    ThrowError("Unknown audio format {0}.", DisplayPath(path));
}
} // namespace

void Load(YAudioData& data, const YString& path, std::int64_t maxBytes)
{
    if (const Reader reader = FindReader(GetFileExtension(path)))
        LoadWith(reader, data, path, maxBytes);
    else
        LoadWithAnyReader(data, path, maxBytes);

    // A reader may succeed on a file that holds no samples, so the length is checked after either
    // way of loading.
    if (data.GetLength() < 1)
        throw YException("Empty audio file.");
}
} // namespace YAudioFile
