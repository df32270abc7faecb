/*
 * Parses arbitrary bytes as an HTTP reply and aborts if an accepted reply has a negative length,
 * an overlong header or a redirect path without a leading slash.
 */
#include "core/object/YException.h"
#include "core/threads/YSynchronizer.h"
#include "data/network/YHTTPStream.h"
#include "data/streams/YMemoryStream.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try
    {
        YMemoryStream stream(data, static_cast<int32_t>(size));
        const YHTTPReply reply = YHTTPReply::Read(stream, kWaitForever);
        if (reply.contentLength < 0 || stream.GetPosition() > YHTTPReply::kMaxHeaderBytes)
            std::abort();

        const YString* const location = reply.headers.Find("Location");
        if (location != nullptr && !YHTTPStream::ParseURL(*location).path.StartsWith("/"))
            std::abort();
    }
    catch (const YException& error)
    {
        // ParseURL runs in the same try, so a malformed Location must give this code too.
        if (error.code != YErrorCode::InvalidHttpReply)
            std::abort();
    }
    return 0;
}
