// The text that users type and files bring: it decodes, scans, splits and compares without harm, and what the
// checks below expect of it holds for every input.

#include "core/object/YException.h"
#include "core/text/TextUtilities.h"
#include "core/text/YStringFormatter.h"
#include "core/text/YStringList.h"
#include "core/text/YStringScanner.h"
#include "core/time/YDateTime.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace
{

/// Patterns of the kinds that value texts and stored dates are read with.
constexpr std::array kPatterns = {"{0} Hz",    "{0}:{1}", "{0x}", "{0:02}-{1:02}-{2:02}", "{0:02}:{1:02}:{2:02}.{3}",
                                  "{0} - {1}", "{{{0}}}"};

void Require(bool holds)
{
    if (!holds)
        std::abort();
}

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

/// The one range that UTF-8 output writes as single raw bytes, so it cannot come back as it went.
bool HoldsRawByteStandIns(const YString& text)
{
    return text.Contains(u'\xDBFF');
}

void Scan(const YString& text)
{
    for (const char* pattern : kPatterns)
    {
        YStringScanner scanner(pattern, text);
        std::int64_t whole = 0;
        double real = 0;
        std::int32_t narrow = 0;
        YString part;
        scanner.ReadInt64(whole).ReadDouble(real).ReadInt(narrow).ReadText(part);
        Require(scanner.GetCount() >= 0 && part.GetLength() <= text.GetLength());
    }
}

void Split(const YString& text, const YString& separator)
{
    int total = 0;
    for (const YString& piece : text.SplitNoCase(separator))
        total += piece.GetLength();
    Require(total <= text.GetLength());
    for (const YString& piece : text.Split(u','))
        Require(!piece.Contains(u','));
}

void Compare(const YString& a, const YString& b)
{
    Require(Sign(a.CompareNoCase(b)) == -Sign(b.CompareNoCase(a)));
    Require(a.EqualsNoCase(b) == (a.CompareNoCase(b) == 0));
    Require(Sign(a.CompareNoAccent(b)) == -Sign(b.CompareNoAccent(a)));
    Require(WordMatchScore(a, a) == kPerfectWordMatch);
    static_cast<void>(WordMatchScore(a, b));
}

void Format(const YString& pattern, const YString& argument)
{
    try
    {
        static_cast<void>(YStringFormatter(pattern).Arg(argument).Arg(std::int64_t{-7}).Arg(0.5).ToString());
    }
    catch (const YException&)
    {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const YString text = YString::FromUtf8(bytes);
    if (!HoldsRawByteStandIns(text))
        Require(YString::FromUtf8(text.ToUtf8()) == text);
    Require(YString::FromNarrow(bytes).ToNarrow().size() == size);

    static_cast<void>(YString::ParseDouble(text));
    int consumed = 0;
    static_cast<void>(YString::ParseInt(text, 16, &consumed));
    Require(consumed >= 0 && consumed <= text.GetLength());
    try
    {
        static_cast<void>(YDateTime::FromString(text));
    }
    catch (const YException&)
    {
    }

    Scan(text);
    const int half = text.GetLength() / 2;
    const YString first = text.Left(half);
    const YString second = text.Mid(half);
    Split(text, second.Left(2).IsEmpty() ? YString(",") : second.Left(2));
    Compare(first, second);
    Format(first, second);
    return 0;
}
