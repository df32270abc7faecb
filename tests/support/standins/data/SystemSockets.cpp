// Only this machine can be reached: "localhost" is the one name that resolves, and other addresses refuse.

#include "data/network/SystemSockets.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace system_sockets
{
namespace
{
int Descriptor(Handle socket)
{
    return static_cast<int>(socket);
}

void SetTimeout(Handle socket, int option, uint32_t timeout)
{
    // Splits milliseconds into seconds and microseconds: 2500 gives 2 and 500000. A timeout of 0
    // gives a zero limit, which the socket takes as no limit.
    const timeval limit{timeout / 1000, timeout % 1000 * 1000};
    setsockopt(Descriptor(socket), SOL_SOCKET, option, &limit, sizeof(limit));
}

void SetBlocking(Handle socket, bool blocking)
{
    const int flags = fcntl(Descriptor(socket), F_GETFL);
    fcntl(Descriptor(socket), F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

int32_t Outcome(ssize_t count)
{
    // A blocking socket whose time limit runs out fails with EAGAIN, so that alone reads as a
    // timeout. A count of 0, which recv() gives once the peer has finished sending, passes through
    // as 0.
    if (count >= 0)
        return static_cast<int32_t>(count);
    return errno == EAGAIN ? kTimedOut : kClosed;
}
} // namespace

bool Start()
{
    return true;
}

void Stop() noexcept
{
}

std::optional<uint32_t> ParseAddress(const std::string& text)
{
    in_addr address{};
    // The result is in network byte order, the form StartConnect() compares and connects with.
    return inet_aton(text.c_str(), &address) != 0 ? std::optional(address.s_addr) : std::nullopt;
}

std::optional<HostEntry> FindHost(const std::string& name)
{
    return name == "localhost" ? std::optional(HostEntry{name, htonl(INADDR_LOOPBACK)}) : std::nullopt;
}

std::optional<std::string> GetLocalHostName()
{
    return "localhost";
}

std::optional<int> FindTcpProtocol()
{
    return IPPROTO_TCP;
}

std::optional<Handle> Create(int protocol)
{
    const int descriptor = socket(AF_INET, SOCK_STREAM, protocol);
    return descriptor >= 0 ? std::optional<Handle>(descriptor) : std::nullopt;
}

void Close(Handle socket) noexcept
{
    close(Descriptor(socket));
}

// Connecting does not block, so that it can be waited for in pieces; the socket blocks again once it is done.
ConnectState StartConnect(Handle socket, uint32_t address, uint16_t port)
{
    if (address != htonl(INADDR_LOOPBACK))
        return ConnectState::Failed;
    SetBlocking(socket, false);
    const sockaddr_in peer{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {address}};
    const int result = connect(Descriptor(socket), reinterpret_cast<const sockaddr*>(&peer), sizeof(peer));
    // errno is read before SetBlocking(), whose own system calls could change it. While the state
    // is Pending the socket stays non-blocking, until WaitConnected() settles it.
    if (result != 0 && errno == EINPROGRESS)
        return ConnectState::Pending;
    SetBlocking(socket, true);
    return result == 0 ? ConnectState::Connected : ConnectState::Failed;
}

ConnectState WaitConnected(Handle socket, uint32_t timeout)
{
    // A connection still under way has no error yet, so an interrupted wait must not read as one that was made.
    pollfd entry{.fd = Descriptor(socket), .events = POLLOUT, .revents = 0};
    // poll() takes a negative timeout as "wait forever", so a value above INT_MAX is cut to it
    // rather than wrapping round.
    const int ready = poll(&entry, 1, static_cast<int>(std::min<uint32_t>(timeout, INT_MAX)));
    if (ready == 0 || (ready < 0 && errno == EINTR))
        return ConnectState::Pending;
    int error = 0;
    socklen_t size = sizeof(error);
    // A failed connection makes the socket writable as well, so being ready proves nothing;
    // SO_ERROR tells the two apart.
    const bool connected =
        ready > 0 && getsockopt(Descriptor(socket), SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    SetBlocking(socket, true);
    return connected ? ConnectState::Connected : ConnectState::Failed;
}

int32_t Send(Handle socket, const char* data, int32_t size, uint32_t timeout)
{
    SetTimeout(socket, SO_SNDTIMEO, timeout);
    // Without MSG_NOSIGNAL, sending to a peer that has closed would raise SIGPIPE and by default
    // end the process. The count returned can be less than size.
    return Outcome(send(Descriptor(socket), data, static_cast<size_t>(size), MSG_NOSIGNAL));
}

int32_t Receive(Handle socket, char* data, int32_t size, uint32_t timeout)
{
    SetTimeout(socket, SO_RCVTIMEO, timeout);
    return Outcome(recv(Descriptor(socket), data, static_cast<size_t>(size), 0));
}
} // namespace system_sockets
