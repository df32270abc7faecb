#pragma once

#include "core/threads/YLockGuard.h"
#include "plugin/analyzer/YSpectralAnalyzerAdvanced.h"
#include "support/SoundMeasurement.h"

#include <algorithm>
#include <cmath>

/// One of an analyzer's curves, read in Hz and dB off an axis from 20 Hz to 20 kHz.
struct ShownSpectrum
{
    explicit ShownSpectrum(YSpectralAnalyzerAdvanced& analyzer, BlockProcessor::Kind kind = BlockProcessor::kAverage,
                           YSpectralAnalyzerAdvanced::Channel channel = YSpectralAnalyzerAdvanced::kChannelA)
        : points(analyzer.GetCore().GetPointCount())
    {
        analyzer.GetSpectrum(channel, kind, points);
        analyzer.ApplyPrefilter(points);
    }

    int PointAt(double frequency) const
    {
        return static_cast<int>(std::log10(frequency / 20.0) / 3.0 * static_cast<double>(points.size()));
    }

    double LevelAt(double frequency) const { return sound::ToDecibels(points[PointAt(frequency)]); }
    double PeakLevel() const { return sound::ToDecibels(sound::Peak(points)); }

    double PeakFrequency() const
    {
        return 20.0 * std::pow(1000.0, (sound::PeakIndex(points) + 0.5) / static_cast<double>(points.size()));
    }

    std::vector<float> points;
};

/// Changes the settings as a settings window does: under the analyzer's lock, then applied.
template <typename Edit>
void ChangeSettings(YSpectralAnalyzerAdvanced& analyzer, Edit change,
                    YSpectralAnalyzerAdvanced::Rebuild rebuild = YSpectralAnalyzerAdvanced::Rebuild::IfNeeded)
{
    const YLockGuard guard(analyzer.GetLock());
    change(analyzer.settings);
    analyzer.ApplySettings(rebuild);
}
