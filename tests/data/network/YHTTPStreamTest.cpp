/*
 * Drives the HTTP client against scripted servers on the loopback address, from parsing a URL to
 * redirects, time-outs, stops and malformed replies. Opening looks up the host; sending then
 * follows at most the given number of redirects and reads the reply's header, after which the body
 * is read from the stream itself. One way of opening posts its fields in the body, the other puts
 * them into the query of a GET. Time-out and stop token are set before the step they are to bound.
 */
#include "data/network/YHTTPStream.h"

#include "core/threads/SystemThread.h"
#include "core/threads/YRisingCount.h"
#include "data/streams/YMemoryStream.h"
#include "support/ExpectError.h"
#include "support/data/HeldHostLookup.h"
#include "support/data/LoopbackHttpServer.h"

#include <gmock/gmock.h>

#include <array>
#include <limits>
#include <stop_token>
#include <thread>

namespace
{
YHTTPAddress AddressOf(const LoopbackHttpServer& server, const YString& path = "/")
{
    return YHTTPStream::ParseURL(server.GetURL(path));
}

// The last lines of every expected request, with the blank line that ends a header.
std::string EndOfHeader(const LoopbackHttpServer& server)
{
    return "Host: 127.0.0.1:" + std::to_string(server.GetPort()) + "\nConnection: Close\n\n";
}

std::string RedirectTo(const YString& location)
{
    return HttpReply("moved", "302 Found", "Location: " + location.ToUtf8() + "\r\n");
}

// A reply without a value leaves the client waiting.
std::optional<std::string> StaySilent(const HttpRequest& /*request*/)
{
    return std::nullopt;
}
} // namespace

TEST(YHTTPStream, ParsesURLs)
{
    // The scheme is dropped whatever it is, and a missing port or 0 gives 80. A port is kept in 16
    // bits, so 70000 becomes 70000 - 65536 = 4464. The "://" within a query is not taken for the
    // end of a scheme.
    const std::pair<YString, YHTTPAddress> cases[] = {
        {"server.test/a/b?x=1", {"server.test", "/a/b?x=1", 80}},
        {"any://server.test:8080/a", {"server.test", "/a", 8080}},
        {"server.test", {"server.test", "/", 80}},
        {"server.test:0/a", {"server.test", "/a", 80}},
        {"server.test:70000", {"server.test", "/", 4464}},
        {"server.test/go?to=http://other.test/", {"server.test", "/go?to=http://other.test/", 80}},
        {"/a", {"", "/a", 80}},
    };
    for (const auto& [url, expected] : cases)
        EXPECT_EQ(YHTTPStream::ParseURL(url), expected) << url;
}

TEST(YHTTPStream, GetsAndStopsReadingExactlyAtTheBody)
{
    // The length of 4 covers "\r\nab": the body itself begins with a line break, which a reader
    // that skips blank lines after the header would lose.
    const LoopbackHttpServer server({"HTTP/1.0 200 OK\r\nCONTENT-LENGTH: 4\r\nX-Test:\nDate:  12:30 \r\n\r\n\r\nab"});
    YHTTPStream http;
    // In the path, the space and the UTF-8 bytes of é are escaped but the percent sign is left
    // alone. In a value "&" becomes %26, or it would start another field.
    http.OpenWithQuery(AddressOf(server, u"/a b/é%"), {{"x", "a b&c"}, {"y", u"č€"}});
    EXPECT_TRUE(http.SendRequest(0));

    EXPECT_EQ(server.GetRequests().at(0).head,
              "GET /a%20b/%C3%A9%?x=a%20b%26c&y=%C4%8D%E2%82%AC HTTP/1.0\n" + EndOfHeader(server));
    EXPECT_EQ(http.GetSize(), 4);
    // Names are found regardless of case, an empty value counts as present, and spaces around a
    // value are dropped.
    EXPECT_EQ(http.GetReplyHeader("x-test"), "");
    EXPECT_EQ(http.GetReplyHeader("DATE"), "12:30");

    char body[10] = {};
    // Asking for nothing returns 0, which must not be taken for the end; that has a value of its
    // own.
    EXPECT_EQ(http.Read(body, 0), 0);
    EXPECT_FALSE(http.HasEnded());
    EXPECT_EQ(http.Read(body, sizeof(body)), 4);
    EXPECT_STREQ(body, "\r\nab");
    EXPECT_EQ(http.Read(body, sizeof(body)), YSocketStream::kEndOfData);
    EXPECT_TRUE(http.HasEnded());
}

TEST(YHTTPStream, PostsAndKeepsTheBodyOfAnErrorReadable)
{
    const LoopbackHttpServer server({HttpReply("No such page", "404 Not Found")});
    YHTTPStream http;
    http.Open(AddressOf(server, "/form"), {{"email", "a b"}, {"text", "hi."}});
    // False stands for the 404, not for a broken exchange: the status, reason and body can still
    // be read.
    EXPECT_FALSE(http.SendRequest(1));

    const HttpRequest request = server.GetRequests().at(0);
    EXPECT_EQ(request.head,
              "POST /form HTTP/1.0\nContent-Type: application/x-www-form-urlencoded\nContent-Length: 22\n" +
                  EndOfHeader(server));
    // 22 bytes, as the header announces: 11 for the first field, one for "&" and 10 for the
    // second.
    EXPECT_EQ(request.body, "email=a%20b&text=hi%2E");
    EXPECT_EQ(http.GetReply().status, 404);
    EXPECT_EQ(http.GetReply().reason, "Not Found");
    EXPECT_EQ(http.ReadAllText(false), "No such page");
}

TEST(YHTTPStream, CarriesMoreThanTheSocketsBuffersHold)
{
    const std::string large(3'000'000, 'x');
    // The server sends the body back, so both directions have to go on after partial transfers.
    const LoopbackHttpServer server([](const HttpRequest& request) { return HttpReply(request.body); });
    YHTTPStream http;
    http.Open({"localhost", "/", server.GetPort()}, {{"a", YString::FromNarrow(large)}});
    ASSERT_TRUE(http.SendRequest(0));

    YMemoryStream echo;
    http.CopyTo(echo);
    // Compared as a condition, so a failure does not print millions of characters.
    EXPECT_TRUE(echo.GetChars() == "a=" + large);
}

TEST(YHTTPStream, ResolvesALocationAgainstTheRequest)
{
    // A relative location replaces what follows the last slash of the path. The slash in
    // "?from=a/b" does not count, so "../next.php" starts from "/dir/" and leads to "/next.php".
    const std::tuple<YString, YString, std::string> cases[] = {
        {"/dir/page.php", "next.php", "/dir/next.php"},
        {"/dir/page.php?from=a/b", "../next.php?n=1", "/next.php?n=1"},
        {"/dir/page.php", "/top.php?to=http://x/", "/top.php?to=http://x/"},
        {"/page.php", "next.php", "/next.php"},
    };
    for (const auto& [path, location, expected] : cases)
    {
        const LoopbackHttpServer server({RedirectTo(location), HttpReply("here")});
        YHTTPStream http;
        // The fields of the first request are not added to the new target.
        http.OpenWithQuery(AddressOf(server, path), {{"dropped", "1"}});
        EXPECT_TRUE(http.SendRequest(1));
        EXPECT_EQ(server.GetRequests().at(1).GetTarget(), expected);
        // The headers are those of the final reply; the redirect's own are gone.
        EXPECT_THROW(http.GetReplyHeader("Location"), YException);
    }
}

TEST(YHTTPStream, PostsAgainToTheSameServerUntilTheRedirectsRunOut)
{
    YString port; // set before the first request
    const LoopbackHttpServer server([&](const HttpRequest& request) {
        // The first redirect has a full address in capitals, the later ones have no scheme; both
        // still mean the same server, so posting again is allowed.
        return RedirectTo(request.GetPath() == "/" ? "HTTP://LOCALHOST:" + port + "/there"
                                                   : "//localhost:" + port + "/again");
    });
    port = YString::FromUInt(server.GetPort());
    YHTTPStream http;
    http.Open({"localhost", "/", server.GetPort()}, {{"a", "1"}});
    // Two redirects make three requests. The third is answered with a redirect as well, which is
    // returned as the result.
    EXPECT_FALSE(http.SendRequest(2));
    EXPECT_EQ(http.GetReply().status, 302);

    const std::vector<HttpRequest> requests = server.GetRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].GetTarget(), "/there");
    EXPECT_EQ(requests[2].GetTarget(), "/again");
    EXPECT_EQ(requests[2].body, "a=1");
}

TEST(YHTTPStream, SendsNothingWhereARedirectLeadsToAnotherServer)
{
    const LoopbackHttpServer other({HttpReply("taken")});
    const YString otherPort = YString::FromUInt(other.GetPort());
    // The first two differ from the asked server in the port alone, the third in the host too;
    // each counts as another server.
    for (const YString& location :
         {"http://" + other.GetURL("/there"), "//" + other.GetURL("/there"), "http://127.0.0.2:" + otherPort + "/"})
    {
        // A GET carries its fields in the query, as a POST does in its body.
        for (const bool post : {true, false})
        {
            const LoopbackHttpServer server({RedirectTo(location)});
            YHTTPStream http;
            if (post)
                http.Open(AddressOf(server), {{"email", "a@b.c"}});
            else
                http.OpenWithQuery(AddressOf(server), {{"email", "a@b.c"}});
            // The parser is given the address without the leading slashes, as it expects a host or
            // a scheme first.
            const YHTTPAddress next = YHTTPStream::ParseURL(location.StartsWith("//") ? location.Mid(2) : location);
            EXPECT_ERROR(http.SendRequest(1),
                         "The server 127.0.0.1:" + YString::FromUInt(server.GetPort()) +
                             " redirected the request to another server, " + next.host + ":" + otherPort +
                             ", where it was not sent.",
                         InvalidHttpReply);
            EXPECT_EQ(server.GetRequests().size(), 1u);
        }
    }
    // The refusal came before any contact, so the fields never left for the other server.
    EXPECT_TRUE(other.GetRequests().empty());
}

TEST(YHTTPStream, RefusesMalformedReplies)
{
    // In order: no reply at all, an empty status line, a header that breaks off before its blank
    // line, a line without a colon, and a redirect without a location.
    const std::pair<std::string, YString> cases[] = {
        {"", "Invalid HTTP reply header."},
        {"\r\n", "Invalid HTTP reply header line."},
        {"HTTP/1.0 200 OK\r\nA: b\r\n", "YHTTPStream reading HTTP reply header."},
        {"HTTP/1.0 200 OK\r\nno colon\r\n\r\n", "YHTTPStream invalid HTTP reply header line."},
        {"HTTP/1.0 301 Moved\r\n\r\n", "Requested HTTP header not found."},
    };
    for (const auto& [reply, message] : cases)
    {
        const LoopbackHttpServer server({reply});
        YHTTPStream http;
        http.OpenWithQuery(AddressOf(server));
        EXPECT_ERROR(http.SendRequest(1), message, InvalidHttpReply);
    }
}

TEST(YHTTPReply, GivesUpOnAHeaderThatNeverEnds)
{
    // Supplies the letter x without end and never a line break, counting the bytes taken, and may
    // pause before each read.
    struct EndlessLine : YStream
    {
        int32_t Read(void* data, int32_t size) override
        {
            if (pause > 0)
                YSleep(pause);
            std::memset(data, 'x', static_cast<size_t>(size));
            count += size;
            return size;
        }

        uint32_t pause = 0;
        int32_t count = 0;
    };

    EndlessLine flood;
    // With so long a time allowed, the limit on bytes has to end this, and not one byte is read
    // beyond it.
    EXPECT_ERROR(YHTTPReply::Read(flood, 1'000'000), "Invalid HTTP reply header.", InvalidHttpReply);
    EXPECT_EQ(flood.count, YHTTPReply::kMaxHeaderBytes);

    EndlessLine trickle;
    trickle.pause = 5;
    // Here time has to end it: with a pause of 5 before each read, a limit of 20 is used up after
    // about four reads.
    EXPECT_ERROR(YHTTPReply::Read(trickle, 20), "Invalid HTTP reply header.", InvalidHttpReply);
    EXPECT_LT(trickle.count, 100);
}

TEST(YHTTPStream, GivesUpOnASilentServer)
{
    const LoopbackHttpServer server(StaySilent);
    YHTTPStream http;
    http.OpenWithQuery(AddressOf(server));
    // The time-out bounds connecting too, which even on the loopback can take a while on a busy machine. The server
    // never answers, so a time-out of any length ends in the same error.
    http.SetTimeout(1000);
    EXPECT_ERROR(http.SendRequest(0), "The server did not answer in time.", Network);
}

TEST(YHTTPStream, EndsAtOnceWhenStopped)
{
    std::stop_source stop;
    const LoopbackHttpServer server([&](const HttpRequest&) -> std::optional<std::string> {
        // The stop comes from within the server's handler, so the request has arrived and the
        // client can only be waiting for its reply.
        stop.request_stop();
        return std::nullopt;
    });
    YHTTPStream http;
    http.SetStopToken(stop.get_token());
    http.SetTimeout(std::numeric_limits<uint32_t>::max()); // only the stop can end the wait
    http.Open(AddressOf(server), {{"a", "1"}});
    EXPECT_ERROR(http.SendRequest(0), "The operation has been cancelled.", Network);
    EXPECT_TRUE(http.HasEnded());

    YHTTPStream later;
    later.SetStopToken(stop.get_token());
    // With a stop already requested, opening fails before anything is sent, so the server still
    // counts one request.
    EXPECT_ERROR(later.Open(AddressOf(server)), "The operation has been cancelled.", Network);
    EXPECT_EQ(server.GetRequests().size(), 1u);
}

TEST(YHTTPStream, LooksTheHostUpAndNamesItToTheServer)
{
    const LoopbackHttpServer server({HttpReply("found")});
    HeldHostLookup lookup;
    // Released in advance, so the lookup answers at once. The made-up name leads to the local
    // server, while the Host line must still carry the name.
    lookup.Release();
    YHTTPStream http;
    http.OpenWithQuery({"server.test", "/", server.GetPort()});
    ASSERT_TRUE(http.SendRequest(0));
    EXPECT_EQ(http.ReadAllText(false), "found");
    EXPECT_EQ(lookup.GetNames(), (std::vector<std::string>{"server.test"}));
    EXPECT_THAT(server.GetRequests().at(0).head, testing::HasSubstr("Host: server.test:"));
}

TEST(YHTTPStream, LeavesALookupThatNeverAnswersAtTheTimeOutOrOnAStop)
{
    const LoopbackHttpServer server({HttpReply("")});
    const YHTTPAddress address{"server.test", "/", server.GetPort()};
    HeldHostLookup lookup;
    {
        YHTTPStream http;
        // The lookup is still held, so only the time-out can end the opening.
        http.SetTimeout(100);
        EXPECT_ERROR(http.Open(address), "Could not resolve network name \"server.test\".", Network);
    }
    {
        // Should the stop go unseen, the lookup is let go after a while, so that the test ends.
        std::stop_source stop;
        YRisingCount returned;
        bool hadToRelease = false;
        std::jthread user([&] {
            // The lookup given up on above was the first, so the second is the one the opening
            // below waits for.
            const testing::AssertionResult asked = lookup.WaitUntilAsked(2);
            EXPECT_TRUE(asked);
            if (asked)
                stop.request_stop();
            // Running out of time here means that the opening did not return on the stop by
            // itself.
            hadToRelease = !returned.WaitUntilReaches(1, std::chrono::steady_clock::now() + std::chrono::seconds(10));
            // Lets go of both lookups, including the one whose caller timed out.
            lookup.Release();
        });
        YHTTPStream http;
        http.SetStopToken(stop.get_token());
        http.SetTimeout(std::numeric_limits<uint32_t>::max()); // only the stop can end the wait
        EXPECT_ERROR(http.Open(address), "The operation has been cancelled.", Network);
        returned.Raise();
        // The other thread writes the flag, so it has to end before the flag is read.
        user.join();
        EXPECT_FALSE(hadToRelease);
    }
    EXPECT_TRUE(server.GetRequests().empty());
    // The lookups given up on end only after their callers, and must touch nothing of theirs.
}

TEST(YHTTPStream, GivesUpOnABodyThatOnlyTrickles)
{
    LoopbackHttpServer server({HttpReply(std::string(1000, 'x'))});
    // 1000 bytes at a pause of 5 ms each make up the 5 s.
    server.bytePause = 5;
    YHTTPStream http;
    http.OpenWithQuery(AddressOf(server));
    http.SetTimeout(3000);
    ASSERT_TRUE(http.SendRequest(0));

    // Each byte comes well within the time-out, but the whole body takes at least 5 s, and longer on a busy machine.
    // The header comes at once, so the server has all of the time-out to start answering.
    std::array<char, 1000> body{};
    // The time-out bounds the whole call and does not start anew with each byte; otherwise this
    // read would succeed.
    EXPECT_ERROR(http.Read(body.data(), body.size()), "The server did not answer in time.", Network);
}

TEST(YTCPClient, ReportsWhatKeepsItFromTalking)
{
    char byte = 0;
    YTCPClient client;
    // Before a socket exists, reading and writing each fail with a message of their own.
    EXPECT_ERROR(client.Read(&byte, 1), "The network socket stream has not been initialized.", Network);
    EXPECT_ERROR(client.Write(&byte, 1), "Could not write to socket stream.", Network);
    EXPECT_ERROR(client.GetPeer().SetHost(""), "Could not resolve network name \"\".", Network);

    client.CreateSocket();
    client.GetPeer().SetHost("127.0.0.1");
    // The test relies on nothing listening on this port, so the connection is refused.
    client.GetPeer().SetPort(1);
    EXPECT_ERROR(client.Connect(0), "Could not connect to a TCP server (host 127.0.0.1, port 1, code -1).", Network);
    // Now there is a socket without a connection, which gives a different message from the write
    // before it was created.
    EXPECT_ERROR(client.Write(&byte, 1), "All data were not sent before target disconnected.", Network);
}
