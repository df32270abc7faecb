/*
 * Converts between a linear gain and its text in decibels, with a word in place of the number for
 * a gain of practically zero, whose logarithm has no finite value.
 */
#include "values/numbers/YValueVolume.h"

#include "core/text/YStringFormatter.h"
#include "values/text/ValueText.h"

#include <algorithm>
#include <cmath>

namespace
{

YString SilenceText()
{
    return TranslateText("silence");
}

YString FormatGain(double gain, const YString& finePattern, const YString& coarsePattern)
{
    if (IsShownAsZero(gain))
    {
        return SilenceText();
    }
    // The sign is dropped, so -0.5 reads like 0.5: -6.02 dB. A gain of 0.1 gives -20 and takes the
    // coarse pattern.
    const double decibels = 20 * std::log10(std::abs(gain));
    return FormatText(std::abs(decibels) < 10 ? finePattern : coarsePattern, decibels);
}

} // namespace

YValueVolume::YValueVolume(YValueBinding<double> binding, double minimum, double maximum)
    : YValueNumber(binding, minimum, maximum)
{
    SetStepsWithinRange(double{0.0004f}, double{0.1f});
}

YString YValueVolume::FormatDb(double gain)
{
    return FormatGain(gain, "{0;.2} dB", "{0;.1} dB");
}

YString YValueVolume::FormatDbNumber(double gain)
{
    return FormatGain(gain, "{0;.2}", "{0;.1}");
}

std::optional<double> YValueVolume::ParseDb(const YString& text)
{
    // The word as shown, or in English.
    const YString word = text.Trimmed();
    // Tested before the number, because a text without a number reads as 0 dB, which is a gain of
    // 1.
    if (word.EqualsNoCase(SilenceText()) || word.EqualsNoCase("silence"))
    {
        return 0.0;
    }
    // Dividing by 20 gives the exponent: -20 dB becomes -1 and so a gain of 0.1.
    const std::optional<double> exponent = ParseFiniteNumber(text, 0.05);
    if (!exponent)
    {
        return std::nullopt;
    }
    // A huge exponent makes the power infinite; the cap keeps the result finite.
    return std::min(std::pow(10.0, *exponent), std::numeric_limits<double>::max());
}

YString YValueVolume::FormatValue(double value) const
{
    return FormatDb(value);
}

std::optional<double> YValueVolume::ParseValue(const YString& text) const
{
    return ParseDb(text);
}
