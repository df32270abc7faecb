#include "core/threads/YLock.h"
#include "gui/meters/ActivePresetsMetersControl.h"
#include "gui/meters/LoudnessMeter.h"
#include "gui/meters/LoudnessScales.h"
#include "gui/meters/MeterAxes.h"
#include "gui/meters/MeterStrip.h"
#include "gui/meters/PeakMeters.h"
#include "gui/window/control/YSpacer.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/layouts/YLayoutOccupyBorder.h"
#include "products/compressor/HaldeenAudioEffectPlugin.h"
#include "products/compressor/HaldeenTraits.h"
#include "products/loudness/KrellumAudioEffectPlugin.h"
#include "products/noise/NoiseSources.h"
#include "products/scope/VaddickAudioEffectPlugin.h"
#include "products/stereoexpander/GulvaneTraits.h"
#include "support/TestSignals.h"
#include "support/gui/styles/GalleryTest.h"
#include "support/plugin/core/EffectRig.h"
#include "support/plugin/shell/ProductRig.h"

#include <limits>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kIdleMilliseconds = 50;
constexpr int kBlock = static_cast<int>(kRate * kIdleMilliseconds / 1000);

/// The meters of a product as its editor shows them, fed by the product while it plays.
class MeterGallery : public GalleryTest
{
protected:
    MeterGallery() : strip([this] { return now; }) { window.AddLayout<YLayoutOccupyBorder>(4, 4, 4, 4); }

    template <typename T, typename... Arguments>
    T& Add(YLayout& layout, Arguments&&... arguments)
    {
        T& control = window.AddChild<T>(std::forward<Arguments>(arguments)...);
        layout.Add(control);
        return control;
    }

    void AddSpacer(YLayout& layout) { Add<YSpacer>(layout, "Spacer", YSize{8, 8}); }

    /// Three seconds of pink noise, then of a 1 kHz sine at -6 dBFS; the editor idles every 50 ms. Saves a picture
    /// after each, and expects the bars to have moved between them.
    void PlayAndSave(EffectDriver& rig, const std::string& name)
    {
        PlayThrough([&rig](const std::vector<float>& block) { rig.Process(block, kBlock); }, name);
    }

    /// The same through a whole plug-in, as a host plays it while the editor is open.
    void PlayAndSave(ProductRig& rig, const std::string& name)
    {
        rig->SetEditorOpen(true);
        std::vector<float> left(kBlock);
        PlayThrough(
            [&](const std::vector<float>& block) {
                for (int start = 0; start < kBlock; start += ProductRig::kBlockLength)
                {
                    const int length = std::min(ProductRig::kBlockLength, kBlock - start);
                    const auto part =
                        std::span(block).subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
                    rig.ProcessBlock(part, std::span(left).first(part.size()));
                }
            },
            name);
        rig->SetEditorOpen(false);
    }

    template <typename Process>
    void PlayThrough(Process process, const std::string& name)
    {
        strip.SetChannels(2, kRate);
        PinkingFilter pinking;
        WhiteNoise white;
        const auto noise = [&](int) { return static_cast<float>(0.05 * pinking.Process(white.Next())); };
        Play(process, noise, 3.0);
        SavePage(name + "-noise");
        ExpectCaptionsCentred();
        const std::vector<double> afterNoise = Positions();

        int frame = 0;
        const auto sine = [&](int) {
            return static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 1000.0 * frame++ / kRate));
        };
        Play(process, sine, 3.0);
        SavePage(name + "-sine");
        EXPECT_NE(Positions(), afterNoise) << "The meters do not move.";
    }

    template <typename Process, typename Source>
    void Play(Process& process, Source source, double seconds)
    {
        for (int done = 0; done < seconds * kRate; done += kBlock)
        {
            std::vector<float> block(kBlock);
            for (int index = 0; index < kBlock; ++index)
                block[static_cast<std::size_t>(index)] = source(index);
            process(block);
            now += kIdleMilliseconds;
            strip.Update();
        }
    }

    /// Each caption above a column of bars stands in the middle of the bars that are shown.
    void ExpectCaptionsCentred() const
    {
        for (int index = 0; index < strip.GetItemCount(); ++index)
        {
            const YPeakMeter::Item& item = strip.GetItem(index);
            const YControl* name = nullptr;
            int left = std::numeric_limits<int>::max();
            int right = std::numeric_limits<int>::min();
            for (const YControl* child : item.GetChildren())
            {
                if (child->GetName() == "name")
                    name = child;
                else if (child->visible && dynamic_cast<const YBarMeter*>(child) != nullptr)
                {
                    left = std::min(left, child->GetRectInParent().left);
                    right = std::max(right, child->GetRectInParent().right);
                }
            }
            if (name == nullptr || name->GetRectInParent().bottom >= item.GetChannelBar(0).GetRectInParent().top)
                continue; // no caption, or one beside its bars
            const YRect caption = name->GetRectInParent();
            EXPECT_NEAR(caption.left + caption.right, left + right, 2) << item.GetName();
        }
    }

    /// The top of every item's first bar.
    std::vector<double> Positions() const
    {
        std::vector<double> positions;
        for (int index = 0; index < strip.GetItemCount(); ++index)
        {
            YBarMeter& bar = strip.GetItem(index).GetChannelBar(0);
            positions.push_back(dynamic_cast<YBarMeter::RangeBase&>(bar.GetRange(0)).GetHigh());
        }
        return positions;
    }

    std::uint32_t now = 0;
    MeterStrip strip;
};
} // namespace

INSTANTIATE_GALLERY(MeterGallery);

// The loudness analyzer's rows: each meter's name on the left, each bar with its own caption.
TEST_P(MeterGallery, LoudnessAnalyzer)
{
    EffectRig<KrellumAudioEffectPlugin> rig;
    rig.Prepare(2, kRate);
    LoudnessMeasurements& readings = rig->StartMeasuring();
    YLock lock;
    auto& column = window.AddLayout<YLayoutVertical>();

    Add<YPeakMeter::AxisdB>(column, 0, kLoudnessRows);
    strip.Add(Add<YPeakMeter::PeakMeter>(column, "Peak", kLoudnessRows), readings.peaks.samplePeaks);
    strip.Add(Add<YPeakMeter::PeakMeter>(column, "True peak", kLoudnessRows), readings.peaks.truePeaks);
    AddSpacer(column);
    const std::pair<const char*, YLoudnessMeasurer*> loudness[] = {
        {"Momentary", &readings.momentary}, {"Short-term", &readings.shortTerm}, {"Integrated", &readings.integrated}};
    YLoudnessScaleSet scales;
    for (const auto& [title, measurer] : loudness)
    {
        scales.AddAxes(window, column, kLoudnessRows);
        auto& meter = Add<YPeakMeter::LoudnessMeterITU1770>(column, title, *measurer, lock, false, kLoudnessRows);
        strip.Add(meter);
        scales.AddMeter(meter);
        AddSpacer(column);
    }
    scales.AddAxes(window, column, kLoudnessRows);
    auto& range = Add<YPeakMeter::LoudnessRangeMeterITU1770>(column, "Range", readings.range, lock, kLoudnessRows);
    strip.Add(range);
    scales.AddMeter(range);
    scales.ApplyScale(static_cast<int>(rig->scale), rig->offset);
    PlayAndSave(rig, "meters-loudness");
}

// The stereo scope's row of meters beside its scope: small read-outs, plain names.
TEST_P(MeterGallery, StereoScope)
{
    EffectRig<VaddickAudioEffectPlugin> rig;
    rig.Prepare(2, kRate);
    ScopeMeasurements& readings = rig->StartMeasuring();
    YLock lock;
    auto& row = window.AddLayout<YLayoutHorizontal>();

    Add<YPeakMeter::AxisdB>(row, 0, kScopeMeters);
    strip.Add(Add<YPeakMeter::PeakMeter>(row, "Peak", kScopeMeters), readings.peaks.samplePeaks);
    strip.Add(Add<YPeakMeter::PeakMeter>(row, "True", kScopeMeters), readings.peaks.truePeaks);
    AddSpacer(row);
    Add<YPeakMeter::AxisdB>(row, 0, kScopeMeters);
    strip.Add(Add<YPeakMeter::PeakMeter>(row, "M/S", kScopeMeters), readings.midSidePeaks);
    AddSpacer(row);
    Add<YPeakMeter::AxisdBLogarithmic>(row, -36.0, 18.0, 6, kScopeMeters);
    strip.Add(Add<YPeakMeter::LoudnessMeterITU1770>(row, "LU", readings.loudness, lock, true, kScopeMeters));
    window.minimalClientSize.height = 300;
    PlayAndSave(rig, "meters-scope");
}

// The meters beside the active presets of a stereo product: two bars each, however many channels it has.
TEST_P(MeterGallery, StereoExpander)
{
    ProductRig rig(kGulvaneTraits);
    YActivePresetMeters& meters = rig->GetMeters();
    using Meter = YActivePresetMeters::Meter;
    window.AddLayout<YLayoutHorizontal>().Add(window.AddChild<ActivePresetsMetersControl>(
        strip, ActivePresetsMetersControl::Sources{meters.GetLevels(Meter::kInput), meters.GetLevels(Meter::kOutput)},
        kStereoMeters));
    window.minimalClientSize.height = 300;
    PlayAndSave(rig, "meters-stereo");
}

/// The compressor's own reading of its gain reduction, as the gain-reduction meter takes it: 1 less the gain, the
/// same on every channel.
struct CompressorReduction
{
    float Take(int /*channel*/)
    {
        readings.Fetch();
        return static_cast<float>(1.0 - readings.Latest().reduction);
    }

    YPublished<HaldeenAudioEffectPlugin::Readings>& readings;
};

// The same for a product that may have a side chain, with the gain reduction leading the strip: the compressor
// compresses the sine, and the reduction meter shows how deep.
TEST_P(MeterGallery, Compressor)
{
    ProductRig rig(kHaldeenTraits);
    auto& compressor = dynamic_cast<HaldeenAudioEffectPlugin&>(rig->GetEffect());
    compressor.StartMetering();
    CompressorReduction reduction{compressor.GetReadings()};
    YActivePresetMeters& meters = rig->GetMeters();
    using Meter = YActivePresetMeters::Meter;
    const bool sideChain = rig->GetInputGroupCount() == 2;
    auto& control = window.AddChild<ActivePresetsMetersControl>(
        strip, ActivePresetsMetersControl::Sources{meters.GetLevels(Meter::kInput), meters.GetLevels(Meter::kOutput),
                                                   sideChain ? &meters.GetLevels(Meter::kSideChain) : nullptr,
                                                   &meters.GetLevels(Meter::kChannelValues)});
    window.AddLayout<YLayoutHorizontal>().Add(control);
    window.minimalClientSize.height = 300;
    // The compressor reports its reduction in readings of its own rather than in the channel values.
    ASSERT_NE(control.GetReductionMeter(), nullptr);
    strip.Add(*control.GetReductionMeter(), reduction);
    PlayAndSave(rig, "meters-active-presets");
    EXPECT_GT(control.GetReductionMeter()->GetOverallPeak(), 0.0) << "The sine is not compressed.";
    EXPECT_EQ(control.GetSideChainMeter() != nullptr, sideChain);
}

// The spectrum analyzer's pair of meters, a peak meter and a loudness meter whose menu picks the measurement, here
// fed by the loudness analyzer's measurements.
TEST_P(MeterGallery, AnalyzerStrip)
{
    EffectRig<KrellumAudioEffectPlugin> rig;
    rig.Prepare(2, kRate);
    LoudnessMeasurements& readings = rig->StartMeasuring();
    YLock lock;
    auto& row = window.AddLayout<YLayoutHorizontal>();

    Add<YPeakMeter::AxisdB>(row, 0, kAnalyzerMeters);
    strip.Add(Add<YPeakMeter::PeakMeter>(row, "Peak", kAnalyzerMeters), readings.peaks.samplePeaks);
    AddSpacer(row);
    row.Add(YPeakMeter::AxisdBLogarithmic::Create(window, false, false, kAnalyzerMeters));
    strip.Add(Add<YPeakMeter::LoudnessMeterITU1770>(row, "LU", readings.shortTerm, lock, true, kAnalyzerMeters));
    window.minimalClientSize.height = 300;
    PlayAndSave(rig, "meters-analyzer");
}
