#include "PresetWindowTest.h"
#include "core/events/YEvent.h"
#include "data/files/YFile.h"
#include "data/network/MakerServer.h"
#include "data/network/YSocketStream.h"
#include "presets/online/PresetExchange.h"
#include "support/data/HeldHostLookup.h"
#include "support/data/LoopbackHttpServer.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <regex>

namespace
{
constexpr const char* kServerFailure = "Could not access the preset exchange server.";

class ExchangeWindowTest : public PresetWindowTest
{
protected:
    ExchangeWindowTest()
    {
        WriteStore(R"(<preset name="Mine"/><Directory Name="Shared"><preset name="Theirs" ExchangeIndex="0"/>)"
                   R"(</Directory>)");
    }

    std::string Attribute(const char* name) { return ParseXml(ReadTestFile(path)).GetAttribute(name).ToUtf8(); }

    /// The outline without the exchange's marks, which compressed presets keep inside their data.
    std::string Names() { return std::regex_replace(StoreOutline(), std::regex(":[0-9]+"), ""); }

    /// The maker's server is the loopback one only while that lives.
    void TakePart() { manager.exchangeAddress = GetPresetExchangeURL(); }

    /// Opens the window, whose automatic exchange only the user's cancel can end, and cancels once `waitUntilAsked`
    /// returns: the exchange fails, and the store stays as it was.
    void ExpectACancelToEndTheExchange(const std::function<void()>& waitUntilAsked)
    {
        SetMakerServerTimeout(std::numeric_limits<uint32_t>::max());
        screen.PostHostMessage([&] {
            waitUntilAsked();
            WillConfirm();
            Click(Find(ActiveWindow(), "cancel"));
        });
        TakePart();
        WillConfirm();
        YPresetWindow& shown = Open();
        SetMakerServerTimeout(YSocketStream::kDefaultTimeout);

        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[1], kServerFailure);
        EXPECT_EQ(Rows(shown), (std::vector<YString>{"Mine"}));
        EXPECT_EQ(Names(), "Mine Shared(Theirs)");
        EXPECT_FALSE(Attribute("LastOnlineExchange").empty()) << "a cancelled attempt waits its interval too";
    }
};

std::string Presets(const std::string& xml)
{
    YMemoryStream stream;
    ParseXml(xml).SaveCompressed(stream);
    return ToHex(stream.GetChars());
}
} // namespace

TEST_F(ExchangeWindowTest, ListsWhatTheExchangeBroughtWhileTheScreenStaysAlive)
{
    // The server answers only once the user-interface thread has handled a message of the host's: if the exchange
    // blocked that thread, it would never answer.
    std::mutex mutex;
    std::condition_variable handled;
    bool hostMessageRan = false;
    screen.PostHostMessage([&] {
        const std::lock_guard lock(mutex);
        hostMessageRan = true;
        handled.notify_all();
    });
    const std::string reply = HttpReply(Presets(R"(<x><preset name="New" ExchangeIndex="4"/></x>)"));
    const LoopbackHttpServer server([&](const HttpRequest& request) -> std::optional<std::string> {
        std::unique_lock lock(mutex);
        handled.wait_for(lock, std::chrono::seconds(20), [&] { return hostMessageRan; });
        return request.FindField("cmd") == "receive" ? reply : HttpReply("OK");
    });

    TakePart();
    YPresetWindow& shown = Open();
    EXPECT_TRUE(hostMessageRan);
    EXPECT_EQ(Rows(shown), (std::vector<YString>{"Mine", "New"}));
    EXPECT_EQ(Names(), "Mine Shared(Theirs) New");
    EXPECT_FALSE(Attribute("LastOnlineExchange").empty());
    EXPECT_EQ(server.GetRequests().size(), 2u);

    // Not due again; a later change keeps what the exchange wrote.
    Open();
    EXPECT_EQ(server.GetRequests().size(), 2u);
    WillType("Later");
    Click(Find(ui.GetWindow()->GetTree(), "add"));
    EXPECT_EQ(Attribute("ExchangeIndex"), "5");
}

TEST_F(ExchangeWindowTest, AFailureLeavesTheStoreAndItsMarksAsTheyWere)
{
    WriteTestFile(path, R"(<any LastOnlineExchange="2001-01-01 10:00:00" ExchangeIndex="3"><preset name="Mine"/>)"
                        R"(<preset name="Old" ExchangeIndex="2"/></any>)");
    const std::string good = Presets(R"(<x><preset name="B" ExchangeIndex="5"/></x>)");
    for (const std::string& reply :
         {HttpReply("", "500 Internal Server Error"), HttpReply(good, "500 Error"),
          HttpReply(good.substr(0, good.size() - 10)), HttpReply("<html>oops</html>"),
          HttpReply(Presets("<x><preset/></x>")), HttpReply(std::string(17 * 1024 * 1024, 'A'))})
    {
        const LoopbackHttpServer server({reply});
        TakePart();
        messages.clear();
        WillConfirm();
        YPresetWindow& shown = Open();
        EXPECT_EQ(messages, (std::vector<YString>{kServerFailure})) << reply.substr(0, 40);
        EXPECT_EQ(Rows(shown), (std::vector<YString>{"Mine", "Old"})) << reply.substr(0, 40);
        EXPECT_EQ(Names(), "Mine Old");
        EXPECT_EQ(Attribute("ExchangeIndex"), "3");

        // A recorded attempt, which makes the next one wait its interval, survives an edit.
        const std::string attempt = Attribute("LastOnlineExchange");
        WillType("F");
        Click(Find(shown.GetTree(), "add"));
        EXPECT_EQ(Attribute("LastOnlineExchange"), attempt);
        WillConfirm();
        Click(Find(shown.GetTree(), "delete"));
        WriteTestFile(path, R"(<any LastOnlineExchange="2001-01-01 10:00:00" ExchangeIndex="3"><preset name="Mine"/>)"
                            R"(<preset name="Old" ExchangeIndex="2"/></any>)");
    }
}

TEST_F(ExchangeWindowTest, AServerThatIsDownOnlyDelaysTheWindow)
{
    {
        const LoopbackHttpServer gone({HttpReply("")});
        TakePart();
    }
    WillConfirm();
    YPresetWindow& shown = Open();
    EXPECT_EQ(messages, (std::vector<YString>{kServerFailure}));
    EXPECT_EQ(Rows(shown), (std::vector<YString>{"Mine"}));
    EXPECT_EQ(Names(), "Mine Shared(Theirs)");
}

TEST_F(ExchangeWindowTest, ACancelEndsTheRequestThatTheServerLeavesUnanswered)
{
    std::mutex mutex;
    std::condition_variable asked;
    bool isAsked = false;
    const LoopbackHttpServer server([&](const HttpRequest&) -> std::optional<std::string> {
        const std::lock_guard lock(mutex);
        isAsked = true;
        asked.notify_all();
        return std::nullopt;
    });
    ExpectACancelToEndTheExchange([&] {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(asked.wait_for(lock, std::chrono::seconds(20), [&] { return isAsked; }))
            << "the exchange sent the server no request within 20 s";
    });
    EXPECT_EQ(server.GetRequests().size(), 1u);
}

TEST_F(ExchangeWindowTest, ACancelEndsALookupOfTheServerThatNeverAnswers)
{
    const LoopbackHttpServer server({HttpReply("")});
    SetMakerServerHost("exchange.test:" + YString::FromUInt(server.GetPort()));
    HeldHostLookup lookup;
    ExpectACancelToEndTheExchange([&] { EXPECT_TRUE(lookup.WaitUntilAsked()); });
    EXPECT_EQ(lookup.GetNames(), (std::vector<std::string>{"exchange.test"}));
    EXPECT_TRUE(server.GetRequests().empty());
}

TEST_F(ExchangeWindowTest, AStoreThatCannotBeReadIsToldOnceThoughItFailsTheExchange)
{
    WriteTestFile(path, "no markup");
    const LoopbackHttpServer server({HttpReply("")});
    TakePart();
    messages.clear();
    WillConfirm();
    Open();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0].ToUtf8(), testing::HasSubstr("cannot be read"));
    EXPECT_EQ(ReadTestFile(path), "no markup");
}

TEST_F(ExchangeWindowTest, NothingNewKeepsTheStore)
{
    const LoopbackHttpServer server(
        {HttpReply(Presets(R"(<x><Directory Name="Shared"><preset name="Theirs" ExchangeIndex="0"/></Directory></x>)")),
         HttpReply("OK")});
    TakePart();
    YPresetWindow& shown = Open();
    EXPECT_EQ(Rows(shown), (std::vector<YString>{"Mine"}));
    EXPECT_EQ(Names(), "Mine Shared(Theirs)");
    EXPECT_FALSE(Attribute("LastOnlineExchange").empty());
}

TEST_F(ExchangeWindowTest, AWindowWhoseOwnerGoesDuringTheExchangeDoesNotOpen)
{
    // The owner goes while the exchange looks up the server, whose address comes only once the exchange's window has
    // looked at its owner again. The window looks once a frame, before the frame's round of messages, and showing its
    // first line takes one more round: what a deferred event posts runs in the next round, so the second such step
    // after the owner went comes after a look.
    YFile::Delete(path);
    auto owner = std::make_unique<YWindow>("owner");
    const std::string reply = HttpReply(Presets(R"(<x><preset name="New" ExchangeIndex="1"/></x>)"));
    const LoopbackHttpServer server({reply});
    SetMakerServerHost("exchange.test:" + YString::FromUInt(server.GetPort()));
    HeldHostLookup lookup;
    YEvent<> firstRound;
    YEvent<> secondRound;
    firstRound.Connect(&ui, [&] { screen.PostHostMessage([&] { secondRound.Post(); }); });
    secondRound.Connect(&ui, [&] { screen.PostHostMessage([&] { lookup.Release(); }); });
    screen.PostHostMessage([&] {
        EXPECT_TRUE(lookup.WaitUntilAsked());
        owner.reset();
        firstRound.Post();
    });
    TakePart();
    EXPECT_EQ(ui.ShowPresetWindow(owner.get()), nullptr);
    EXPECT_EQ(owner.get(), nullptr);
    EXPECT_EQ(Names(), "New") << "a user without a store takes part too";
    EXPECT_EQ(server.GetRequests().size(), 1u) << "nothing of the user's own to send";
    EXPECT_EQ(ui.GetWindow(), nullptr);
}
