#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// The system's IPv4 sockets, without any policy; YTCPClient is the class to use.
/// Addresses are in network byte order, ports in the host's, and time-outs in milliseconds.
namespace system_sockets
{
using Handle = uintptr_t;

struct HostEntry
{
    std::string officialName;
    uint32_t address = 0;
};

enum class ConnectState
{
    Connected,
    Pending, ///< for WaitConnected() to follow
    Failed,
};

/// What Send() and Receive() answer in place of a byte count.
constexpr int32_t kClosed = 0; ///< by the peer, or broken
constexpr int32_t kTimedOut = -1;

bool Start();
void Stop() noexcept;

/// Nothing unless the text is a numeric address.
std::optional<uint32_t> ParseAddress(const std::string& text);
std::optional<HostEntry> FindHost(const std::string& name);
std::optional<std::string> GetLocalHostName();
std::optional<int> FindTcpProtocol();

std::optional<Handle> Create(int protocol);
void Close(Handle socket) noexcept;
/// Starts connecting, and returns at once.
ConnectState StartConnect(Handle socket, uint32_t address, uint16_t port);

/// Waits for the connection that StartConnect() has begun: Pending when it is still under way after the time-out.
ConnectState WaitConnected(Handle socket, uint32_t timeout);

/// Each waits until it can move at least one byte, and answers how many it moved.
int32_t Send(Handle socket, const char* data, int32_t size, uint32_t timeout);
int32_t Receive(Handle socket, char* data, int32_t size, uint32_t timeout);
} // namespace system_sockets
