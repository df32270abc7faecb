#pragma once

#include "data/network/YSocketStream.h"

/// The calling side of a TCP connection:
///
///     client.CreateSocket();
///     client.GetPeer().SetHost(host);
///     client.Connect(80);
class YTCPClient : public YSocketStream
{
public:
    YNetEntity& GetPeer() noexcept { return peer_; }

    /// A port of 0 keeps the peer's.
    void Connect(uint16_t port);

private:
    YNetEntity peer_;
};
