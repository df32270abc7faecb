#pragma once

#include "data/xml/YAttributeList.h"

class YStream;

/// The status line and header of an HTTP reply.
struct YHTTPReply
{
    static constexpr int32_t kMaxHeaderBytes = 32 * 1024;

    /// Reads up to the empty line and not a byte further, so that the stream stands at the body.
    /// Throws YException with YErrorCode::InvalidHttpReply if the header is malformed, cut off, longer than
    /// kMaxHeaderBytes, or still trickling in after `timeout` milliseconds.
    static YHTTPReply Read(YStream& stream, uint32_t timeout);

    bool IsSuccess() const noexcept { return status / 100 == 2; }
    bool IsRedirect() const noexcept { return status / 100 == 3; }

    int32_t status = -1; ///< -1 before there is a reply
    YString reason;
    int64_t contentLength = 0; ///< what the server claims, or 0: never size a buffer by it
    YAttributeList headers;
};
