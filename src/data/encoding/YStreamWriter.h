#pragma once

#include "data/encoding/YEncoding.h"
#include "data/encoding/YStreamWriteBuffer.h"

/// Writes encoded text to a stream. End with Flush(), which reports errors that the destructor cannot.
class YStreamWriter
{
public:
    static constexpr std::size_t kBlockSize = 1024;

    /// Writes what the encoding starts with. The stream must outlive the writer.
    YStreamWriter(YStream& stream, const YEncoding::Codec& codec);

    void WriteText(const YString& text);

    /// Writes the text and a line feed.
    void WriteLine(const YString& text);

    /// WriteText() for text that is UTF-8 already, in the form that the UTF-8 codec gives: that codec takes it as it
    /// stands, any other encodes it anew.
    void WriteUtf8(std::string_view text);

    /// Hands the pending bytes to the stream.
    void Flush() { buffer_.Flush(); }

private:
    YStreamWriteBuffer buffer_;
    const YEncoding::Codec& codec_;
};
