/*
 * Sends a form as a GET or POST over a fresh TCP connection and follows redirections on the same
 * server. Opening stores the method, address and encoded fields and connects; SendRequest() then
 * writes the request from that state and reads the reply's header. A redirection changes the
 * stored path, reconnects and goes round again, so the state always describes the next request to
 * write.
 */
#include "data/network/YHTTPStream.h"

#include "core/object/YException.h"
#include "core/text/YStringList.h"
#include "data/files/YFile.h"
#include "data/network/PercentEncoding.h"

namespace
{
// The fields a=1 and b=2 become "a=1&b=2"; no fields give an empty text.
YString EncodeForm(const YFormFields& fields)
{
    YStringList pairs;
    for (const auto& [name, value] : fields)
        pairs.Add(name + u'=' + PercentEncodeValue(value));
    return pairs.Join("&");
}

/// The index of the "://" that ends a scheme, or -1. One inside the path or query is part of those.
int FindSchemeEnd(const YString& url)
{
    const int mark = url.Find("://");
    return mark >= 0 && url.Find(u'/') > mark && !url.Left(mark).Contains(u'?') ? mark : -1;
}

YString WithoutQuery(const YString& path)
{
    const int mark = path.Find(u'?');
    return mark >= 0 ? path.Left(mark) : path;
}
} // namespace

YHTTPAddress YHTTPStream::ParseURL(const YString& url)
{
    const int schemeEnd = FindSchemeEnd(url);
    YHTTPAddress address{.host = schemeEnd >= 0 ? url.Mid(schemeEnd + 3) : url};

    if (const int slash = address.host.Find(u'/'); slash >= 0)
    {
        address.path = address.host.Mid(slash);
        address.host.Remove(slash);
    }
    if (const int colon = address.host.Find(u':'); colon >= 0)
    {
        const auto port = static_cast<uint16_t>(YString::ParseInt(address.host.Mid(colon + 1)));
        // Connect() takes 0 to mean the port that the peer already has, so 0 must not get that
        // far.
        address.port = port != 0 ? port : YHTTPAddress::kDefaultPort;
        address.host.Remove(colon);
    }
    return address;
}

void YHTTPStream::OpenWithQuery(const YHTTPAddress& address, const YFormFields& fields)
{
    Prepare(Method::Get, address, fields);
}

void YHTTPStream::Open(const YHTTPAddress& address, const YFormFields& fields)
{
    Prepare(Method::Post, address, fields);
}

bool YHTTPStream::SendRequest(int redirects)
{
    for (;; --redirects)
    {
        WriteRequest();
        reply_ = YHTTPReply::Read(*this, GetTimeout());
        // With `redirects` at 1, one redirection is followed; a second one ends the loop and
        // returns false, with its reply kept for GetReply().
        if (redirects < 1 || !reply_.IsRedirect())
            return reply_.IsSuccess();
        // A redirection without a Location throws here.
        Redirect(GetReplyHeader("Location"));
    }
}

YString YHTTPStream::GetReplyHeader(const YString& name) const
{
    const YString* const value = reply_.headers.Find(name);
    if (value == nullptr)
        ThrowError(YErrorCode::InvalidHttpReply, "Requested HTTP header not found.");
    return *value;
}

void YHTTPStream::Prepare(Method method, const YHTTPAddress& address, const YFormFields& fields)
{
    method_ = method;
    address_ = address;
    form_ = EncodeForm(fields);
    // Forgets the reply to an earlier request, so the status is -1 until the new one has been
    // read.
    reply_ = {};
    Reopen();
}

void YHTTPStream::Reopen()
{
    CreateSocket();
    // The peer is a separate object without a token or time-out of its own, so the lookup is given
    // those of the stream.
    GetPeer().SetHost(address_.host, GetStopToken(), GetTimeout());
    Connect(address_.port);
}

void YHTTPStream::WriteRequest()
{
    // The maker's server expects lines that end in a line feed alone.
    const YString path = PercentEncodePath(address_.path);
    YString request;
    if (method_ == Method::Post)
    {
        request = "POST " + path + " HTTP/1.0\nContent-Type: application/x-www-form-urlencoded\n";
        // The length counts bytes of UTF-8, not characters, which differ when a field name is not
        // plain ASCII.
        request += "Content-Length: " + YString::FromUInt(form_.ToUtf8().size()) + u'\n';
    }
    else
    {
        request = "GET " + (form_.IsEmpty() ? path : path + u'?' + form_) + " HTTP/1.0\n";
    }
    request += "Host: " + address_.host + u':' + YString::FromUInt(address_.port) + "\nConnection: Close\n\n";
    if (method_ == Method::Post)
        request += form_;
    WriteText(request);
}

void YHTTPStream::Redirect(const YString& location)
{
    if (FindSchemeEnd(location) >= 0 || location.StartsWith("//"))
    {
        // The request carries the user's data, which is meant for the server that it was addressed to alone.
        const YHTTPAddress next = ParseURL(location.StartsWith("//") ? location.Mid(2) : location);
        if (!next.host.EqualsNoCase(address_.host) || next.port != address_.port)
        {
            ThrowError(YErrorCode::InvalidHttpReply,
                       "The server {0}:{1} redirected the request to another server, {2}:{3}, where it was not sent.",
                       address_.host, address_.port, next.host, next.port);
        }
        address_.path = next.path;
    }
    else
    {
        // A relative location replaces the last part of the current path. The query is cut off
        // first, since it may contain slashes.
        const YString path =
            location.StartsWith("/") ? location : YFile::SiblingPath(WithoutQuery(address_.path), location);
        address_.path = path.StartsWith("/") ? path : "/" + path;
    }

    // The location has its own query, if any. A POST is sent again as it was.
    if (method_ == Method::Get)
        form_.Clear();
    Reopen();
}
