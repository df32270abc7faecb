#include "core/time/YTime.h"

#include "core/text/YStringFormatter.h"
#include "core/text/YStringScanner.h"

namespace
{
constexpr const char* kPattern = "{0:02}:{1:02}:{2:02}";
constexpr const char* kPatternWithFraction = "{0:02}:{1:02}:{2:02}.{3}";
} // namespace

YTime YTime::FromString(const YString& text)
{
    YTime time;
    int32_t fraction = 0;
    YStringScanner scanner(kPatternWithFraction, text);
    scanner.ReadU8(time.hour).ReadU8(time.minute).ReadU8(time.second).ReadInt(fraction);
    time.microseconds = static_cast<uint32_t>(fraction);
    return time;
}

YString YTime::ToString(bool withFraction) const
{
    YStringFormatter formatter(withFraction ? kPatternWithFraction : kPattern);
    return formatter.Arg(hour).Arg(minute).Arg(second).Arg(microseconds).ToString();
}
