#include "dsp/audiofiles/MpegContainers.h"
#include "dsp/audiofiles/ReaderSupport.h"
#include "dsp/audiofiles/YAudioData.h"
#include "dsp/audiofiles/YAudioFile.h"

#include <mpg123.h>

#include <memory>

namespace YAudioFile
{
namespace
{
constexpr int kBits = 16;
constexpr std::int64_t kPCMWidth = kBits / 8;

/// Twelve sync bits, and none of the reserved values for layer, bit rate and sample rate.
bool StartsWithFrameHeader(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] < 0xF0)
        return false;
    const int layer = bytes[1] >> 1 & 0b11;
    const int bitRate = bytes[2] >> 4;
    const int sampleRate = bytes[2] >> 2 & 0b11;
    return layer != 0 && bitRate != 0b1111 && sampleRate != 0b11;
}

/// The whole file, which is too long if it holds more than the budget: every frame decodes to more bytes of floats
/// than it has.
std::vector<std::uint8_t> ReadWholeFile(YStream& stream, std::int64_t maxBytes)
{
    std::vector<std::uint8_t> file = ReadUpTo(stream, maxBytes + 1);
    if (std::ssize(file) > maxBytes)
        throw YAudioTooLong(maxBytes);
    return file;
}

/// Decodes frames that are already in memory, so the C library never calls back into code that could throw.
class MpegDecoder
{
public:
    explicit MpegDecoder(std::span<const std::uint8_t> frames)
    {
        if (!handle_ || !Open(frames))
            ThrowInvalidFileContents("Error decompressing MPEG stream.");
    }

    double GetSampleRate() const { return static_cast<double>(sampleRate_); }
    int GetChannelCount() const { return channelCount_; }

    /// Interleaved 16-bit PCM up to the end, the first damaged frame or a change of format. Throws YAudioTooLong
    /// once the samples would take more than `maxBytes` as floats.
    std::vector<std::uint8_t> DecodeAll(std::int64_t maxBytes)
    {
        std::vector<std::uint8_t> pcm;
        std::array<std::uint8_t, 16 * 1024> block;
        for (int status = MPG123_OK; status == MPG123_OK;)
        {
            std::size_t size = 0;
            status = mpg123_read(handle_.get(), block.data(), block.size(), &size);
            CheckDecodedSize(static_cast<std::int64_t>(pcm.size() + size) / kPCMWidth, maxBytes);
            pcm.insert(pcm.end(), block.begin(), block.begin() + size);
        }
        return pcm;
    }

private:
    bool Open(std::span<const std::uint8_t> frames)
    {
        constexpr long kAnyRate = 0;
        mpg123_handle* const handle = handle_.get();
        return mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_NO_RESYNC, 0.0) == MPG123_OK &&
               mpg123_format_none(handle) == MPG123_OK &&
               mpg123_format2(handle, kAnyRate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16) == MPG123_OK &&
               mpg123_open_feed(handle) == MPG123_OK &&
               mpg123_feed(handle, frames.data(), frames.size()) == MPG123_OK &&
               mpg123_getformat(handle, &sampleRate_, &channelCount_, nullptr) == MPG123_OK;
    }

    std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> handle_{mpg123_new(nullptr, nullptr), mpg123_delete};
    long sampleRate_ = 0;
    int channelCount_ = 0;
};
} // namespace

void ReadMPEG(YAudioData& data, YStream& stream, std::int64_t maxBytes)
{
    const std::vector<std::uint8_t> frames = ExtractMpegFrames(ReadWholeFile(stream, maxBytes));
    if (!StartsWithFrameHeader(frames))
        ThrowInvalidFileContents("Error initializing MPEG decoder.");

    MpegDecoder decoder(frames);
    data.sampleRate = decoder.GetSampleRate();
    data.sourceBits = kBits;
    data.ConvertFromPCM(decoder.DecodeAll(maxBytes), kBits, decoder.GetChannelCount(), false);
}
} // namespace YAudioFile
