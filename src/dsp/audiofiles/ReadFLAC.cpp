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

/// What the decoder's callbacks work on.
struct YFLACReadState
{
    YStream& stream;
    std::int64_t maxBytes;
    FLAC__StreamMetadata_StreamInfo info{};
    std::array<std::vector<std::int32_t>, YAudioData::kMaxChannels> channels; ///< left-justified in 32 bits
    std::exception_ptr failure; ///< held here so that it does not unwind through the C library

    bool HasUsableFormat() const
    {
        return info.bits_per_sample >= kMinBits && info.bits_per_sample <= kMaxBits && info.total_samples >= 1 &&
               info.sample_rate >= kMinSampleRate && info.channels >= 1 && info.channels <= channels.size();
    }

    /// Throws before the first frame is kept if the stated length is beyond the budget, and before the frame that
    /// would take the clip beyond it, however short the stated length.
    void CheckLength(const FLAC__FrameHeader& header) const
    {
        const std::int64_t length = std::max(static_cast<std::int64_t>(channels[0].size() + header.blocksize),
                                             static_cast<std::int64_t>(info.total_samples));
        CheckDecodedSize(length * info.channels, maxBytes);
    }

    /// Room for a checked frame in every collector. The first takes the stated length, so that a file which holds
    /// what it states is collected without a copy; one that holds more grows, but never beyond the budget.
    void MakeRoom(const FLAC__FrameHeader& header)
    {
        const auto stated = static_cast<std::size_t>(info.total_samples);
        const auto most = static_cast<std::size_t>(maxBytes / std::int64_t{sizeof(std::int32_t)} / header.channels);
        for (std::vector<std::int32_t>& samples : std::span(channels).first(header.channels))
        {
            const std::size_t needed = samples.size() + header.blocksize;
            if (needed > samples.capacity())
                samples.reserve(std::max(needed, std::min(std::max(stated, 2 * samples.capacity()), most)));
        }
    }
};

FLAC__StreamDecoderReadStatus FLACReadCallback(const FLAC__StreamDecoder*, FLAC__byte* buffer, std::size_t* size,
                                               void* client) noexcept
{
    auto& state = *static_cast<YFLACReadState*>(client);
    if (*size == 0)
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
    if (metadata->type == FLAC__METADATA_TYPE_STREAMINFO)
        static_cast<YFLACReadState*>(client)->info = metadata->data.stream_info;
}

FLAC__StreamDecoderWriteStatus FLACWriteCallback(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                                 const FLAC__int32* const* blocks, void* client) noexcept
{
    auto& state = *static_cast<YFLACReadState*>(client);
    const FLAC__FrameHeader& header = frame->header;
    if (!state.HasUsableFormat() || header.channels != state.info.channels)
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    try
    {
        state.CheckLength(header);
        state.MakeRoom(header);
        const unsigned shift = kMaxBits - state.info.bits_per_sample;
        for (unsigned channel = 0; channel < header.channels; ++channel)
        {
            for (const std::int32_t sample : std::span(blocks[channel], header.blocksize))
                state.channels[channel].push_back(sample << shift);
        }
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
    YFLACReadState state{stream, maxBytes};
    if (!Decode(state) || !state.HasUsableFormat())
        throw YException("Could not load flac file.");

    const auto channelCount = static_cast<int>(state.info.channels);
    data.sourceBits = static_cast<int>(state.info.bits_per_sample);
    data.Create(channelCount, static_cast<int>(state.channels[0].size()), state.info.sample_rate, false);
    for (int channel = 0; channel < channelCount; ++channel)
    {
        // A second format block can raise the channel count after frames have been collected.
        state.channels[channel].resize(data.GetLength());
        data.ConvertChannel(channel, state.channels[channel].data());
    }
}
} // namespace YAudioFile
