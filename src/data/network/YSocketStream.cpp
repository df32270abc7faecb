#include "data/network/YSocketStream.h"

#include "core/object/YException.h"
#include "core/time/SystemClock.h"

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
    socket_.reset();
    ended_ = true;
}

void YSocketStream::CheckInitialized() const
{
    if (!socket_)
        ThrowError(YErrorCode::Network, "The network socket stream has not been initialized.");
}

int32_t YSocketStream::Read(void* data, int32_t size)
{
    CheckInitialized();

    // The time-out bounds the whole call, or a server that sent a byte now and then could hold the caller for ever.
    const uint32_t start = GetTickMilliseconds();
    int32_t done = 0;
    while (done < size)
    {
        const uint32_t waited = GetTickMilliseconds() - start;
        const int32_t count = waited < timeout_ ? system_sockets::Receive(*socket_, static_cast<char*>(data) + done,
                                                                          size - done, timeout_ - waited)
                                                : system_sockets::kTimedOut;
        if (count <= 0)
        {
            ended_ = true;
            if (count == system_sockets::kTimedOut)
                ThrowError(YErrorCode::Network, "The server did not answer in time.");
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

    for (int32_t done = 0; done < size;)
    {
        const int32_t count =
            system_sockets::Send(*socket_, static_cast<const char*>(data) + done, size - done, timeout_);
        if (count <= 0)
        {
            ended_ = true;
            if (done == 0 && count == system_sockets::kClosed)
                ThrowError(YErrorCode::Network, "All data were not sent before target disconnected.");
            ThrowError(YErrorCode::Network, "Not all data have been sent.");
        }
        done += count;
    }
}

bool YSocketStream::ConnectTo(const YNetEntity& peer)
{
    ended_ = !socket_ || !system_sockets::Connect(*socket_, peer.GetAddress(), peer.GetPort(), timeout_);
    return !ended_;
}
