#include "data/network/SystemSockets.h"

#include <array>
#include <cstring>
#include <winsock.h>

// The sockets are non-blocking, so that every wait is a select() with a time-out.
namespace system_sockets
{
namespace
{
enum class Direction
{
    In,
    Out,
};

/// What select() answers: 0 once the time-out has passed, SOCKET_ERROR if the wait itself failed, else above 0,
/// also when the socket has failed, which the next operation on it then reports.
int Select(Handle socket, Direction direction, uint32_t timeout)
{
    fd_set ready{1, {socket}};
    fd_set failed = ready;
    timeval limit{static_cast<long>(timeout / 1000), static_cast<long>(timeout % 1000 * 1000)};
    if (direction == Direction::In)
        return select(0, &ready, nullptr, nullptr, &limit);
    return select(0, nullptr, &ready, &failed, &limit);
}

/// Also returns true when the socket or the wait has failed, which the next operation on the socket then reports.
bool WaitUntilReady(Handle socket, Direction direction, uint32_t timeout)
{
    return Select(socket, direction, timeout) != 0;
}

template <typename Operation>
int32_t Transfer(Handle socket, Direction direction, uint32_t timeout, Operation operation)
{
    for (;;)
    {
        const int count = operation();
        if (count >= 0)
            return count;
        if (WSAGetLastError() != WSAEWOULDBLOCK)
            return kClosed;
        if (!WaitUntilReady(socket, direction, timeout))
            return kTimedOut;
    }
}
} // namespace

bool Start()
{
    WSADATA details;
    return WSAStartup(MAKEWORD(2, 2), &details) == 0;
}

void Stop() noexcept
{
    WSACleanup();
}

std::optional<uint32_t> ParseAddress(const std::string& text)
{
    const uint32_t address = inet_addr(text.c_str());
    return address != INADDR_NONE ? std::optional(address) : std::nullopt;
}

std::optional<HostEntry> FindHost(const std::string& name)
{
    const hostent* const host = gethostbyname(name.c_str());
    if (host == nullptr || host->h_addr_list[0] == nullptr)
        return std::nullopt;
    HostEntry entry{host->h_name};
    std::memcpy(&entry.address, host->h_addr_list[0], sizeof(entry.address));
    return entry;
}

std::optional<std::string> GetLocalHostName()
{
    std::array<char, 256> name{};
    if (gethostname(name.data(), static_cast<int>(name.size())) != 0)
        return std::nullopt;
    return name.data();
}

std::optional<int> FindTcpProtocol()
{
    const protoent* const protocol = getprotobyname("tcp");
    return protocol != nullptr ? std::optional<int>(protocol->p_proto) : std::nullopt;
}

std::optional<Handle> Create(int protocol)
{
    const SOCKET created = socket(AF_INET, SOCK_STREAM, protocol);
    if (created == INVALID_SOCKET)
        return std::nullopt;
    u_long nonBlocking = 1;
    ioctlsocket(created, FIONBIO, &nonBlocking);
    return created;
}

void Close(Handle socket) noexcept
{
    closesocket(socket);
}

ConnectState StartConnect(Handle socket, uint32_t address, uint16_t port)
{
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    peer.sin_addr.s_addr = address;
    if (connect(socket, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)) == 0)
        return ConnectState::Connected;
    return WSAGetLastError() == WSAEWOULDBLOCK ? ConnectState::Pending : ConnectState::Failed;
}

ConnectState WaitConnected(Handle socket, uint32_t timeout)
{
    // A connection still under way has no error yet, so a wait that failed must not read as one that was made.
    const int ready = Select(socket, Direction::Out, timeout);
    if (ready == 0)
        return ConnectState::Pending;
    if (ready == SOCKET_ERROR)
        return ConnectState::Failed;
    int error = 0;
    int size = sizeof(error);
    const bool connected =
        getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) == 0 && error == 0;
    return connected ? ConnectState::Connected : ConnectState::Failed;
}

int32_t Send(Handle socket, const char* data, int32_t size, uint32_t timeout)
{
    return Transfer(socket, Direction::Out, timeout, [=] { return send(socket, data, size, 0); });
}

int32_t Receive(Handle socket, char* data, int32_t size, uint32_t timeout)
{
    return Transfer(socket, Direction::In, timeout, [=] { return recv(socket, data, size, 0); });
}
} // namespace system_sockets
