#pragma once

#include "data/xml/YXMLArchive.h"
#include "dsp/signal/envelope/YEnvelope.h"
#include "dsp/spectrum/YSignalWindow.h"
#include "gui/graphics/colors/YColor.h"
#include "plugin/analyzer/analysis/BlockProcessor.h"

#include <array>
#include <vector>

enum class YSpectralAnalyzerChannelMode : std::int32_t
{
    Left,
    Right,
    Mix,
    LeftAndRight
};

template <>
inline constexpr auto kEnumNames<YSpectralAnalyzerChannelMode> = EnumNames("Left", "Right", "Mix", "Left and right");

/// The colours that stand for levels, from the lowest to the highest.
using YColorStops = std::array<YColor, 5>;

/// As "Color0" to "Color4". A missing one stays as it is.
void SerializeColorStops(YColorStops& stops, YXMLArchive archive);

/// How one curve is drawn.
struct YSpectrumGraphOptions
{
    bool enabled = false;
    bool fill = false;
    bool peaks = false;               ///< labels the strongest
    bool showColorValues = false;     ///< adds a strip that shows the levels as colours
    bool showColorValuesFill = false; ///< that strip fills the display
    bool overrideColor = true;        ///< `color` takes the place of the style's
    YColor color;
};

/// Everything that the user can set in the analyzer.
struct YAnalyzerSettings
{
    static constexpr int kMinFftSizePow = 10;
    static constexpr int kMaxFftSizePow = 18;
    static constexpr int kMaxOverlapPow = 12;
    static constexpr int kMinResolution = -180;
    static constexpr int kMaxResolution = -30;
    static constexpr double kMaxAverageLength = 5.0;

    // Where a stored document says nothing
    static constexpr int kDefaultFftSizePow = 12;
    static constexpr int kDefaultOverlapPow = 2;
    static constexpr int kDefaultResolution = -60;
    static constexpr double kDefaultAverageLength = 0.1;
    static constexpr double kDefaultSmoothness = 0.01;
    static constexpr double kDefaultSlope = 3.0;
    static constexpr double kDefaultPeakDetectionThreshold = -40.0;

    explicit YAnalyzerSettings(int pointCount);

    /// The form that states and presets share. Loading ends with Constrain().
    void Serialize(YXMLArchive archive);

    /// Only the prefilter's curve.
    void SerializePrefilterCurve(YXMLArchive archive);

    /// Brings what sizes buffers and loops into its range.
    void Constrain() noexcept;

    /// The width in points of the graphs' smoothing kernel for `smoothness` over `pointCount` points: 1, which leaves
    /// the curve alone, for 2 points or fewer.
    double GetSmoothingWidth(int pointCount) const noexcept;

    // What is analysed
    bool enabled = true;
    bool useSideChain = false; ///< only stored: no effect has a side chain to offer
    bool pre = false;          ///< the effect's input, not its output
    bool freeze = false;
    bool enableWhenHidden = true;
    YSpectralAnalyzerChannelMode channelMode = YSpectralAnalyzerChannelMode::Mix;

    // How
    bool superResolution = false;        ///< five sample rates at a fixed FFT size
    int fftSizePow = kDefaultFftSizePow; ///< the FFT has 2 to this power points
    int overlapPow = kDefaultOverlapPow; ///< 2 to this power blocks see each sample
    YSignalWindowType windowType = YSignalWindowType::Hann;
    double timeResolution = 0.0;                                    ///< 0..1
    double averageLength = kDefaultAverageLength;                   ///< seconds
    double peakDetection = 0.0;                                     ///< 0..1
    double peakDetectionThreshold = kDefaultPeakDetectionThreshold; ///< dB, relative to the loudest bin

    // What the graphs make of it
    double slope = kDefaultSlope;           ///< dB per octave; 3 draws pink noise flat
    double gain = 0.0;                      ///< dB
    double deharmonize = 0.0;               ///< 0..1
    double decay = 0.0;                     ///< 0 follows at once, 1 never falls
    double smoothness = kDefaultSmoothness; ///< a share of the display's width
    bool maximizedSmoothing = false;
    bool normalize = true;
    int viewType = 0;                    ///< 0 a curve, 1 thirds of octaves, 2 octaves
    int resolution = kDefaultResolution; ///< the lowest level shown, in dB
    YEnvelope prefilter;                 ///< dB over log10 Hz; it is subtracted from the spectrum
    double prefilterDepth = 1.0;

    // How they look
    double alpha = 1.0;
    std::array<YSpectrumGraphOptions, BlockProcessor::kKindCount> processors{{
        {.enabled = true,
         .fill = true,
         .peaks = true,
         .showColorValues = true,
         .overrideColor = false,
         .color = YColor::FromRGB(0, 0, 0xAC)},
        {.color = YColor::FromRGB(0, 0xAC, 0)},
        {.color = YColor::FromRGB(0xAC, 0, 0)},
        {.color = YColor::FromRGB(0xAC, 0, 0xAC)},
    }};
    YSpectrumGraphOptions comparison{.color = YColor::FromRGB(0xAC, 0, 0)};
    std::vector<float> comparisonSpectrum; ///< one value for each point of the display
    bool sonogramEnabled = false;
    double sonogramAlpha = 1.0; ///< times `alpha`
    YColorStops colorStops{YColor{}, kOpaqueBlack.WithAlpha(0x80), YColor::FromRGB(0, 0, 255),
                           YColor::FromRGB(0, 255, 0), YColor::FromRGB(255, 0, 0)};

private:
    void SerializeValues(YXMLArchive archive);
    void SerializeGraphs(YXMLArchive archive);
};
