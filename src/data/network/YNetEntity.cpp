/*
 * Holds the IPv4 address, name and port of one end of a connection and fills them from a number, a
 * host name or either as text. The paths that need the system start the socket layer first and end
 * in SetAddress().
 */
#include "data/network/YNetEntity.h"

#include "core/object/YException.h"
#include "data/network/HostLookup.h"
#include "data/network/SystemSockets.h"

#include <array>
#include <bit>

namespace
{
struct SocketLayer
{
    SocketLayer()
    {
        if (!system_sockets::Start())
            ThrowError(YErrorCode::Network, "WinSock could not be initialized.");
    }

    ~SocketLayer() { system_sockets::Stop(); }
};
} // namespace

void InitializeWinSock()
{
    // Built on the first call, and by one thread even if several arrive together. If the
    // constructor throws, the next call tries again.
    static const SocketLayer layer;
}

void YNetEntity::SetAddress(uint32_t address) noexcept
{
    address_ = address;
    hasAddress_ = true;
    hostName_.Clear();
}

void YNetEntity::Resolve(const YString& name, const std::stop_token& stop, uint32_t timeout)
{
    InitializeWinSock();

    // The system would take the empty name for this computer.
    const auto host = name.IsEmpty() ? std::nullopt : LookUpHost(name.ToNarrow(), stop, timeout);
    if (!host)
        ThrowError(YErrorCode::Network, "Could not resolve network name \"{0}\".", name);
    // SetAddress() clears the host name, so the name has to be stored after it.
    SetAddress(host->address);
    hostName_ = YString::FromNarrow(host->officialName);
}

void YNetEntity::ResolveLocalHost()
{
    InitializeWinSock();
    const std::optional<std::string> name = system_sockets::GetLocalHostName();
    if (!name)
        ThrowError(YErrorCode::Network, "Could not resolve host network name.");
    Resolve(YString::FromNarrow(*name));
}

void YNetEntity::SetHost(const YString& host, const std::stop_token& stop, uint32_t timeout)
{
    InitializeWinSock();
    // An address written as numbers needs no lookup and leaves the host name empty.
    const auto address = host.IsEmpty() ? std::nullopt : system_sockets::ParseAddress(host.ToNarrow());
    if (address)
        SetAddress(*address);
    else
        Resolve(host, stop, timeout);
}

YString YNetEntity::ToAddressText() const
{
    const auto bytes = std::bit_cast<std::array<uint8_t, 4>>(address_);
    return FormatText("{0}.{1}.{2}.{3}", bytes[0], bytes[1], bytes[2], bytes[3]);
}
