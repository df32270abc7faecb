#include "data/network/MakerServer.h"

#include "core/BuildSettings.h"
#include "data/network/YSocketStream.h"

#include <atomic>

namespace
{
YString otherHost;
std::atomic<uint32_t> timeout = YSocketStream::kDefaultTimeout;
} // namespace

YString GetMakerServerURL(const YString& path)
{
    return (otherHost.IsEmpty() ? YString(kServerHost) : otherHost) + path;
}

void SetMakerServerHost(const YString& host)
{
    otherHost = host;
}

uint32_t GetMakerServerTimeout() noexcept
{
    return timeout;
}

void SetMakerServerTimeout(uint32_t milliseconds) noexcept
{
    timeout = milliseconds;
}
