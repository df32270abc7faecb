#pragma once

#include "core/containers/YArray.h"
#include "data/network/YHTTPReply.h"
#include "data/network/YTCPClient.h"

/// Names and values in the order in which they are sent. The values are escaped; the names go as they are.
using YFormFields = YArray<YAttribute>;

/// Where a request goes.
struct YHTTPAddress
{
    static constexpr uint16_t kDefaultPort = 80;

    YString host;
    YString path = "/";
    uint16_t port = kDefaultPort;

    bool operator==(const YHTTPAddress&) const = default;
};

/// One HTTP/1.0 request, without encryption. Every step blocks the calling thread, though never for longer than
/// the time-out while the server is silent. Failures throw YException, after which the stream is of no further use.
///
///     YHTTPStream http;
///     http.OpenWithQuery(YHTTPStream::ParseURL(url), {{"version", version}});
///     if (http.SendRequest(1))
///         text = http.ReadAllText(false);
class YHTTPStream : public YTCPClient
{
public:
    /// Splits "[scheme://]host[:port][/path]". The scheme is ignored.
    static YHTTPAddress ParseURL(const YString& url);

    /// Connects and prepares a GET with the fields in its query.
    void OpenWithQuery(const YHTTPAddress& address, const YFormFields& fields = {});

    /// Connects and prepares a POST with the fields in its body.
    void Open(const YHTTPAddress& address, const YFormFields& fields = {});

    /// Sends the request and reads the reply's header, following at most `redirects` redirections.
    /// Returns whether the final status is 2xx. Either way, Read() then delivers the body. A redirection is followed
    /// only on the same host and port, which a POST is sent to again as it was: one to another server throws, so that
    /// what the request carries goes nowhere else.
    bool SendRequest(int redirects);

    const YHTTPReply& GetReply() const noexcept { return reply_; }

    /// The name's case does not matter. Throws if the reply has no such header.
    YString GetReplyHeader(const YString& name) const;

    /// The length of the body as the server states it, or 0.
    int64_t GetSize() override { return reply_.contentLength; }

private:
    enum class Method
    {
        Get,
        Post,
    };

    void Prepare(Method method, const YHTTPAddress& address, const YFormFields& fields);
    void Reopen();
    void WriteRequest();
    void Redirect(const YString& location);

    Method method_ = Method::Get;
    YHTTPAddress address_;
    YString form_; ///< the encoded fields: the query of a GET, the body of a POST
    YHTTPReply reply_;
};
