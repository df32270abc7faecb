// Only this machine can be reached: "localhost" is the one name that resolves, and other addresses refuse.

#include "data/network/SystemSockets.h"

#include <arpa/inet.h>
#include <cerrno>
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
    const timeval limit{timeout / 1000, timeout % 1000 * 1000};
    setsockopt(Descriptor(socket), SOL_SOCKET, option, &limit, sizeof(limit));
}

int32_t Outcome(ssize_t count)
{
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

bool Connect(Handle socket, uint32_t address, uint16_t port, uint32_t timeout)
{
    SetTimeout(socket, SO_SNDTIMEO, timeout);
    const sockaddr_in peer{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {address}};
    return address == htonl(INADDR_LOOPBACK) &&
           connect(Descriptor(socket), reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)) == 0;
}

int32_t Send(Handle socket, const char* data, int32_t size, uint32_t timeout)
{
    SetTimeout(socket, SO_SNDTIMEO, timeout);
    return Outcome(send(Descriptor(socket), data, static_cast<size_t>(size), MSG_NOSIGNAL));
}

int32_t Receive(Handle socket, char* data, int32_t size, uint32_t timeout)
{
    SetTimeout(socket, SO_RCVTIMEO, timeout);
    return Outcome(recv(Descriptor(socket), data, static_cast<size_t>(size), 0));
}
} // namespace system_sockets
