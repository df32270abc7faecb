#include "dsp/audiofiles/MpegContainers.h"
#include "dsp/audiofiles/MpegFrames.h"
#include "dsp/audiofiles/ReaderSupport.h"
#include "dsp/audiofiles/YAudioData.h"
#include "dsp/audiofiles/YAudioFile.h"

#include <mpg123.h>

#include <algorithm>
#include <memory>

namespace YAudioFile
{
namespace
{
constexpr int kBits = 16;
constexpr std::size_t kPCMWidth = kBits / 8;

/// The whole file, which is too long if it holds more than the budget: every frame decodes to more bytes of floats
/// than it has.
std::vector<std::uint8_t> ReadWholeFile(YStream& stream, std::int64_t maxBytes)
{
    std::vector<std::uint8_t> file = ReadUpTo(stream, maxBytes + 1);
    if (std::ssize(file) > maxBytes)
        throw YAudioTooLong(maxBytes);
    return file;
}

/// Decodes frames that are already in memory, so the C library never calls back into code that could throw. It is
/// handed them piece by piece, so that it holds no copy of them all.
class MpegDecoder
{
public:
    explicit MpegDecoder(std::span<const std::uint8_t> frames) : rest_(frames)
    {
        if (!handle_ || !Open())
            ThrowInvalidFileContents("Error decompressing MPEG stream.");
    }

    double GetSampleRate() const { return static_cast<double>(sampleRate_); }
    int GetChannelCount() const { return channelCount_; }

    /// Appends the samples up to the end, the first damaged frame or a change of format. Throws YAudioTooLong once
    /// they would take more than `maxBytes`.
    void DecodeInto(YAudioData& data, std::int64_t maxBytes)
    {
        std::array<std::uint8_t, 16 * 1024> block;
        for (int status = MPG123_OK; status == MPG123_OK;)
        {
            std::size_t size = 0;
            status = mpg123_read(handle_.get(), block.data(), block.size(), &size);
            if (status == MPG123_NEED_MORE && Feed())
                status = MPG123_OK;
            MakeRoom(data, static_cast<std::int64_t>(size / (kPCMWidth * channelCount_)), maxBytes);
            data.AppendPCM(std::span(block).first(size), kBits, false);
        }
        data.FinishAppending();
    }

private:
    /// Hands over the next piece of the frames. False when there is none left or the decoder refuses it.
    bool Feed()
    {
        constexpr std::size_t kPieceBytes = 64 * 1024;
        if (rest_.empty())
            return false;
        const std::span<const std::uint8_t> piece = rest_.first(std::min(rest_.size(), kPieceBytes));
        rest_ = rest_.subspan(piece.size());
        return mpg123_feed(handle_.get(), piece.data(), piece.size()) == MPG123_OK;
    }

    bool Open()
    {
        constexpr long kAnyRate = 0;
        mpg123_handle* const handle = handle_.get();
        if (mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_NO_RESYNC, 0.0) != MPG123_OK ||
            mpg123_format_none(handle) != MPG123_OK ||
            mpg123_format2(handle, kAnyRate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK ||
            mpg123_open_feed(handle) != MPG123_OK)
            return false;
        for (;;)
        {
            const int status = mpg123_getformat(handle, &sampleRate_, &channelCount_, nullptr);
            if (status != MPG123_NEED_MORE || !Feed())
                return status == MPG123_OK && channelCount_ > 0;
        }
    }

    std::span<const std::uint8_t> rest_; ///< not yet handed over
    std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> handle_{mpg123_new(nullptr, nullptr), mpg123_delete};
    long sampleRate_ = 0;
    int channelCount_ = 0;
};
} // namespace

void ReadMPEG(YAudioData& data, YStream& stream, std::int64_t maxBytes)
{
    const YClipFilling filling(data);
    const std::vector<std::uint8_t> frames = ExtractMpegFrames(ReadWholeFile(stream, maxBytes));
    const std::optional<MpegFrameHeader> first = ReadMpegFrameHeader(frames);
    if (!first)
        ThrowInvalidFileContents("Error initializing MPEG decoder.");

    // The headers alone may show that the samples cannot fit. Room for as many as they promise, within the budget.
    const MpegLength promised = CountMpegSamples(frames);
    const int channelCount = first->isMono ? 1 : 2;
    CheckDecodedSize(promised.least * channelCount, maxBytes);

    MpegDecoder decoder(frames);
    data.sampleRate = decoder.GetSampleRate();
    data.sourceBits = kBits;
    const std::int64_t room = maxBytes / std::int64_t{sizeof(float)} / decoder.GetChannelCount();
    StartClip(data, decoder.GetChannelCount(), std::min(promised.most, room), maxBytes);
    decoder.DecodeInto(data, maxBytes);
}
} // namespace YAudioFile
