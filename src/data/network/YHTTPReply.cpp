/*
 * Parses the start of an HTTP reply into a YHTTPReply: the status line first, then the header
 * lines up to the empty one. Read() pulls the text through LimitedHeaderStream, which counts bytes
 * and time, so the limits hold wherever the parser stands. Malformed input leaves through
 * ThrowInvalidReply().
 */
#include "data/network/YHTTPReply.h"

#include "core/object/YException.h"
#include "core/time/SystemClock.h"
#include "data/encoding/YStreamReader.h"
#include "data/streams/YStream.h"

#include <algorithm>

namespace
{
[[noreturn]] void ThrowInvalidReply(const YString& message)
{
    ThrowError(YErrorCode::InvalidHttpReply, message);
}

/// Keeps a server from holding the reader with a header that never ends.
class LimitedHeaderStream final : public YStream
{
public:
    LimitedHeaderStream(YStream& source, uint32_t timeout) : source_(source), timeout_(timeout) {}

    int32_t Read(void* data, int32_t size) override
    {
        // The clock starts at the first byte, not at the request, so a server that thinks for long
        // before it answers is left to the time-out of the source stream.
        const bool isLate = bytesRead_ > 0 && GetTickMilliseconds() - firstByteTime_ > timeout_;
        if (isLate || bytesRead_ >= YHTTPReply::kMaxHeaderBytes)
            ThrowInvalidReply("Invalid HTTP reply header.");

        // An end of data reported as -1 must not lower the count of bytes.
        const int32_t count = std::max(source_.Read(data, size), 0);
        if (bytesRead_ == 0)
            firstByteTime_ = GetTickMilliseconds();
        bytesRead_ += count;
        return count;
    }

private:
    YStream& source_;
    uint32_t timeout_;
    uint32_t firstByteTime_ = 0;
    int32_t bytesRead_ = 0;
};

void ReadStatusLine(YStreamReader& reader, YHTTPReply& reply)
{
    constexpr int kStatusDigits = 3;
    YString line;
    if (!reader.ReadLine(line))
        ThrowInvalidReply("Invalid HTTP reply header.");
    const int space = line.Find(u' ');
    if (space < 0)
        ThrowInvalidReply("Invalid HTTP reply header line.");

    // "HTTP/1.1 404 Not Found" has its first space at 8, so the status is the three characters
    // from 9, "404", and the reason is the trimmed rest, "Not Found".
    reply.status = static_cast<int32_t>(YString::ParseInt(line.Mid(space + 1, kStatusDigits)));
    reply.reason = line.Mid(space + 1 + kStatusDigits).Trimmed();
}

void ReadHeaderLines(YStreamReader& reader, YHTTPReply& reply)
{
    std::vector<YAttribute> headers;
    for (YString line;;)
    {
        if (!reader.ReadLine(line))
            ThrowInvalidReply("YHTTPStream reading HTTP reply header.");
        if (line.IsEmpty())
            break;
        const int colon = line.Find(u':');
        if (colon < 0)
            ThrowInvalidReply("YHTTPStream invalid HTTP reply header line.");

        YAttribute header{line.Left(colon).Trimmed(), line.Mid(colon + 1).Trimmed()};
        // A negative length becomes 0, and of several such lines the last one counts.
        if (header.name.EqualsNoCase("Content-length"))
            reply.contentLength = std::max<int64_t>(YString::ParseInt(header.value), 0);
        headers.push_back(std::move(header));
    }
    reply.headers = YAttributeList(std::move(headers));
}
} // namespace

YHTTPReply YHTTPReply::Read(YStream& stream, uint32_t timeout)
{
    // A reader that fetched more would swallow the beginning of the body, which the caller reads
    // from `stream` itself.
    constexpr size_t kNoReadAhead = 1;
    LimitedHeaderStream limited(stream, timeout);
    YStreamReader reader(limited, YEncoding::GetCodec("utf-8"), kNoReadAhead);

    YHTTPReply reply;
    ReadStatusLine(reader, reply);
    ReadHeaderLines(reader, reply);
    return reply;
}
