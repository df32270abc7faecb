/*
 * Stores the analyzer's settings in XML and loads them again. The same calls serve both
 * directions: the archive decides whether a value is written or read, so names and order cannot
 * drift apart. Serialize() goes through the plain values, brings the loaded ones into range, and
 * then handles the prefilter, the looks of the curves and the sonogram. The colour stops and the
 * prefilter's curve have entrances of their own, because presets also hold them alone.
 */
#include "plugin/analyzer/settings/YAnalyzerSettings.h"

#include "core/math/Limit.h"
#include "core/math/Rounding.h"
#include "core/text/YStringFormatter.h"
#include "gui/graphics/colors/ColorText.h"
#include "plugin/analyzer/settings/SpectrumData.h"
#include "values/numbers/YValueFrequencyLog.h"

#include <algorithm>
#include <bit>

namespace
{
constexpr double kMinPrefilterGain = -90.0;
constexpr double kMaxPrefilterGain = 20.0;

/// Not that of a new analyzer, which is opaque.
constexpr double kStoredSonogramAlpha = 0.5;

YString Numbered(const char* name, int number)
{
    return name + YString::FromInt(number);
}

void SerializeColor(YXMLArchive archive, const YString& name, YColor& color)
{
    // The text starts out as the present colour, so a missing attribute turns back into that same
    // colour.
    YString text = ColorToHexText(color);
    archive.Attribute(name, text);
    color = ColorFromHexText(text);
}

template <typename Enum>
void SerializeName(YXMLArchive archive, const YString& name, Enum& value, Enum whenAbsent, Enum whenUnknown)
{
    // An absent name and an unknown one are told apart. A document without "WindowType" gets Hann,
    // but one with a name that this enumeration lacks gets Rectangular.
    YXMLItem& item = archive.GetItem();
    if (archive.IsStoring())
        item.SetAttribute(name, GetEnumName(value));
    else if (const YString* text = item.FindAttribute(name))
        value = TryParseEnumName<Enum>(*text).value_or(whenUnknown);
    else
        value = whenAbsent;
}

/// Older documents hold the power of two itself, under `olderName`; that wins.
void SerializeExponent(YXMLArchive archive, const YString& name, const YString& olderName, int& exponent,
                       int defaultValue)
{
    archive.Attribute(name, exponent, defaultValue);
    // The bit width less one is the exponent, rounded down: 4096 has 13 bits and gives 12, and so
    // does 5000. Zero and negative powers count as 1 and give 0. Storing writes the exponent
    // alone.
    if (int power = 0; archive.IsLoading() && archive.GetItem().ReadAttribute(olderName, power))
        exponent = static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(power, 1)))) - 1;
}

void SerializeLook(YXMLArchive archive, YSpectrumGraphOptions& options)
{
    archive.Attribute("Fill", options.fill);
    archive.Attribute("Peaks", options.peaks);
    archive.Attribute("ShowColorValues", options.showColorValues);
    archive.Attribute("ShowColorValuesFill", options.showColorValuesFill);
    archive.Attribute("OverrideColor", options.overrideColor);
    SerializeColor(archive, "Color", options.color);
}
} // namespace

void SerializeColorStops(YColorStops& stops, YXMLArchive archive)
{
    for (int index = 0; index < std::ssize(stops); ++index)
        SerializeColor(archive, Numbered("Color", index), stops[index]);
}

YAnalyzerSettings::YAnalyzerSettings(int pointCount) : comparisonSpectrum(pointCount)
{
    // The horizontal axis is the logarithm of the frequency, from 20 Hz to 20 kHz. The line lies
    // at 0 dB throughout, so a new prefilter takes nothing away from the spectrum.
    prefilter.minX = YValueFrequencyLog::kLog20Hz;
    prefilter.maxX = YValueFrequencyLog::kLog20kHz;
    prefilter.minY = kMinPrefilterGain;
    prefilter.maxY = kMaxPrefilterGain;
    prefilter.SetLine(0.0, 0.0);
}

void YAnalyzerSettings::Serialize(YXMLArchive archive)
{
    SerializeValues(archive);
    if (archive.IsLoading())
        Constrain();

    // The depth shares the curve's element but is handled outside SerializePrefilterCurve(), so
    // loading a preset of the curve alone leaves the depth as it is.
    const YXMLArchive prefiltering = archive.SubItem("Prefiltering");
    SerializePrefilterCurve(prefiltering);
    prefiltering.Attribute("Depth", prefilterDepth, 1.0);
    SerializeGraphs(archive);
}

void YAnalyzerSettings::SerializeValues(YXMLArchive archive)
{
    using Mode = YSpectralAnalyzerChannelMode;

    archive.Attribute("Enabled", enabled);
    archive.Attribute("UseSideChain", useSideChain);
    archive.Attribute("Pre", pre);
    archive.Attribute("Slope", slope, kDefaultSlope);
    archive.Attribute("Gain", gain, 0.0);
    archive.Attribute("Deharmonize", deharmonize, 0.0);
    archive.Attribute("Decay", decay, 0.0);
    SerializeName(archive, "AnalyzerChannelMode", channelMode, Mode::Mix, Mode::Mix);
    archive.Attribute("Normalize", normalize, true);
    archive.Attribute("Freeze", freeze, false);
    archive.Attribute("SuperResolution", superResolution, false);
    archive.Attribute("ViewType", viewType, 0);
    archive.Attribute("Alpha", alpha, 1.0);
    archive.Attribute("AverageLength", averageLength, kDefaultAverageLength);
    archive.Attribute("Smoothness", smoothness, kDefaultSmoothness);
    archive.Attribute("TimeResolution", timeResolution, 0.0);
    archive.Attribute("PeakDetection", peakDetection, 0.0);
    archive.Attribute("PeakDetectionThreshold", peakDetectionThreshold, kDefaultPeakDetectionThreshold);
    archive.Attribute("MaximizedSmoothing", maximizedSmoothing, false);
    archive.Attribute("EnableWhenHidden", enableWhenHidden);
    archive.Attribute("ResolutiondB", resolution, kDefaultResolution);
    SerializeExponent(archive, "FFTSizePow", "FFTSize", fftSizePow, kDefaultFftSizePow);
    SerializeExponent(archive, "OverlapPow", "Overlap", overlapPow, kDefaultOverlapPow);
    SerializeName(archive, "WindowType", windowType, YSignalWindowType::Hann, YSignalWindowType::Rectangular);
}

void YAnalyzerSettings::SerializeGraphs(YXMLArchive archive)
{
    for (int kind = 0; kind < std::ssize(processors); ++kind)
    {
        // The index is part of the stored name, "Processor0" and so on. Reordering the processors
        // would therefore give the looks in existing documents to other curves.
        const YXMLArchive processor = archive.SubItem(Numbered("Processor", kind));
        processor.Attribute("Enabled", processors[kind].enabled);
        SerializeLook(processor, processors[kind]);
    }

    archive.Attribute("ComparisonEnable", comparison.enabled, false);
    // Read second, so "ShowComparison" wins over "ComparisonEnable" where a document has both. It
    // is never written.
    if (archive.IsLoading())
        archive.Attribute("ShowComparison", comparison.enabled);
    // This tests the value that was just loaded, so it has to follow both reads. While the
    // comparison is off, its spectrum and look are not written, and loading leaves those in memory
    // untouched.
    if (comparison.enabled)
    {
        const YXMLArchive element = archive.SubItem("Comparison");
        SerializeSpectrum(comparisonSpectrum, element);
        SerializeLook(element, comparison);
    }

    const YXMLArchive sonogram = archive.SubItem("Sonogram");
    sonogram.Attribute("Enabled", sonogramEnabled);
    sonogram.Attribute("Alpha", sonogramAlpha, kStoredSonogramAlpha);
    SerializeColorStops(colorStops, archive.SubItem("Colors"));
}

void YAnalyzerSettings::SerializePrefilterCurve(YXMLArchive archive)
{
    prefilter.Serialize(archive);

    // No points also mean a flat curve, but would leave the user nothing to drag.
    if (prefilter.points.IsEmpty())
        prefilter.SetLine(0.0, 0.0);
}

void YAnalyzerSettings::Constrain() noexcept
{
    // The exponents 10 to 18 stand for 1024 to 262144 points, so a loaded 30 becomes 18 and cannot
    // ask for a gigantic transform. The overlap's 0 to 12 stand for 1 to 4096 blocks over each
    // sample.
    fftSizePow = std::clamp(fftSizePow, kMinFftSizePow, kMaxFftSizePow);
    overlapPow = std::clamp(overlapPow, 0, kMaxOverlapPow);
    resolution = std::clamp(resolution, kMinResolution, kMaxResolution);
    averageLength = LimitTo(averageLength, 0.0, kMaxAverageLength);
}

double YAnalyzerSettings::GetSmoothingWidth(int pointCount) const noexcept
{
    constexpr double kWidestUnsmoothed = 2.0;
    // A smoothness of 0.01 over 800 points gives 8. Over 240 points it gives 2.4, which rounds to
    // 2 and so becomes 1, while 260 points give 2.6 and a width of 3. The result is thus never 2.
    const double width = RoundHalfUp(LimitTo(smoothness, 0.0, 1.0) * pointCount);
    return width <= kWidestUnsmoothed ? 1.0 : width;
}
