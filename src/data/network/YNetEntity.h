#pragma once

#include "core/text/YString.h"

#include <limits>
#include <stop_token>

/// Starts the socket layer for as long as the library stays loaded. The network classes call it themselves, so a
/// plug-in that never goes online never starts it. Throws YException on failure.
void InitializeWinSock();

/// One end of a connection. Failures throw YException with YErrorCode::Network.
class YNetEntity
{
public:
    /// `address` is an IPv4 address in network byte order. The host name becomes empty.
    void SetAddress(uint32_t address) noexcept;

    static constexpr uint32_t kNoTimeout = std::numeric_limits<uint32_t>::max();

    /// Takes the first address and the official name of a host. Blocks while the name is looked up, for at most
    /// `timeout` milliseconds, and throws "The operation has been cancelled." as soon as the token is stopped.
    void Resolve(const YString& name, const std::stop_token& stop = {}, uint32_t timeout = kNoTimeout);
    void ResolveLocalHost();

    /// SetAddress() for a text like "192.168.1.20", Resolve() for any other.
    void SetHost(const YString& host, const std::stop_token& stop = {}, uint32_t timeout = kNoTimeout);

    bool HasAddress() const noexcept { return hasAddress_; }
    uint32_t GetAddress() const noexcept { return address_; }
    const YString& GetHostName() const noexcept { return hostName_; }
    YString ToAddressText() const;

    uint16_t GetPort() const noexcept { return port_; }
    void SetPort(uint16_t port) noexcept { port_ = port; }

private:
    YString hostName_;
    uint32_t address_ = 0;
    uint16_t port_ = 0;
    bool hasAddress_ = false;
};
