/*
 * Submits note forms to a scripted local server and checks the fields sent and how the reply is
 * judged. A submission signs the token, subject and address with a hash, adds the attachment only
 * if it has a name, and reports any reply other than an empty, successful one as an exception.
 */
#include "data/network/NoteForm.h"

#include "core/BuildSettings.h"
#include "core/object/YException.h"
#include "support/data/LoopbackHttpServer.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::Pair;
using testing::ThrowsMessage;

TEST(NoteForm, SignsTokenSubjectAndAddress)
{
    // This single reply answers all three submissions.
    const LoopbackHttpServer server({HttpReply("")});
    YNoteForm form{.subject = "b", .text = u"Grüße", .email = "c", .attachmentData = "0AFF", .attachmentIsHex = true};
    SubmitNoteForm(GetNoteFormURL(), "a", form);
    form.attachmentName = "preset.xml";
    SubmitNoteForm(GetNoteFormURL(), "a", form);
    form.attachmentIsHex = false;
    SubmitNoteForm(GetNoteFormURL(), "a", form);

    const std::vector<HttpRequest> requests = server.GetRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].GetMethod(), "POST");
    EXPECT_EQ(requests[0].GetPath(), "/submitnoteprog.php");
    // The hash is the MD5 of "abc", that is token "a", subject "b" and address "c" in this order.
    // The attachment's data is left out, as it has no name yet.
    EXPECT_THAT(requests[0].GetFields(), ElementsAre(Pair("email", "c"), Pair("text", "Grüße"), Pair("subject", "b"),
                                                     Pair("hash", "900150983CD24FB0D6963F7D28E17F72")));
    EXPECT_THAT(requests[1].body, testing::EndsWith("&attachementname=preset%2Exml&attachementhex=0AFF"));
    // The same text now travels in another field, as it is no longer marked as hexadecimal.
    EXPECT_EQ(requests[2].FindField("attachement"), "0AFF");
    EXPECT_EQ(MakeCheckToken(1), YString::FromInt(static_cast<int32_t>(kTokenMultiplier)));
}

TEST(NoteForm, OnlyAnEmptySuccessfulReplyCountsAsPosted)
{
    // The replies are used in this order. The third submission takes the last two, since it
    // follows the redirect and ends at the empty 204. The brace in the first text must reach the
    // message as it is.
    const LoopbackHttpServer server({HttpReply("Wrong {hash"), HttpReply("", "500 Broken"),
                                     HttpReply("", "302 Found", "Location: /moved\r\n"), HttpReply("", "204 Empty")});
    const auto submit = [] { SubmitNoteForm(GetNoteFormURL(), MakeCheckToken(), {.text = "note"}); };
    EXPECT_THAT(submit, ThrowsMessage<YException>("Wrong {hash"));
    EXPECT_THAT(submit, ThrowsMessage<YException>("The server did not accept the message (500 Broken)."));
    EXPECT_NO_THROW(submit());
}
