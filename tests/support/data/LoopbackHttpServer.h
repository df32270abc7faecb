#pragma once

#include "core/text/YString.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

/// A request as it arrived.
struct HttpRequest
{
    std::string head; ///< the request line and the header, up to and including the empty line
    std::string body;

    /// "GET" or "POST".
    std::string GetMethod() const;

    /// The path with its query.
    std::string GetTarget() const;
    std::string GetPath() const;

    /// The decoded fields of the body or, if there is none, of the query, in their order.
    std::vector<std::pair<std::string, std::string>> GetFields() const;

    /// The decoded value of a field, or nothing.
    std::optional<std::string> FindField(std::string_view name) const;
};

/// A whole reply. Each line of `headers` ends in "\r\n".
std::string HttpReply(std::string_view body, std::string_view status = "200 OK", std::string_view headers = {});

/// A real HTTP server on a free port of this machine, in both builds. While it lives it is also the maker's server.
///
///     LoopbackHttpServer server({HttpReply("7.11")});
///     CheckForUpdate();
///     EXPECT_EQ(server.GetRequests().at(0).GetPath(), "/updatecheck.php");
class LoopbackHttpServer
{
public:
    /// Runs on the server's thread and gives the bytes to send before the connection is closed.
    /// If it gives nothing, the connection stays open and silent.
    using Responder = std::function<std::optional<std::string>(const HttpRequest&)>;

    explicit LoopbackHttpServer(Responder responder);

    /// Sends the replies in their order, and the last one to every further request.
    explicit LoopbackHttpServer(std::vector<std::string> replies);
    explicit LoopbackHttpServer(std::initializer_list<std::string> replies) : LoopbackHttpServer(std::vector(replies))
    {
    }

    ~LoopbackHttpServer();

    uint16_t GetPort() const { return port_; }

    /// "127.0.0.1:port" and the path.
    YString GetURL(const YString& path) const;

    /// A request is listed before its reply is sent.
    std::vector<HttpRequest> GetRequests() const;

    /// Milliseconds before each byte of a reply's body, for a server that keeps a connection alive with a trickle.
    /// The header, up to its empty line, is sent at once.
    std::atomic<uint32_t> bytePause = 0;

private:
    void Serve();
    std::optional<HttpRequest> ReceiveRequest(uintptr_t connection) const;

    Responder responder_;
    uintptr_t listener_ = 0;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_ = false;
    mutable std::mutex requestsMutex_;
    std::vector<HttpRequest> requests_;
    std::thread thread_;
};
