/*
 * Turns a socket into a blocking stream that can be cancelled and timed out. CreateSocket() must
 * come before connecting, reading or writing. Those three wait in short slices, and NextWait()
 * decides before each slice whether to go on, give up or throw. ended_ records that the connection
 * is not there or no longer usable.
 */
#include "data/network/YSocketStream.h"

#include "core/object/YException.h"
#include "core/time/SystemClock.h"

#include <algorithm>

void YSocketStream::CreateSocket()
{
    InitializeWinSock();
    CloseSocket();

    const std::optional<int> protocol = system_sockets::FindTcpProtocol();
    if (!protocol)
        ThrowError(YErrorCode::Network, "Could not retrieve TCP protocol info.");
    socket_ = system_sockets::Create(*protocol);
    if (!socket_)
        ThrowError(YErrorCode::Network, "Could not create TCP socket.");
}

void YSocketStream::CloseSocket() noexcept
{
    if (socket_)
        system_sockets::Close(*socket_);
    // Emptying the handle keeps a second call, such as the destructor's, from closing the same
    // socket twice.
    socket_.reset();
    ended_ = true;
}

void YSocketStream::CheckInitialized() const
{
    if (!socket_)
        ThrowError(YErrorCode::Network, "The network socket stream has not been initialized.");
}

void YSocketStream::ThrowIfStopped()
{
    if (stopToken_.stop_requested())
    {
        ended_ = true;
        ThrowError(YErrorCode::Network, "The operation has been cancelled.");
    }
}

std::optional<uint32_t> YSocketStream::NextWait(uint32_t start)
{
    ThrowIfStopped();
    // Unsigned subtraction stays right when the tick counter wraps: from 4294967290 to 10 it gives
    // 16.
    const uint32_t waited = GetTickMilliseconds() - start;
    if (waited >= timeout_)
        return std::nullopt;
    const uint32_t left = timeout_ - waited;
    // With a time-out of 15,000 and 100 ms gone, 14,900 are left, and a token that can be stopped
    // cuts the wait to 20. After 14,990 ms the wait is the remaining 10.
    return stopToken_.stop_possible() ? std::min(left, kStopPollInterval) : left;
}

int32_t YSocketStream::Read(void* data, int32_t size)
{
    CheckInitialized();

    // The time-out bounds the whole call, or a server that sent a byte now and then could hold the caller for ever.
    const uint32_t start = GetTickMilliseconds();
    int32_t done = 0;
    while (done < size)
    {
        const std::optional<uint32_t> wait = NextWait(start);
        const int32_t count =
            wait ? system_sockets::Receive(*socket_, static_cast<char*>(data) + done, size - done, *wait)
                 : system_sockets::kTimedOut;
        // Only a slice has run out, not the time-out. When `wait` is empty, the same code means
        // that the whole time is up, and the branch below throws.
        if (count == system_sockets::kTimedOut && wait)
            continue;
        if (count <= 0)
        {
            ended_ = true;
            if (count == system_sockets::kTimedOut)
                ThrowError(YErrorCode::Network, "The server did not answer in time.");
            // Bytes that came before the connection ended are delivered as a short count;
            // kEndOfData is returned only if this call got none.
            return done > 0 ? done : kEndOfData;
        }
        done += count;
    }
    return done;
}

void YSocketStream::Write(const void* data, int32_t size)
{
    if (!socket_)
        ThrowError(YErrorCode::Network, "Could not write to socket stream.");

    // The time-out bounds each silence of the peer, which takes large writes in pieces.
    uint32_t start = GetTickMilliseconds();
    for (int32_t done = 0; done < size;)
    {
        const std::optional<uint32_t> wait = NextWait(start);
        const int32_t count =
            wait ? system_sockets::Send(*socket_, static_cast<const char*>(data) + done, size - done, *wait)
                 : system_sockets::kTimedOut;
        if (count == system_sockets::kTimedOut && wait)
            continue;
        if (count <= 0)
        {
            ended_ = true;
            if (done == 0 && count == system_sockets::kClosed)
                ThrowError(YErrorCode::Network, "All data were not sent before target disconnected.");
            ThrowError(YErrorCode::Network, "Not all data have been sent.");
        }
        done += count;
        // Progress restarts the clock, so a long write may take longer than the time-out in total
        // as long as the peer keeps accepting data.
        start = GetTickMilliseconds();
    }
}

bool YSocketStream::ConnectTo(const YNetEntity& peer)
{
    using system_sockets::ConnectState;
    // Holds through every early exit, so the stream counts as ended unless the connection is
    // really made.
    ended_ = true;
    if (!socket_)
        return false;
    ThrowIfStopped(); // a request that has been cancelled does not reach the server at all
    const uint32_t start = GetTickMilliseconds();
    ConnectState state = system_sockets::StartConnect(*socket_, peer.GetAddress(), peer.GetPort());
    while (state == ConnectState::Pending)
    {
        const std::optional<uint32_t> wait = NextWait(start);
        // Running out of time gives false, like a refusal, and leaves the message to the caller; a
        // stopped token throws from NextWait() instead.
        if (!wait)
            return false;
        state = system_sockets::WaitConnected(*socket_, *wait);
    }
    ended_ = state != ConnectState::Connected;
    return !ended_;
}
