#include "core/object/YException.h"
#include "data/streams/YStream.h"
#include "dsp/audiofiles/ReaderSupport.h"
#include "dsp/audiofiles/YAudioData.h"
#include "dsp/audiofiles/YAudioFile.h"

#include <FLAC/stream_decoder.h>

#include <algorithm>
#include <exception>
#include <memory>

namespace YAudioFile
{
namespace
{
constexpr unsigned kMinBits = 8;
constexpr unsigned kMaxBits = 32;
constexpr unsigned kMinSampleRate = 11000;

/// What the decoder's callbacks work on. The samples go straight into the clip, which the first frame starts with
/// room for the length that the stream states. A length of 0 is not stated, as an encoder that writes to a pipe cannot
/// go back to fill it in: then the clip grows frame by frame to the end of the stream, within the budget.
struct YFLACReadState
{
    YStream& stream;
    YAudioData& data;
    std::int64_t maxBytes;
    FLAC__StreamMetadata_StreamInfo info{};
    bool started = false;
    std::exception_ptr failure; ///< held here so that it does not unwind through the C library

    bool HasUsableFormat() const
    {
        return info.bits_per_sample >= kMinBits && info.bits_per_sample <= kMaxBits &&
               info.sample_rate >= kMinSampleRate && info.channels >= 1 && info.channels <= YAudioData::kMaxChannels;
    }

    /// Whether a frame is in the format that the stream information states, as the clip takes it from there. A frame
    /// header may leave its depth and rate to the stream information, which the decoder then fills in.
    bool Agrees(const FLAC__FrameHeader& header) const
    {
        return header.channels == info.channels && header.bits_per_sample == info.bits_per_sample &&
               header.sample_rate == info.sample_rate &&
               (!started || static_cast<int>(header.channels) == data.GetChannelCount());
    }

    /// Refuses a stated length beyond the budget before a frame is decoded.
    void TakeInfo(const FLAC__StreamMetadata_StreamInfo& stated)
    {
        info = stated;
        if (HasUsableFormat())
            CheckDecodedSize(static_cast<std::int64_t>(info.total_samples) * info.channels, maxBytes);
    }

    /// Appends a frame, growing the clip within the budget if the file holds more than it states.
    void Keep(const FLAC__FrameHeader& header, const FLAC__int32* const* samples)
    {
        if (!started)
            StartClip(data, static_cast<int>(info.channels), static_cast<std::int64_t>(info.total_samples), maxBytes);
        started = true;
        MakeRoom(data, header.blocksize, maxBytes);
        data.AppendInt32(std::span(samples, header.channels), static_cast<int>(header.blocksize),
                         static_cast<int>(info.bits_per_sample));
    }
};

FLAC__StreamDecoderReadStatus FLACReadCallback(const FLAC__StreamDecoder*, FLAC__byte* buffer, std::size_t* size,
                                               void* client) noexcept
{
    auto& state = *static_cast<YFLACReadState*>(client);
    if (*size == 0 || state.failure)
        return FLAC__STREAM_DECODER_READ_STATUS_ABORT;
    try
    {
        *size = std::max(state.stream.Read(buffer, static_cast<std::int32_t>(*size)), 0);
        return *size == 0 ? FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM : FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
    }
    catch (...)
    {
        state.failure = std::current_exception();
        return FLAC__STREAM_DECODER_READ_STATUS_ABORT;
    }
}

void FLACMetadataCallback(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* client) noexcept
{
    if (metadata->type != FLAC__METADATA_TYPE_STREAMINFO)
        return;
    auto& state = *static_cast<YFLACReadState*>(client);
    try
    {
        state.TakeInfo(metadata->data.stream_info);
    }
    catch (...)
    {
        state.failure = std::current_exception(); // the next read ends the decoding
    }
}

FLAC__StreamDecoderWriteStatus FLACWriteCallback(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                                 const FLAC__int32* const* blocks, void* client) noexcept
{
    auto& state = *static_cast<YFLACReadState*>(client);
    // A frame that the stream information misstates would play as other samples, too loud or too soft, or too fast
    // or too slow.
    if (state.failure || !state.HasUsableFormat() || !state.Agrees(frame->header))
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    try
    {
        state.Keep(frame->header, blocks);
        return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    }
    catch (...)
    {
        state.failure = std::current_exception();
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
}

/// The decoder finds the next good frame by itself.
void IgnoreDamage(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) noexcept
{
}

bool Decode(YFLACReadState& state)
{
    const std::unique_ptr<FLAC__StreamDecoder, decltype(&FLAC__stream_decoder_delete)> decoder(
        FLAC__stream_decoder_new(), FLAC__stream_decoder_delete);
    if (!decoder)
        throw YException("Error allocating flac decoder.");

    // One pass from front to back needs none of the four callbacks for seeking.
    if (FLAC__stream_decoder_init_stream(decoder.get(), FLACReadCallback, nullptr, nullptr, nullptr, nullptr,
                                         FLACWriteCallback, FLACMetadataCallback, IgnoreDamage,
                                         &state) != FLAC__STREAM_DECODER_INIT_STATUS_OK)
        throw YException("Error initializing flac decoder.");

    const bool finished = FLAC__stream_decoder_process_until_end_of_stream(decoder.get());
    if (state.failure)
        std::rethrow_exception(state.failure);
    return finished;
}
} // namespace

void ReadFLAC(YAudioData& data, YStream& stream, std::int64_t maxBytes)
{
    const YClipFilling filling(data);
    YFLACReadState state{stream, data, maxBytes};
    if (!Decode(state) || !state.HasUsableFormat())
        throw YException("Could not load flac file.");
    if (!state.started)
        StartClip(data, static_cast<int>(state.info.channels), 0, maxBytes);
    data.FinishAppending();
    data.sampleRate = state.info.sample_rate;
    data.sourceBits = static_cast<int>(state.info.bits_per_sample);
}
} // namespace YAudioFile
