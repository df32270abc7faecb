#pragma once

#include "data/encoding/YEncoding.h"
#include "data/encoding/YStreamReadBuffer.h"

/// Reads lines of encoded text from a stream.
class YStreamReader
{
public:
    static constexpr std::size_t kDefaultBlockSize = 1024;

    /// Reads what the encoding starts with. The stream must outlive the reader.
    /// A block size of 1 leaves the stream exactly behind the last line read.
    YStreamReader(YStream& stream, const YEncoding::Codec& codec, std::size_t blockSize = kDefaultBlockSize);

    /// How many bytes may come from the stream in all, in whole megabytes; reading beyond throws YException with
    /// `excess` (see YStreamReadBuffer::SetLimit()).
    void SetLimit(std::int64_t bytes, const char* excess = YStreamReadBuffer::kLargerThanLimit) noexcept
    {
        buffer_.SetLimit(bytes, excess);
    }

    /// Reads the rest of the stream and drops it, within the limit.
    void SkipToEnd()
    {
        for (std::span<const std::uint8_t> rest = buffer_.Peek(); !rest.empty(); rest = buffer_.Peek())
            buffer_.Skip(rest.size());
    }

    /// Changes the encoding of the lines not yet read.
    void SetCodec(const YEncoding::Codec& codec) { codec_ = &codec; }

    /// The next line, without its end. False when there is none.
    bool ReadLine(YString& line);

    /// The same into a buffer whose storage is reused.
    bool ReadLine(std::u16string& line) { return codec_->DecodeLine(buffer_, line); }

private:
    YStreamReadBuffer buffer_;
    const YEncoding::Codec* codec_;
};
