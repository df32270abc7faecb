#include "data/network/UpdateCheck.h"

#include "core/object/YException.h"
#include "data/network/MakerServer.h"
#include "data/network/PercentEncoding.h"
#include "data/network/YHTTPStream.h"

#include <array>

namespace
{
constexpr const char* kCheckPath = "/updatecheck.php";

/// A version fits in far less; a longer line is cut here, so that a huge reply costs no memory.
constexpr std::int32_t kLongestLine = 64;

/// One line of the reply, cut at kLongestLine; the rest of a longer one is left unread, as nothing follows it.
/// Throws at the end of the reply.
YString ReadShortLine(YStream& reply)
{
    std::array<char, kLongestLine + 1> line{};
    if (reply.ReadLineBuffer(line.data(), static_cast<std::int32_t>(line.size())) == YLineStatus::EndOfStream)
        ThrowError(YErrorCode::InvalidData, "Could not load a line from stream.");
    return YString::FromNarrow(line.data());
}
} // namespace

std::optional<YString> CheckForUpdate(const YString& product, const YString& installedVersion)
{
    constexpr int kRedirects = 1;
    YHTTPStream http;
    http.SetTimeout(GetMakerServerTimeout());
    http.OpenWithQuery(YHTTPStream::ParseURL(GetMakerServerURL(kCheckPath)), {{"cmd", "check"}, {"product", product}});
    http.SendRequest(kRedirects);

    if (ReadShortLine(http).CompareNoCase("OK") != 0)
        return std::nullopt;
    YString latest = ReadShortLine(http);
    if (latest.CompareNoCase(installedVersion) == 0)
        return std::nullopt;
    return latest;
}

YString GetUpdateDownloadURL(const YString& product)
{
    return "http://" + GetMakerServerURL(kCheckPath) + "?cmd=redirect&product=" + PercentEncodeValue(product);
}
