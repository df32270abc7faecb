/*
 * Connects the stream to the stored peer and turns a refusal or time-out into an exception that
 * names address and port.
 */
#include "data/network/YTCPClient.h"

#include "core/object/YException.h"

void YTCPClient::Connect(uint16_t port)
{
    constexpr int kSocketError = -1;
    if (port != 0)
        peer_.SetPort(port);
    if (!ConnectTo(peer_))
    {
        ThrowError(YErrorCode::Network, "Could not connect to a TCP server (host {0}, port {1}, code {2}).",
                   peer_.ToAddressText(), peer_.GetPort(), kSocketError);
    }
}
