/*
 * Runs a small HTTP server on the loopback address for tests and offers helpers to take requests
 * apart and build replies. The constructor listens, names the server as the maker's host and
 * starts a thread, which takes one connection at a time: it receives a request, records it, asks
 * the responder and sends the reply. The test's thread and the server's share the request list
 * under a mutex, and the stop flag as an atomic. The destructor sets that flag, wakes the thread
 * and joins it before the listener is closed.
 */
#include "support/data/LoopbackHttpServer.h"

#include "core/threads/SystemThread.h"
#include "data/network/MakerServer.h"
#include "data/network/SystemSockets.h"
#include "data/network/YNetEntity.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#ifdef _WIN32
#include <winsock.h>
using socklen_t = int;
#else
#include <arpa/inet.h>
using SOCKET = int;
#endif

namespace
{
constexpr uint32_t kTimeout = 60'000;

// A '%' and the two hex digits after it become one byte, so "%41" gives "A". A '+' stays as it is.
std::string PercentDecode(std::string_view text)
{
    std::string decoded;
    for (size_t index = 0; index < text.size(); ++index)
    {
        if (text[index] != '%')
        {
            decoded += text[index];
            continue;
        }
        decoded += static_cast<char>(std::stoi(std::string(text.substr(index + 1, 2)), nullptr, 16));
        // Skips the two digits; the loop's own step then passes the '%'.
        index += 2;
    }
    return decoded;
}

// The name is matched with exactly this case. Without the field the length is 0, so the request
// counts as complete once its header is there.
size_t GetContentLength(const std::string& head)
{
    constexpr std::string_view kName = "Content-Length:";
    const size_t start = head.find(kName);
    return start == std::string::npos ? 0 : std::stoul(head.substr(start + kName.size()));
}

/// Stops early if the client has gone.
/// With a pause, one byte at a time.
void SendAll(uintptr_t connection, std::string_view bytes, uint32_t pause, const std::atomic<bool>& stopping)
{
    // Testing the flag before each send lets the destructor cut a slow trickle short instead of
    // waiting for its end.
    while (!bytes.empty() && !stopping)
    {
        if (pause > 0)
            YSleep(pause);
        const auto size = static_cast<int32_t>(pause > 0 ? 1 : bytes.size());
        const int32_t count = system_sockets::Send(connection, bytes.data(), size, kTimeout);
        if (count <= 0)
            return;
        // A send may take fewer bytes than offered, so the rest goes in the next round.
        bytes.remove_prefix(static_cast<size_t>(count));
    }
}
} // namespace

std::string HttpRequest::GetMethod() const
{
    return head.substr(0, head.find(' '));
}

std::string HttpRequest::GetTarget() const
{
    const size_t start = head.find(' ') + 1;
    // For "GET /a?x=1 HTTP/1.0" the target starts at 4 and the next space is at 10, which leaves
    // the 6 characters "/a?x=1".
    return head.substr(start, head.find(' ', start) - start);
}

std::string HttpRequest::GetPath() const
{
    const std::string target = GetTarget();
    return target.substr(0, target.find('?'));
}

std::vector<std::pair<std::string, std::string>> HttpRequest::GetFields() const
{
    const std::string target = GetTarget();
    // A target without a query is as long as its path, and the minimum then keeps substr() in
    // range and gives an empty form.
    const std::string form = body.empty() ? target.substr(std::min(GetPath().size() + 1, target.size())) : body;

    std::vector<std::pair<std::string, std::string>> fields;
    for (size_t start = 0; start < form.size();)
    {
        const std::string field = form.substr(start, form.find('&', start) - start);
        const size_t equals = field.find('=');
        fields.emplace_back(field.substr(0, equals), PercentDecode(field.substr(equals + 1)));
        // Steps over the field and its '&'. In "a=1&b=2" the second field starts at 4, and after
        // it the start is 8, beyond the 7 characters, which ends the loop.
        start += field.size() + 1;
    }
    return fields;
}

// Where a name occurs more than once, the first value is returned.
std::optional<std::string> HttpRequest::FindField(std::string_view name) const
{
    for (const auto& [fieldName, value] : GetFields())
    {
        if (fieldName == name)
            return value;
    }
    return std::nullopt;
}

std::string HttpReply(std::string_view body, std::string_view status, std::string_view headers)
{
    // The length is counted from the body, so "7.11" is announced as 4 bytes. The last line break
    // before the body makes the empty line that ends the header.
    return "HTTP/1.0 " + std::string(status) + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
           std::string(headers) + "\r\n" + std::string(body);
}

LoopbackHttpServer::LoopbackHttpServer(Responder responder) : responder_(std::move(responder))
{
    InitializeWinSock();
    const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto* const generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof(address);
    // The port in the address is 0, so the system picks a free one, and getsockname() writes it
    // back into the address.
    if (bind(listener, generic, size) != 0 || listen(listener, SOMAXCONN) != 0 ||
        getsockname(listener, generic, &size) != 0)
    {
        throw std::runtime_error("cannot listen on the loopback address");
    }

    listener_ = static_cast<uintptr_t>(listener);
    port_ = ntohs(address.sin_port);
    // GetURL() needs the port, so this comes after it is set, and the thread starts last, when all
    // that it uses is ready.
    SetMakerServerHost(GetURL({}));
    thread_ = std::thread(&LoopbackHttpServer::Serve, this);
}

LoopbackHttpServer::LoopbackHttpServer(std::vector<std::string> replies)
    : LoopbackHttpServer([replies = std::move(replies), next = size_t{0}](const HttpRequest&) mutable {
          // With two replies the indexes run 0, 1, 1 and so on. The list must not be empty, as
          // at() would throw. The counter needs no lock, because only the server's thread calls
          // the responder.
          return replies.at(std::min(next++, replies.size() - 1));
      })
{
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    SetMakerServerHost({});
    // Must be set before the waking connection is made, or the thread could go back to waiting in
    // accept() with nothing left to end it.
    stopping_ = true;

    // One last connection ends the wait in accept().
    const uintptr_t waker = system_sockets::Create(IPPROTO_TCP).value();
    if (system_sockets::StartConnect(waker, htonl(INADDR_LOOPBACK), port_) == system_sockets::ConnectState::Pending)
        system_sockets::WaitConnected(waker, kTimeout);
    system_sockets::Close(waker);
    // The thread uses the listener until it ends, so the listener is closed only after the join.
    thread_.join();
    system_sockets::Close(listener_);
}

YString LoopbackHttpServer::GetURL(const YString& path) const
{
    return "127.0.0.1:" + YString::FromUInt(port_) + path;
}

std::vector<HttpRequest> LoopbackHttpServer::GetRequests() const
{
    const std::lock_guard lock(requestsMutex_);
    return requests_;
}

void LoopbackHttpServer::Serve()
{
    std::vector<uintptr_t> silent;
    while (!stopping_)
    {
        const auto connection = static_cast<uintptr_t>(accept(static_cast<SOCKET>(listener_), nullptr, nullptr));
        // Empty text rather than no value: a connection that brings no complete request, such as
        // the destructor's, is closed and not kept silent.
        std::optional<std::string> reply = "";
        if (const std::optional<HttpRequest> request = ReceiveRequest(connection))
        {
            {
                const std::lock_guard lock(requestsMutex_);
                requests_.push_back(*request);
            }
            // Called without the lock, so a responder may itself call GetRequests().
            reply = responder_(*request);
        }

        if (!reply)
        {
            silent.push_back(connection);
            continue;
        }
        // The header goes out whole, so that only the body trickles.
        const std::string_view bytes = *reply;
        // A reply without an empty line has a header size of 0 and is sent as body throughout,
        // with the pause.
        const size_t headerEnd = bytes.find("\r\n\r\n");
        const size_t headerSize = headerEnd == std::string_view::npos ? 0 : headerEnd + 4;
        SendAll(connection, bytes.substr(0, headerSize), 0, stopping_);
        SendAll(connection, bytes.substr(headerSize), bytePause, stopping_);
        system_sockets::Close(connection);
    }
    // Silent connections stay open until the server stops, so their clients see no end before
    // that.
    std::ranges::for_each(silent, system_sockets::Close);
}

std::optional<HttpRequest> LoopbackHttpServer::ReceiveRequest(uintptr_t connection) const
{
    std::string received;
    std::array<char, 4096> buffer{};
    while (!stopping_)
    {
        const int32_t count = system_sockets::Receive(connection, buffer.data(), buffer.size(), kTimeout);
        // The client has closed, the call has failed or the time is up; what came so far is
        // dropped.
        if (count <= 0)
            break;
        received.append(buffer.data(), static_cast<size_t>(count));

        if (const size_t emptyLine = received.find("\n\n"); emptyLine != std::string::npos)
        {
            const std::string head = received.substr(0, emptyLine + 2);
            // A body can arrive in later pieces than its header. With a head of 80 bytes and a
            // length of 5, reading goes on until 85 bytes are there.
            if (received.size() >= head.size() + GetContentLength(head))
                return HttpRequest{head, received.substr(head.size())};
        }
    }
    return std::nullopt;
}
