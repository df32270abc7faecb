/*
 * Gathers how each graph is drawn from the analyzer's settings and its applied state. The lock is
 * held throughout, so that all looks come from the same moment.
 */
#include "plugin/analyzer/display/GraphLooks.h"

#include "core/threads/YLockGuard.h"
#include "gui/graphics/colors/YHSV.h"

namespace
{
/// Darker for a light colour and lighter for a dark one.
YColor GetSecondShade(YColor color)
{
    constexpr int kMiddle = 128;
    constexpr int kStep = 64;

    YHSV hsv = BGRToHSV(color);
    // A value of 200 becomes 136 and one of 100 becomes 164. Stepping away from the nearer end
    // keeps the result within a byte.
    hsv.value = static_cast<std::uint8_t>(hsv.value + (hsv.value >= kMiddle ? -kStep : kStep));
    return HSVToBGR(hsv, color.alpha);
}
} // namespace

YAnalyzerGraphLooks GetGraphLooks(const YSpectralAnalyzerAdvanced& analyzer)
{
    const YLockGuard guard(analyzer.GetLock());
    const YAnalyzerSettings& settings = analyzer.settings;
    const YSpectralAnalyzerAdvanced::Applied& applied = analyzer.GetApplied();

    // Each look with a strip takes the next number, so the order of the calls below sets the order
    // of the strips, and hidden graphs leave no gap. A look without a strip also reads 0, so the
    // number alone does not tell whether there is one.
    int stripCount = 0;
    const auto makeLook = [&](const YSpectrumGraphOptions& options, bool visible, YColor color) {
        const bool hasStrip = visible && options.showColorValues && !options.showColorValuesFill;
        return YSpectrumGraphLook{.visible = visible,
                                  .fill = options.fill,
                                  .peaks = options.peaks,
                                  .showColorValues = options.showColorValues,
                                  .showColorValuesFill = options.showColorValuesFill,
                                  .stripNumber = hasStrip ? stripCount++ : 0,
                                  .color = options.overrideColor ? color : YColor{},
                                  .opacity = settings.alpha};
    };

    YAnalyzerGraphLooks looks;
    for (int kind = 0; kind < BlockProcessor::kKindCount; ++kind)
    {
        const YSpectrumGraphOptions& options = settings.processors[kind];
        const bool shown = applied.processors[kind];
        // Braces evaluate from left to right, so the first look gets its strip before the second.
        looks.processors[kind] = {
            makeLook(options, shown, options.color),
            makeLook(options, shown && applied.UsesBothChannels(), GetSecondShade(options.color))};
    }
    looks.comparison = makeLook(settings.comparison, settings.comparison.enabled, settings.comparison.color);
    looks.sonogram = {.visible = applied.sonogramEnabled, .opacity = settings.sonogramAlpha * settings.alpha};
    return looks;
}
