#include "dsp/audiofiles/MpegContainers.h"
#include "dsp/audiofiles/ReaderSupport.h"
#include "dsp/audiofiles/YAudioData.h"
#include "dsp/audiofiles/YAudioFile.h"

#include <mpg123.h>

#include <limits>
#include <memory>

namespace YAudioFile
{
namespace
{
constexpr int kBits = 16;
constexpr std::size_t kMaxBytes = std::numeric_limits<std::int32_t>::max();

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

    /// Interleaved 16-bit PCM up to the end, the first damaged frame or a change of format.
    std::vector<std::uint8_t> DecodeAll()
    {
        std::vector<std::uint8_t> pcm;
        std::array<std::uint8_t, 16 * 1024> block;
        for (int status = MPG123_OK; status == MPG123_OK && pcm.size() + block.size() <= kMaxBytes;)
        {
            std::size_t size = 0;
            status = mpg123_read(handle_.get(), block.data(), block.size(), &size);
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

void ReadMPEG(YAudioData& data, YStream& stream)
{
    const std::vector<std::uint8_t> frames = ExtractMpegFrames(ReadUpTo(stream, kMaxBytes));
    if (!StartsWithFrameHeader(frames))
        ThrowInvalidFileContents("Error initializing MPEG decoder.");

    MpegDecoder decoder(frames);
    data.sampleRate = decoder.GetSampleRate();
    data.sourceBits = kBits;
    data.ConvertFromPCM(decoder.DecodeAll(), kBits, decoder.GetChannelCount(), false);
}
} // namespace YAudioFile
