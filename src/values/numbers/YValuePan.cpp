#include "values/numbers/YValuePan.h"

#include "core/math/Rounding.h"
#include "core/text/Translation.h"
#include "core/text/YStringFormatter.h"
#include "values/text/ValueText.h"

namespace
{

constexpr const char* kLeftPattern = "{0}% left";
constexpr const char* kRightPattern = "{0}% right";

/// Whether the text says "left", in English or as the translation of the shown text puts it.
bool SaysLeft(const YString& text)
{
    YString translatedWord = TranslateText(kLeftPattern);
    translatedWord.Replace("{0}", {});
    translatedWord.ReplaceChar(u'%', {});
    translatedWord = translatedWord.Trimmed();
    return text.FindNoCase("left") >= 0 || (!translatedWord.IsEmpty() && text.FindNoCase(translatedWord) >= 0);
}

} // namespace

YValuePan::YValuePan(YValueBinding<double> binding, double minimum, double maximum)
    : YValueNumber(binding, minimum, maximum)
{
    SetStepsWithinRange(double{0.01f}, double{0.1f});
}

YString YValuePan::FormatPan(double pan)
{
    if (IsShownAsZero(pan))
    {
        return TranslateText("center");
    }
    // Truncated, but a typed percentage that binary fractions hold a hair below itself stays what was typed.
    constexpr double kTypedRounding = 1e-9;
    return FormatText(pan < 0 ? kLeftPattern : kRightPattern, TruncateToInt(std::abs(pan) * 100 + kTypedRounding));
}

std::optional<double> YValuePan::ParsePan(const YString& text)
{
    const std::optional<double> pan = ParsePercent(text);
    return pan > 0.0 && SaysLeft(text) ? -*pan : pan;
}

YString YValuePan::GetTextFromNormalized(double position) const
{
    return FormatPan(static_cast<float>(ValueAt(position)));
}

YString YValuePan::FormatValue(double value) const
{
    return FormatPan(value);
}

std::optional<double> YValuePan::ParseValue(const YString& text) const
{
    return ParsePan(text);
}
