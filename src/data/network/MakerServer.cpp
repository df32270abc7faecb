#include "data/network/MakerServer.h"

#include "core/BuildSettings.h"

namespace
{
YString otherHost;
} // namespace

YString GetMakerServerURL(const YString& path)
{
    return (otherHost.IsEmpty() ? YString(kServerHost) : otherHost) + path;
}

void SetMakerServerHost(const YString& host)
{
    otherHost = host;
}
