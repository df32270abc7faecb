#include "data/network/NoteForm.h"

#include "core/BuildSettings.h"
#include "core/object/YException.h"
#include "core/time/YDateTime.h"
#include "data/crypto/YMD5Stream.h"
#include "data/network/MakerServer.h"
#include "data/network/YHTTPStream.h"
#include "data/streams/YMemoryStream.h"

namespace
{
/// The spelling of the names is the server's.
YFormFields MakeFields(const YString& token, const YNoteForm& form)
{
    YFormFields fields = {
        {"email", form.email},
        {"text", form.text},
        {"subject", form.subject},
        {"hash", YMD5Stream::HashText(token + form.subject + form.email)},
    };
    if (!form.attachmentName.IsEmpty())
    {
        fields.Add({"attachementname", form.attachmentName});
        fields.Add({form.attachmentIsHex ? "attachementhex" : "attachement", form.attachmentData});
    }
    return fields;
}

/// The answer is for a message box, so its beginning will do.
YString ReadAnswer(YHTTPStream& http)
{
    constexpr int32_t kLongestAnswer = 16 * 1024;
    std::vector<char> answer(kLongestAnswer);
    const int32_t length = std::max(http.Read(answer.data(), kLongestAnswer), 0);
    return YMemoryStream(answer.data(), length).ReadAllText(false);
}
} // namespace

YString GetNoteFormURL()
{
    return GetMakerServerURL("/submitnoteprog.php");
}

YString MakeCheckToken()
{
    return MakeCheckToken(YDateTime::NowUtc().date.year);
}

YString MakeCheckToken(int16_t year)
{
    return YString::FromInt(static_cast<int32_t>(static_cast<uint32_t>(year) * kTokenMultiplier));
}

void SubmitNoteForm(const YString& url, const YString& token, const YNoteForm& form)
{
    constexpr int kRedirects = 1;
    YHTTPStream http;
    http.SetTimeout(GetMakerServerTimeout());
    http.Open(YHTTPStream::ParseURL(url), MakeFields(token, form));
    const bool accepted = http.SendRequest(kRedirects);

    if (const YString answer = ReadAnswer(http); !answer.IsEmpty())
        throw YException(answer);
    if (!accepted)
        ThrowError("The server did not accept the message ({0} {1}).", http.GetReply().status, http.GetReply().reason);
}
