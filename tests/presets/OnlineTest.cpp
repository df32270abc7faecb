/*
 * Runs whole online exchanges, and the sending of notes, against a local HTTP server that answers
 * from a scripted list of replies and records what it was asked. An exchange first asks for the
 * presets of others and then offers presets of the store that bear no exchange index yet; what it
 * received stays in the store only if both steps succeed. The replies are therefore listed in that
 * order, the second one being needed only where something is offered. Results are judged by the
 * count returned, the recorded form fields and the store's outline, where a number after a colon
 * is a preset's exchange index.
 */
#include "PresetTesting.h"
#include "presets/online/PresetExchange.h"
#include "presets/online/Submissions.h"
#include "support/data/CompressedRepetition.h"
#include "support/data/LoopbackHttpServer.h"

using testing::ElementsAre;
using testing::Pair;

namespace
{
// The same message is expected whether the connection, the content of a reply, the acknowledgement
// or a progress object that throws ends the exchange.
constexpr const char* kServerFailure = "Could not access the preset exchange server.";

// Counts the steps and gives a test a way into the middle of an exchange: SetInfo runs
// whileConnected, which may change the store or throw.
struct Progress : YExchangeProgress
{
    void Advance() override { ++steps; }
    void SetInfo(const YString&) override { whileConnected(); }

    int steps = 0;
    // Starts as a function that does nothing, because calling an empty std::function would throw
    // std::bad_function_call out of SetInfo.
    std::function<void()> whileConnected = [] {};
};

class PresetExchange : public PresetTest
{
protected:
    // Returns how many presets came in from the server. Presets that were offered do not count, so
    // 0 can also stand for an exchange that only sent something.
    int Exchange() { return PerformOnlineExchange(store, GetPresetExchangeURL(), progress); }

    Progress progress;
};
} // namespace

TEST_F(PresetExchange, ReceivesNewPresetsAndOffersOwnOnesOnce)
{
    // The 5 on the root is the lowest index that this store still takes as new.
    WriteTestFile(path, R"(<r ExchangeIndex="5"><preset name="Mine"/><preset name="My PRESET"/>
        <Directory Name="Private"><Directory Name="Inner"><preset name="Old" ExchangeIndex="2"/></Directory></Directory>
        <Directory Name="Shared"><preset name="Too"/></Directory></r>)");
    // This reply is compressed before it becomes hex, while other tests send the hex of plain XML;
    // an exchange has to read both.
    YMemoryStream presets;
    ParseXml(R"(<x><preset name="A" ExchangeIndex="3"/><preset name="B" ExchangeIndex="7"/>
        <preset name="C" ExchangeIndex="5"/></x>)")
        .SaveCompressed(presets);
    const std::string reply = HttpReply(ToHex(presets.GetChars()));
    // An acknowledgement may have a space before it, be in lower case and be followed by further
    // lines. The "OK?" in the next test is not one.
    const LoopbackHttpServer server({reply, HttpReply(" ok\r\nmore"), reply});

    // A has index 3, below the store's 5, and is dropped; B with 7 and C with 5 are new. Both are
    // stored with the highest index received plus one, 7 + 1 = 8, and the root gets the same
    // number.
    EXPECT_EQ(Exchange(), 2);
    EXPECT_EQ(progress.steps, 6);
    // Index 0 marks a preset that needs no further offer. "My PRESET" gets it as well, although
    // the data sent does not contain it.
    EXPECT_EQ(StoreOutline(), "Mine:0 My PRESET:0 Private(Inner(Old:2)) Shared(Too:0) B:8 C:8");
    EXPECT_EQ(ReadStore().GetAttributeInt("ExchangeIndex"), 8);

    // The same reply brings nothing now, since 3, 7 and 5 are all below 8. No preset without an
    // index is left either, so this exchange makes only the receive request, the third in all.
    EXPECT_EQ(Exchange(), 0);
    const std::vector<HttpRequest> requests = server.GetRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].GetPath(), "/yonlinepresetexchange.php");
    EXPECT_THAT(requests[0].GetFields(), ElementsAre(Pair("id", "Test"), Pair("cmd", "receive")));
    EXPECT_THAT(requests[1].GetFields(),
                ElementsAre(Pair("id", "Test"), Pair("cmd", "send"), Pair("data", testing::_)));
    EXPECT_EQ(Outline(ParseHex(requests[1].FindField("data").value())), "Mine Shared(Too)");
}

TEST_F(PresetExchange, AFailureOnlyRecordsTheAttempt)
{
    const std::string good = ToHex(R"(<x><preset name="B" ExchangeIndex="1"/></x>)");
    const auto reply = [](const std::string& presets) { return HttpReply(ToHex("<x>" + presets + "</x>")); };
    const std::string longName(xml_limits::kMaxPresetNameLength + 1, 'n');
    for (const std::vector<std::string>& replies :
         std::vector<std::vector<std::string>>{{""},
                                               {HttpReply("")},
                                               {HttpReply("<html>Log in</html>")},
                                               {HttpReply(ToHex("<x/>"))},
                                               {HttpReply(good, "500 Error")},
                                               {HttpReply(good.substr(0, good.size() - 8))},
                                               {HttpReply(std::string(17 * 1024 * 1024, '0'))},
                                               {reply("<preset/>")},
                                               {reply(R"(<preset name=""/>)")},
                                               {reply(R"(<preset name="a&#10;b"/>)")},
                                               {reply(R"(<preset name=")" + longName + R"("/>)")},
                                               {reply(R"(<Directory Name="F"><Directory/></Directory>)")},
                                               {reply(R"(<Directory Name=")" + longName + R"("/>)")},
                                               {reply(R"(<preset name="B" ExchangeIndex="2147483647"/>)")},
                                               {reply(R"(<preset name="B" ExchangeIndex="2147483646"/>)")},
                                               {reply(R"(<preset name="B" ExchangeIndex="1000001"/>)")},
                                               {HttpReply(good), HttpReply("OK?")},
                                               {HttpReply(good), HttpReply("")}})
    {
        // The server acknowledges any offer that follows, so that only the reply of the case can fail the exchange.
        WriteTestFile(path, R"(<r ExchangeIndex="1"><preset name="Mine"/></r>)");
        std::vector<std::string> acknowledged = replies;
        acknowledged.push_back(HttpReply("OK"));
        const LoopbackHttpServer server(acknowledged);
        EXPECT_ERROR(Exchange(), kServerFailure, General) << replies.back().substr(0, 200);
        // "Mine" has no index here, so it remains to be offered by the next exchange, and the
        // root's index stays at 1, so the same presets can still be received.
        EXPECT_EQ(StoreOutline(), "Mine");
        EXPECT_EQ(ReadStore().GetAttributeInt("ExchangeIndex"), 1);
        // The time of the attempt is the one thing that a failure does write. The text shown is
        // cut to 200 characters because one reply is 17 MB long.
        EXPECT_TRUE(ReadStore().HasAttribute("LastOnlineExchange")) << replies.back().substr(0, 200);
    }
}

TEST_F(PresetExchange, AReplyThatWouldBuildAHugeTreeIsRefused)
{
    // Well within the bytes that a reply may have, but inflating to more elements than any reply needs.
    const std::string_view folder = "<Directory Name=\"F\"/>\n";
    // The length given is that of the folder's text times one more than the elements allowed, so
    // the repetition ends on a whole tag and the XML is well formed. Only the number of elements
    // can be the reason to refuse it.
    const std::vector<std::uint8_t> compressed = CompressedRepetition(
        "<x>", folder, (xml_limits::kExchangeReply.elements + std::int64_t{1}) * std::ssize(folder), "</x>");
    WriteTestFile(path, R"(<r ExchangeIndex="1"><preset name="Mine"/></r>)");
    const LoopbackHttpServer server(
        {HttpReply(ToHex({reinterpret_cast<const char*>(compressed.data()), compressed.size()}))});
    EXPECT_ERROR(Exchange(), kServerFailure, General);
    EXPECT_EQ(StoreOutline(), "Mine");
}

TEST_F(PresetExchange, NeverGrowsTheStoreBeyondWhatItsReaderTakes)
{
    // Every reply is within each limit of a reply. The store takes the first and not the second.
    const auto reply = [](int round) {
        std::string presets = "<x>";
        for (int index = 0; index < 99'000; ++index)
            presets += R"(<preset name=")" + std::to_string(round) + "-" + std::to_string(index) +
                       R"(" ExchangeIndex=")" + std::to_string(round) + R"("/>)" + "\n";
        YMemoryStream compressed;
        ParseXml(presets + "</x>").SaveCompressed(compressed);
        return HttpReply(ToHex(compressed.GetChars()));
    };
    // The root, "Mine" and 880,000 fillers make 880,002 elements. The first reply raises that to
    // 979,002, within the million that the store's reader takes; the second would lead to more
    // than 1,070,000.
    WriteFilledStore(R"(<preset name="Mine"/>)", 880'000);
    const LoopbackHttpServer server({reply(1), HttpReply("OK"), reply(2), HttpReply("OK")});
    EXPECT_EQ(Exchange(), 99'000);
    // A preset to offer, put in behind the root's start tag as another instance would write it.
    std::string before = ReadTestFile(path);
    // Behind the declaration's "?>", the next "<" opens the root's start tag and the next line
    // break ends its line. This needs the writer to put the root tag on a line of its own.
    before.insert(before.find('\n', before.find('<', before.find("?>"))) + 1, "\t<preset name=\"Later\"/>\n");
    WriteTestFile(path, before);

    EXPECT_THAT(
        [&] { Exchange(); },
        testing::Throws<YException>(testing::Field(
            &YException::message, testing::Property(&YString::ToUtf8, testing::HasSubstr("can be read again")))));
    EXPECT_EQ(ReadTestFile(path), before);
    // The second exchange stops after its receive request: the store has to be known to fit before
    // anything is sent, or "Later" would be offered without being marked as such.
    EXPECT_EQ(server.GetRequests().size(), 3u) << "nothing offered";

    const std::optional<YXMLItem> readBack = store.TryRead();
    ASSERT_TRUE(readBack);
    // "Mine", the 99,000 presets of the first round and "Later". The root's index is 2 because the
    // first round sent index 1.
    EXPECT_EQ(CollectPresetItems(*readBack).size(), 99'002u);
    EXPECT_EQ(readBack->GetAttributeInt("ExchangeIndex"), 2);
}

TEST_F(PresetExchange, TakesEveryNameThatThePromptsCouldGive)
{
    const std::string longest(xml_limits::kMaxPresetNameLength, 'n');
    // Names that look like paths are plain text to the store and are kept as they are. The longest
    // name allowed and the highest index allowed, 1000000, must pass as well.
    const LoopbackHttpServer server({HttpReply(ToHex(R"(<x><Directory Name="../.."><preset name="../../evil" )"
                                                     R"(ExchangeIndex="1000000"/></Directory><preset name=")" +
                                                     longest + R"(" ExchangeIndex="7"/></x>)")),
                                     HttpReply("OK")});
    EXPECT_EQ(Exchange(), 2);
    // Both presets get 1000000 + 1, even the one that came with 7. The preset stands before the
    // folder although the reply has them the other way round.
    EXPECT_EQ(StoreOutline(), longest + ":1000001 ../..(../../evil:1000001)");
}

TEST_F(PresetExchange, OffersNoNameThatItWouldRefuseFromTheServer)
{
    // Such names come from imported files; another user's exchange would refuse the reply that passed them on.
    const std::string longName(xml_limits::kMaxPresetNameLength + 1, 'n');
    WriteTestFile(path, R"(<r><preset name="Mine"/><preset name=")" + longName + R"("/><preset name="a&#10;b"/>)" +
                            R"(<Directory Name=")" + longName + R"("><preset name="Inside"/></Directory></r>)");
    // A reply without presets is accepted if its root has an ExchangeIndex; the bare root tried
    // among the failures above is not.
    const LoopbackHttpServer server({HttpReply(ToHex(R"(<x ExchangeIndex="1"/>)")), HttpReply("OK")});
    EXPECT_EQ(Exchange(), 0);
    const std::vector<HttpRequest> requests = server.GetRequests();
    ASSERT_EQ(requests.size(), 2u);
    // The folder with the long name is left out together with "Inside", whose own name would be
    // acceptable.
    EXPECT_EQ(Outline(ParseHex(requests[1].FindField("data").value())), "Mine");
}

TEST_F(PresetExchange, OffersNoPresetThatOneStateCouldNotHold)
{
    // A store keeps such a one plain, as it came from a file; the server's reply that passed it on would hold more
    // elements than other users' exchanges take, and they would refuse the whole of it.
    std::string many;
    // The preset itself counts as an element too, so this many children put it one beyond the
    // limit.
    for (int element = 0; element < xml_limits::kPreset.elements; ++element)
        many += "<a/>";
    WriteTestFile(path, R"(<r><preset name="Mine"/><preset name="Large">)" + many + "</preset></r>");
    const LoopbackHttpServer server({HttpReply(ToHex(R"(<x ExchangeIndex="1"/>)")), HttpReply("OK")});
    EXPECT_EQ(Exchange(), 0);
    const std::vector<HttpRequest> requests = server.GetRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(Outline(ParseHex(requests[1].FindField("data").value())), "Mine");
    EXPECT_EQ(ReadStore().GetSubItem(1).GetSubItemCount(), xml_limits::kPreset.elements) << "the preset stays whole";
}

TEST_F(PresetExchange, KeepsWhatIsSavedMeanwhile)
{
    const LoopbackHttpServer server({HttpReply(ToHex(R"(<x><preset name="B" ExchangeIndex="0"/></x>)") + "\n")});
    // The save happens within the exchange's own call. The exchange must therefore merge into the
    // store as it is by then; writing back what it read at the start would lose "Meanwhile".
    progress.whileConnected = [&] { static_cast<void>(manager.AddPreset(Answer("Meanwhile"))); };
    EXPECT_EQ(Exchange(), 1);
    // "Meanwhile" has no index, as this exchange began before it existed, so a later one can still
    // offer it.
    EXPECT_EQ(StoreOutline(), "B:1 Meanwhile");
}

TEST_F(PresetExchange, OffersNothingTwiceAfterAnOrdinarySaveCompressedTheStore)
{
    WriteStore(R"(<preset name="Mine"/>)");
    const std::string received = HttpReply(ToHex(R"(<x><preset name="B" ExchangeIndex="3"/></x>)"));
    const LoopbackHttpServer server({received, HttpReply("OK"), received, HttpReply("OK")});
    EXPECT_EQ(Exchange(), 1);
    // This save compresses the presets already there. The index that marks "Mine" as offered must
    // remain readable, or the second offer would contain it again.
    EXPECT_TRUE(manager.AddPreset(Answer("Later")));
    // B was received with 3, so the store stands at 4 and the same reply brings nothing.
    EXPECT_EQ(Exchange(), 0);

    const std::vector<HttpRequest> requests = server.GetRequests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(Outline(ParseHex(requests[1].FindField("data").value())), "Mine");
    EXPECT_EQ(Outline(ParseHex(requests[3].FindField("data").value())), "Later");
}

TEST_F(PresetExchange, IsDueAfterItsIntervalEvenIfCancelled)
{
    // Without an exchange address no exchange is due, whatever the store says.
    EXPECT_FALSE(manager.IsOnlineExchangeDue({}));
    manager.exchangeAddress = GetPresetExchangeURL();
    // A time that cannot be read counts as no exchange so far.
    EXPECT_TRUE(manager.IsOnlineExchangeDue(ParseXml(R"(<r LastOnlineExchange="never"/>)")));

    const LoopbackHttpServer server({HttpReply("")});
    // Throwing from the progress object is how a user's cancelling reaches the exchange. The
    // attempt is recorded all the same, so the next check does not ask again at once.
    progress.whileConnected = [] { ThrowError("Cancelled"); };
    EXPECT_ERROR(Exchange(), kServerFailure, General);
    EXPECT_FALSE(manager.IsOnlineExchangeDue(ReadStore()));

    const YXMLItem root = ParseXml(R"(<r LastOnlineExchange="2012-02-25 10:00:00"/>)");
    // 2012 is a leap year, so seven days after 25 February is 3 March. At the very second the
    // exchange is not due yet, one second later it is.
    EXPECT_FALSE(IsOnlineExchangeDue(root, 7, YDateTime::FromString("2012-03-03 10:00:00")));
    EXPECT_TRUE(IsOnlineExchangeDue(root, 7, YDateTime::FromString("2012-03-03 10:00:01")));
}

TEST(Submissions, FillTheNoteForm)
{
    const LoopbackHttpServer server({HttpReply("")});
    // An empty note is refused before anything is sent, which is why only two requests are counted
    // below.
    EXPECT_ERROR(SendNote("Brindoss", "", "a@b.c"), "You did not specify any note.", General);
    SendNote("Brindoss", "Hello", "");
    SubmitPreset("Brindoss", {.name = "Ann", .email = "a@b.c", .notes = "Warm"}, ParseXml(R"(<s value="3"/>)"));

    const std::vector<HttpRequest> requests = server.GetRequests();
    ASSERT_EQ(requests.size(), 2u);
    // ElementsAre also fixes the order of the fields, and an empty e-mail address is sent as an
    // empty field, not left out.
    EXPECT_THAT(requests[0].GetFields(), ElementsAre(Pair("email", ""), Pair("text", "Hello"),
                                                     Pair("subject", "BRINDOSS (PROG)"), Pair("hash", testing::_)));
    EXPECT_EQ(requests[1].FindField("subject"), "BRINDOSS (PRESET)");
    EXPECT_EQ(requests[1].FindField("text"), "TESTING PRESET\nName: Ann\nE-mail: a@b.c\nNotes: Warm\n");
    EXPECT_THAT(requests[1].FindField("attachementname").value(), testing::StartsWith("Brindosspresets2"));

    // The attachment holds the state handed over as a preset named after the sender, with its
    // attributes kept, and an AUTHOR element whose text is the notes.
    const YXMLItem sent = ParseHex(requests[1].FindField("attachementhex").value());
    EXPECT_EQ(sent.GetName(), "TESTINGPRESET");
    EXPECT_EQ(sent.GetRequiredSubItem("preset").GetAttribute("name"), "TEST Ann");
    EXPECT_EQ(sent.GetRequiredSubItem("preset").GetAttribute("value"), "3");
    EXPECT_EQ(sent.GetRequiredSubItem("AUTHOR").GetAttributes().GetCount(), 2);
    EXPECT_EQ(sent.GetRequiredSubItem("AUTHOR").GetText(), "Warm");
}
