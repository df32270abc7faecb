#include "data/encoding/YStreamWriter.h"

YStreamWriter::YStreamWriter(YStream& stream, const YEncoding::Codec& codec)
    : buffer_(stream, kBlockSize), codec_(codec)
{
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
