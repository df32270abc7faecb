#include "plugin/shell/maker/MakerContact.h"
#include "data/network/MakerServer.h"
#include "data/network/YSocketStream.h"
#include "data/xml/YXMLItem.h"
#include "gui/controls/YControlContent.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "support/data/HeldHostLookup.h"
#include "support/data/LoopbackHttpServer.h"
#include "support/gui/styles/StyledTest.h"

#ifndef _WIN32
#include "support/standins/data/ShellLog.h"
#endif

namespace
{
using testing::ElementsAre;
using testing::Pair;

class MakerContact : public StyledTest
{
protected:
    MakerContact() { InstallDialogs(windows.popups); }
    ~MakerContact() override { SetMakerServerTimeout(YSocketStream::kDefaultTimeout); }

    /// The next message window is noted as "<caption>: <text>" and answered with the key.
    void WillNoteMessage(YKey answer = YKey::Escape)
    {
        WhenWaiting([this, answer] {
            YControl& box = ActiveWindow();
            messages.push_back(
                (box.caption + ": " + Find<YControlContent>(box, "Info").GetContent().GetText()).ToUtf8());
            PressKey(answer);
        });
    }

    void WillFill(const std::vector<std::pair<YString, YString>>& fields, bool confirm = true)
    {
        WhenWaiting([this, fields, confirm] {
            YControl& form = ActiveWindow();
            for (const auto& [name, text] : fields)
                Find<YEdit>(form, name).SetText(text);
            Click(Find(form, confirm ? "okbutton" : "cancelbutton"));
        });
    }

    std::vector<std::string> messages;
};

TEST_F(MakerContact, PostsANoteAndKeepsItThroughAFailure)
{
    LoopbackHttpServer server({HttpReply("Try again tomorrow."), HttpReply("")});
    WillFill({{"text", ""}});
    WillNoteMessage();
    WillFill({{"email", u"zoë@example.test"}, {"text", "Line one\nLine two"}});
    WillNoteMessage();
    WhenWaiting([this] {
        EXPECT_EQ(Find<YEdit>(ActiveWindow(), "text").GetText(), "Line one\nLine two") << "the failed note is kept";
        Click(Find(ActiveWindow(), "okbutton"));
    });
    WillNoteMessage(YKey::Enter);
    Show();
    EXPECT_EQ(ShowContactForm("Brindoss", &window), YModalValue::Ok);

    EXPECT_THAT(messages, ElementsAre("Error: You did not specify any note.", "Error: Try again tomorrow.",
                                      "Information: Your note has successfully been posted."));
    const std::vector<HttpRequest> requests = server.GetRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].GetPath(), "/submitnoteprog.php");
    const auto fields = requests[1].GetFields();
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_THAT(fields[0], Pair("email", "zoë@example.test"));
    EXPECT_THAT(fields[1], Pair("text", "Line one\nLine two"));
    EXPECT_THAT(fields[2], Pair("subject", "BRINDOSS (PROG)"));
    EXPECT_EQ(fields[3].first, "hash");
}

TEST_F(MakerContact, SendsNothingWhenTheFormIsCancelled)
{
    LoopbackHttpServer server({HttpReply("")});
    WillFill({{"text", "Never mind"}}, false);
    EXPECT_EQ(ShowContactForm("Brindoss", &window), YModalValue::Cancel);
    WillFill({{"name", "Bright"}}, false);
    EXPECT_EQ(SubmitPresetForm(
                  "Brindoss", [] { return YXMLItem("settings"); }, &window),
              YModalValue::Cancel);
    EXPECT_TRUE(server.GetRequests().empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(MakerContact, SubmitsThePresetAsItIsWhenTheUserConfirms)
{
    LoopbackHttpServer server({HttpReply("")});
    int captured = 0;
    const auto capture = [&] {
        YXMLItem settings("settings");
        settings.SetAttribute("Gain", YString::FromInt(++captured));
        return settings;
    };
    WillFill({{"name", "Bright"}, {"email", "ada@example.test"}});
    WillNoteMessage(YKey::Enter);
    EXPECT_EQ(SubmitPresetForm("Brindoss", capture, &window), YModalValue::Ok);

    EXPECT_THAT(messages, ElementsAre("Information: Your preset has successfully been submitted."));
    ASSERT_EQ(server.GetRequests().size(), 1u);
    const HttpRequest request = server.GetRequests()[0];
    EXPECT_EQ(request.FindField("subject"), "BRINDOSS (PRESET)");
    EXPECT_EQ(request.FindField("text"), "TESTING PRESET\nName: Bright\nE-mail: ada@example.test\n");
    EXPECT_THAT(*request.FindField("attachementname"), testing::StartsWith("Brindosspresets"));
    EXPECT_THAT(*request.FindField("attachementname"), testing::EndsWith(".xml"));
    EXPECT_EQ(captured, 1);
}

TEST_F(MakerContact, ChecksForUpdatesAsTheServerDecides)
{
    const struct
    {
        std::optional<std::string> reply; ///< none: the server stays silent
        YKey answer;
        const char* message;
        const char* opened;
    } cases[] = {
        {HttpReply("OK\r\n7.11\r\n"), YKey::Enter,
         "Question: There is a newer version 7.11 available. Would you like to proceed to the download page?",
         "download page"},
        {HttpReply("ok\n7.10\n"), YKey::Enter, "Information: No new updates have been found.", nullptr},
        {HttpReply("OK\n7.2"), YKey::Escape,
         "Question: There is a newer version 7.2 available. Would you like to proceed to the download page?", nullptr},
        {HttpReply("Maintenance\n8.0\n"), YKey::Enter, "Information: No new updates have been found.", nullptr},
        {HttpReply(std::string(3'000'000, 'x')), YKey::Enter, "Information: No new updates have been found.", nullptr},
        {HttpReply("OK\n"), YKey::Enter,
         "Error: Couldn't connect to Quillfern server. Please check your internet connection.", nullptr},
        {HttpReply("", "500 Broken"), YKey::Enter,
         "Error: Couldn't connect to Quillfern server. Please check your internet connection.", nullptr},
        {"HTTP/1.0 200 OK\r\nContent-Length: 90\r\n\r\nO", YKey::Enter, "Information: No new updates have been found.",
         nullptr},
        {std::nullopt, YKey::Enter,
         "Error: Couldn't connect to Quillfern server. Please check your internet connection.", nullptr},
    };
    constexpr uint32_t kShortTimeout = 200; // milliseconds
    SetMakerServerTimeout(kShortTimeout);
    Show();
    for (const auto& [reply, answer, message, opened] : cases)
    {
        LoopbackHttpServer server([&](const HttpRequest&) { return reply; });
        messages.clear();
        WillNoteMessage(answer);
        // Ok once the user has been told or has gone to the page; Cancel for a failure or a page not wanted.
        const bool done = !std::string_view(message).starts_with("Error") && answer == YKey::Enter;
        EXPECT_EQ(CheckForUpdates("Brindoss", &window), done ? YModalValue::Ok : YModalValue::Cancel) << message;
        EXPECT_THAT(messages, ElementsAre(message));
        ASSERT_EQ(server.GetRequests().size(), 1u);
        EXPECT_EQ(server.GetRequests()[0].GetTarget(), "/updatecheck.php?cmd=check&product=Brindoss");
#ifndef _WIN32
        const std::string shell = TakeShellLog().Join("|").ToUtf8();
        if (opened == nullptr)
            EXPECT_EQ(shell, "");
        else
            EXPECT_THAT(shell, testing::MatchesRegex("open http://127\\.0\\.0\\.1:[0-9]+/updatecheck\\.php\\?cmd="
                                                     "redirect&product=Brindoss"));
#endif
    }
}

TEST_F(MakerContact, ReportsAServerThatCannotBeReached)
{
    SetMakerServerHost("127.0.0.1:1");
    WillNoteMessage();
    EXPECT_EQ(CheckForUpdates("Brindoss", &window), YModalValue::Cancel);
    SetMakerServerHost({});
    EXPECT_THAT(messages, ElementsAre("Error: Couldn't connect to Quillfern server. Please check your internet "
                                      "connection."));
}

TEST_F(MakerContact, OpensTheMailProgramAndThePages)
{
#ifndef _WIN32
    EXPECT_EQ(OpenMailClient("Brindoss", &window), YModalValue::Ok);
    EXPECT_THAT(TakeShellLog().Join("|").ToUtf8(), testing::StartsWith("open mailto: "));
#endif
    EXPECT_THAT(GetProductPageURL("Brindoss").ToUtf8(), testing::EndsWith("/plugins/product.php?id=Brindoss"));
    EXPECT_THAT(GetTutorialsURL().ToUtf8(), testing::EndsWith("/audiotutorials/"));
}
} // namespace

namespace
{
TEST_F(MakerContact, KeepsTheWindowsAliveWhileItWaitsAndOutlivesAnEditorThatGoes)
{
    LoopbackHttpServer server({HttpReply("OK\n7.10\n")});
    server.bytePause = 30; // milliseconds before each byte of the body
    auto editor = std::make_unique<YWindow>("editor");
    int handled = 0;
    screen.PostHostMessage([&] { ++handled; });
    screen.PostHostMessage([&] { editor.reset(); });
    EXPECT_EQ(CheckForUpdates("Brindoss", editor.get()), YModalValue::Gone);
    EXPECT_EQ(handled, 1) << "messages were handled during the request";
    EXPECT_EQ(editor, nullptr);
    EXPECT_TRUE(messages.empty()) << "nothing is shown for an editor that has gone";
}

TEST_F(MakerContact, AFormWhoseEditorGoesWhileItSendsShowsNothingMore)
{
    // The host closes the plug-in, and with it the editor and the product's name, while the form's message looks the
    // server up. The message is still sent.
    const auto capture = [] { return YXMLItem("settings"); };
    for (const bool preset : {false, true})
    {
        SCOPED_TRACE(preset ? "preset" : "note");
        const LoopbackHttpServer server({HttpReply("")});
        SetMakerServerHost("maker.test:" + YString::FromUInt(server.GetPort()));
        HeldHostLookup lookup;
        auto editor = std::make_unique<YWindow>("editor");
        auto productName = std::make_unique<YString>("Brindoss");
        WhenWaiting([&] {
            Find<YEdit>(ActiveWindow(), preset ? "name" : "text").SetText("Bright");
            Click(Find(ActiveWindow(), "okbutton"));
            screen.PostHostMessage([&] {
                EXPECT_TRUE(lookup.WaitUntilAsked());
                editor.reset();
                productName.reset();
                lookup.Release();
            });
        });
        WillNoteMessage();
        const YModalValue sent = preset ? SubmitPresetForm(*productName, capture, editor.get())
                                        : ShowContactForm(*productName, editor.get());
        EXPECT_EQ(sent, YModalValue::Gone);
        static_cast<void>(YMessageDialogWindow::ShowInformation(YContent("None"), nullptr));
        EXPECT_EQ(editor, nullptr);
        EXPECT_THAT(messages, ElementsAre("Information: None"));
        EXPECT_EQ(server.GetRequests().size(), 1u);
        messages.clear();
    }
}

TEST_F(MakerContact, AFormWhoseEditorGoesWhileItShowsAFailureShowsNothingMore)
{
    // A note left empty is refused over the form; the host closes the plug-in, and with it the editor, while that box
    // waits.
    auto editor = std::make_unique<YWindow>("editor");
    WillFill({{"text", ""}});
    WhenWaiting([&] {
        messages.push_back(Find<YControlContent>(ActiveWindow(), "Info").GetContent().GetText().ToUtf8());
        editor.reset();
    });
    EXPECT_EQ(ShowContactForm("Brindoss", editor.get()), YModalValue::Gone);
    WillNoteMessage();
    static_cast<void>(YMessageDialogWindow::ShowInformation(YContent("None"), nullptr));
    EXPECT_EQ(editor, nullptr);
    EXPECT_THAT(messages, ElementsAre("You did not specify any note.", "Information: None"));
}
} // namespace
