/*
 * Connects a codec to a read buffer to deliver text line by line.
 */
#include "data/encoding/YStreamReader.h"

YStreamReader::YStreamReader(YStream& stream, const YEncoding::Codec& codec, std::size_t blockSize)
    : buffer_(stream, blockSize), codec_(&codec)
{
    // Reads the stream directly, which works because the buffer has taken nothing yet.
    codec.BeginReading(stream);
}

bool YStreamReader::ReadLine(YString& line)
{
    std::u16string units;
    const bool found = ReadLine(units);
    line = YString(units);
    return found;
}
