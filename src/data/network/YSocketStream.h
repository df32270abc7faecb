#pragma once

#include "data/network/SystemSockets.h"
#include "data/network/YNetEntity.h"
#include "data/streams/YStream.h"

#include <stop_token>

/// A blocking stream over a TCP socket. The YNetEntity part can describe this computer; connecting does not need it.
/// Failures throw YException with YErrorCode::Network.
class YSocketStream : public YStream, public YNetEntity
{
public:
    static constexpr uint32_t kDefaultTimeout = 15'000;

    /// How often, in milliseconds, a wait for the peer looks at the stop token.
    static constexpr uint32_t kStopPollInterval = 20;

    /// What Read() answers once the connection has ended and nothing is left.
    static constexpr int32_t kEndOfData = -1;

    YSocketStream() = default;
    ~YSocketStream() override { CloseSocket(); }

    YSocketStream(const YSocketStream&) = delete;
    YSocketStream& operator=(const YSocketStream&) = delete;

    /// Closes any earlier socket.
    void CreateSocket();
    void CloseSocket() noexcept;

    /// Throws unless there is a socket.
    void CheckInitialized() const;

    /// How long, in milliseconds, the peer may keep silent while the stream connects or writes, and how long one
    /// Read() may wait for all that it asks for.
    uint32_t GetTimeout() const noexcept { return timeout_; }
    void SetTimeout(uint32_t milliseconds) noexcept { timeout_ = milliseconds; }

    /// Once the token is stopped, connecting, writing and reading end within kStopPollInterval with YException "The
    /// operation has been cancelled.", whatever the time-out: for another thread, such as the user's, to end a
    /// request at once. The stream is then of no further use.
    void SetStopToken(std::stop_token token) noexcept { stopToken_ = std::move(token); }
    const std::stop_token& GetStopToken() const noexcept { return stopToken_; }

    /// True before a connection is made and after it has closed or failed.
    bool HasEnded() const noexcept { return ended_; }

    /// Waits until `size` bytes have come or the connection ends. Throws once the call has taken longer than the
    /// time-out, so that a reply which stalls is not mistaken for a complete one. Read large bodies in pieces.
    int32_t Read(void* data, int32_t size) override;
    void Write(const void* data, int32_t size) override;

protected:
    /// Returns whether the peer accepted in time.
    bool ConnectTo(const YNetEntity& peer);

private:
    /// Throws once the token is stopped.
    void ThrowIfStopped();

    /// How long the next wait for the peer may last: what the time-out leaves of it since `start`, cut short where a
    /// stop is to be noticed. Nothing once the time-out has passed. ThrowIfStopped() first.
    std::optional<uint32_t> NextWait(uint32_t start);

    std::optional<system_sockets::Handle> socket_;
    std::stop_token stopToken_;
    uint32_t timeout_ = kDefaultTimeout;
    bool ended_ = true;
};
