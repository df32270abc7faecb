#include "core/object/YException.h"
#include "data/files/YStdFileStream.h"
#include "dsp/audiofiles/YAudioData.h"
#include "dsp/audiofiles/YAudioFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // Without an extension, every reader gets its turn.
    const YString path = "C:/clip";
    YStdFileStream(path, YFileMode::Create).Write(bytes, static_cast<std::int32_t>(size));
    try
    {
        YAudioData data;
        YAudioFile::Load(data, path);
    }
    catch (const YException&)
    {
    }
    return 0;
}
