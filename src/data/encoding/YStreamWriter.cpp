/*
 * Encodes text through a codec into a buffer that reaches the stream in blocks.
 */
#include "data/encoding/YStreamWriter.h"

YStreamWriter::YStreamWriter(YStream& stream, const YEncoding::Codec& codec)
    : buffer_(stream, kBlockSize), codec_(codec)
{
    // Bypasses the buffer, which is still empty, so the mark comes first.
    codec.BeginWriting(stream);
}

void YStreamWriter::WriteText(const YString& text)
{
    codec_.EncodeText(buffer_, text.ToWide());
}

void YStreamWriter::WriteLine(const YString& text)
{
    codec_.EncodeLine(buffer_, text.ToWide());
}

void YStreamWriter::WriteUtf8(std::string_view text)
{
    // Codecs are single constants, so comparing addresses identifies UTF-8, whose bytes need no
    // conversion.
    if (&codec_ == &YEncoding::GetDefaultCodec())
        buffer_.Put(text);
    else
        codec_.EncodeText(buffer_, YString::FromUtf8(text).ToWide());
}
