#include "core/object/YException.h"
#include "data/files/YStdFileStream.h"
#include "dsp/audiofiles/YAudioData.h"
#include "dsp/audiofiles/YAudioFile.h"

namespace
{
/// Far below the fuzzer's memory limit, so that a file which holds more than it states is stopped before that is hit.
constexpr std::int64_t kDecodedBudget = 64 * 1024 * 1024;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // Without an extension, every reader gets its turn.
    const YString path = "C:/clip";
    YStdFileStream(path, YFileMode::Create).Write(bytes, static_cast<std::int32_t>(size));
    try
    {
        YAudioData data;
        YAudioFile::Load(data, path, kDecodedBudget);
    }
    catch (const YException&)
    {
    }
    return 0;
}
