/*
 * Turns the settings into one period of a wave by running numbered steps: new harmonics,
 * composition, shape operations, smoothing and finishing. MakeTableWhole() runs them in one go,
 * while StartTableInPieces() and MakeTablePiece() spread them over calls, with `nextStep_` as the
 * position. Between pieces the unfinished wave lives in `wave_`, `scratch_` and `computer_`, so a
 * table under way has to be dropped when anything else uses them. Readers keep the old table until
 * the finishing step replaces it. Requests from automation arrive through two atomic flags, which
 * are taken up under the lock.
 */
#include "dsp/signal/generator/YSignalGenerator.h"

#include "core/math/Negligible.h"
#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLArchive.h"
#include "dsp/primitives/FloatArrays.h"
#include "dsp/signal/generator/FullSkew.h"

#include <algorithm>
#include <cmath>

namespace
{

/// The width of the smoothing filter, in samples, at a smoothness of 1.
constexpr double kFullSmoothingWidth = 256.0;

// Nanoseconds that the table's own steps take over the period, measured with its benchmarks; YShapeOperations gives
// those of the operations.
constexpr double kGenerateWork = 3000.0;
constexpr double kComposeWork = 2000.0;
constexpr double kDrawnWork = 7000.0;
constexpr double kSteppedWork = 3000.0;
constexpr double kSampledWork = 1000.0;
// Charged in place of the four prices of composing above when the mode is not normal.
constexpr double kSynthesizeWork = 8000.0;
constexpr double kSmoothWork = 40000.0;
constexpr double kFinishWork = 4000.0;

/// How much of the wave one of its parts takes.
struct Depth
{
    double value;

    // These two limits let composing skip a part whose weight would be at most about 1e-5.
    bool IsOn() const noexcept { return value >= 1e-5; }
    bool IsFull() const noexcept { return value >= 0.99999; }
};

// A crossfade in place: a depth of 0.25 keeps 0.75 of the wave and adds 0.25 of the part.
void Mix(YWave& wave, YWaveView part, Depth depth) noexcept
{
    MixTwoScaled(wave.data(), wave.data(), static_cast<float>(1.0 - depth.value), part.data(),
                 static_cast<float>(depth.value), kWaveLength);
}

float GetPeak(const YWave& wave) noexcept
{
    return MaxAbs(wave.data(), kWaveLength);
}

// The divisor must not be 0; both callers keep a least peak for that.
void Divide(YWave& wave, float divisor) noexcept
{
    for (float& value : wave)
        value /= divisor;
}

// Maps the lowest value to -1 and the highest to 1. For a wave within -0.2..0.6 the scale is 2 /
// 0.8 = 2.5, and 0.2 becomes 0.4 * 2.5 - 1 = 0.
void StretchOverFullRange(YWave& wave) noexcept
{
    constexpr float kFlatRange = 1e-6f;
    // These are copies, not references, so they hold while the loop overwrites the wave.
    const auto [lowest, highest] = std::ranges::minmax(wave);
    const float range = highest - lowest;
    const auto scale = static_cast<float>(2.0 / static_cast<double>(std::max(range, kFlatRange)));
    // A range of 1e-6 or less counts as flat and is only moved to 0, so that rounding noise is not
    // blown up to full level.
    for (float& value : wave)
        value = range > kFlatRange ? (value - lowest) * scale - 1.0f : value - lowest;
}

/// Fades the second half into the mirrored first half, so that the wave ends where it starts.
void CloseLoop(YWave& wave) noexcept
{
    // At index 0 the last sample becomes equal to the first; at 2048 sample 6143 is an even mix;
    // at 4095 sample 4096 keeps nearly all of its own value. Only the second half is written, so
    // the first can be read in place.
    constexpr int kHalf = kWaveLength / 2;
    for (int index = 0; index < kHalf; ++index)
    {
        float& late = wave[kWaveLength - 1 - index];
        late = static_cast<float>(
            std::lerp(static_cast<double>(wave[index]), static_cast<double>(late), static_cast<double>(index) / kHalf));
    }
}

} // namespace

YSignalGenerator::YSignalGenerator()
{
    // Automation can switch anything on from the audio thread, so all work space is made now.
    BuildShapeTables();
    BuildFullSkewCurves();
    YHarmonicsGenerator::Prepare();
    transform_.SetSize(kWaveLength);
    smoothingFilter_.Reserve(kFullSmoothingWidth, kWaveLength);
    // Comes last because it already computes a table, which needs all that is prepared above.
    // During construction GetLock() is this class's own version, even where a derived class
    // overrides it.
    ResetToDefaults();
}

void YSignalGenerator::CopyFrom(const YSignalGenerator& other)
{
    const YLockGuard guard(GetLock());
    // Abandons this generator's own table under way without asking for it again, since its
    // settings are about to be replaced.
    nextStep_ = kStepCount;
    YSignalGeneratorSettings::operator=(other);
    table_.Replace(other.GetTable());
    isIntegrated_ = other.isIntegrated_;
    // A table that the other one makes in pieces is asked for here.
    changedFlag = other.changedFlag.load() || other.IsMakingTable();
    generateHarmonicsFlag = other.generateHarmonicsFlag.load() || other.GeneratesHarmonicsAhead();
    madeAhead_ = other.madeAhead_.load();
}

void YSignalGenerator::CopyTableFrom(const YSignalGenerator& other)
{
    const YLockGuard guard(GetLock());
    // The settings stay, so a table under way is still wanted: the next UpdateIfChanged() makes it
    // and replaces the copied one.
    DropTableInPieces(true);
    table_.Replace(other.GetTable());
    isIntegrated_ = other.isIntegrated_;
}

void YSignalGenerator::RecalculateTable()
{
    const YLockGuard guard(GetLock());
    // Need not ask again, as the table is made right below. `changedFlag` is left alone, so a
    // request from automation is still answered by the next UpdateIfChanged().
    DropTableInPieces(false);
    MakeTableWhole(false);
}

// The loop leaves `nextStep_` at kStepCount, which is also the mark for no table under way.
void YSignalGenerator::MakeTableWhole(bool generatesHarmonics)
{
    StartTable(generatesHarmonics);
    for (; nextStep_ < kStepCount; ++nextStep_)
        MakeStep(nextStep_);
}

void YSignalGenerator::StartTable(bool generatesHarmonics) noexcept
{
    nextStep_ = kGenerateStep;
    generatesHarmonics_ = generatesHarmonics;
    pieceWork_ = 0.0;
}

// Steps 2 to 13 are the shape operations, so step 7 here is their step 5. A step that does not
// apply to the mode does nothing and still counts as done.
void YSignalGenerator::MakeStep(int step)
{
    // Read anew for each step, because generating harmonics from a sample can switch the mode
    // before composing.
    const bool normal = mode == YSignalGeneratorMode::Normal;
    if (step == kGenerateStep && generatesHarmonics_)
        GenerateHarmonicsNow();
    else if (step == kComposeStep)
        ComposeTable();
    else if (step >= kFirstOperationStep && step < kSmoothStep && normal)
        operations.ApplyStep(step - kFirstOperationStep, wave_, scratch_, computer_);
    else if (step == kSmoothStep && normal && !IsNegligible(smoothness))
        Smooth(smoothness);
    else if (step == kFinishStep)
        FinishTable();
}

void YSignalGenerator::ComposeTable()
{
    constexpr float kSilence = 1e-10f;

    // Has to come before the operations, which count on settings within their ranges.
    Sanitize();
    if (mode == YSignalGeneratorMode::Normal)
        return ComposeShape();
    // In any other mode `wave_` is left alone, and FinishTable() keeps the table in use.
    if (mode != YSignalGeneratorMode::Harmonics)
        return;
    harmonics.Synthesize(wave_, transform_);
    // A silent spectrum stays as it is instead of being divided by nearly 0.
    if (const float peak = GetPeak(wave_); peak > kSilence)
        Divide(wave_, peak);
}

void YSignalGenerator::FinishTable()
{
    // A nearly silent shape is amplified tenfold at most.
    constexpr float kLeastPeak = 0.1f;

    if (mode == YSignalGeneratorMode::Normal)
    {
        // A peak of 0.5 is raised to 1, but one of 0.02 is divided by 0.1 and reaches only 0.2.
        // The amplitude transform follows, so that its curve sees the normalised values.
        Divide(wave_, std::max(GetPeak(wave_), kLeastPeak));
        operations.ApplyAmplitudeTransform(wave_, computer_);
    }
    else if (mode != YSignalGeneratorMode::Harmonics)
        return;
    table_.Replace(wave_);
    // IntegrateTable() relies on this to know that the table is the plain one again.
    isIntegrated_ = false;
}

// Follows the conditions of MakeStep(); a step that starts to do more there needs its price here.
double YSignalGenerator::GetStepWork(int step, bool generatesHarmonics) const noexcept
{
    const bool normal = mode == YSignalGeneratorMode::Normal;
    if (step == kGenerateStep)
        return generatesHarmonics ? kGenerateWork : 0.0;
    if (step == kComposeStep && !normal)
        return kSynthesizeWork;
    if (step == kComposeStep)
    {
        const auto workIfOn = [](double depth, double work) { return Depth{depth}.IsOn() ? work : 0.0; };
        // With only the envelope on, this gives 2000 + 7000 = 9000. Parts are priced by being on,
        // even where a full custom sample hides them.
        return kComposeWork + workIfOn(envelopeDepth, kDrawnWork) + workIfOn(steps.depth, kSteppedWork) +
               workIfOn(customSampleDepth, kSampledWork);
    }
    if (step < kSmoothStep)
        return normal ? operations.GetStepWork(step - kFirstOperationStep) : 0.0;
    if (step == kSmoothStep)
        return normal && !IsNegligible(smoothness) ? kSmoothWork : 0.0;
    return kFinishWork + (normal ? operations.GetAmplitudeTransformWork() : 0.0);
}

double YSignalGenerator::GetTableWorkLeft() const noexcept
{
    // Once the settings have changed, the pieces made so far count for nothing, because the table
    // starts again.
    const bool making = IsMakingTable() && !changedFlag;
    const bool generates = making ? generatesHarmonics_ : generateHarmonicsFlag || GeneratesHarmonicsAhead();
    double work = 0.0;
    for (int step = making ? nextStep_ : kGenerateStep; step < kStepCount; ++step)
        work += GetStepWork(step, generates);
    // Work already granted but not spent is taken off: with 44,000 left to do and 10,000 unspent,
    // the answer is 34,000.
    return std::max(work - (making ? pieceWork_ : 0.0), 0.0);
}

// Comes to 244,000. Synthesis is left out because it replaces composing, whose parts add up to
// 13,000 against its 8000.
double YSignalGenerator::GetLongestTableWork() noexcept
{
    return kGenerateWork + kComposeWork + kDrawnWork + kSteppedWork + kSampledWork + kSmoothWork + kFinishWork +
           YShapeOperations::GetLongestWork();
}

bool YSignalGenerator::StartTableInPieces()
{
    const YLockGuard guard(GetLock());
    // Clearing the flag before any work means that a change arriving later sets it again and gets
    // a table of its own.
    if (!changedFlag.exchange(false))
        return false;
    madeAhead_ = false;
    // Has to be read before StartTable() resets the step and the harmonics mark that it depends
    // on.
    const bool generatesAhead = GeneratesHarmonicsAhead();
    // The exchange stands first so that the flag is cleared even when the dropped table already
    // called for harmonics.
    StartTable(generateHarmonicsFlag.exchange(false) || generatesAhead);
    return true;
}

bool YSignalGenerator::MakeTablePiece(double work)
{
    const YLockGuard guard(GetLock());
    if (!IsMakingTable())
        return false;
    pieceWork_ += work;
    for (; nextStep_ < kStepCount; ++nextStep_)
    {
        const double stepWork = GetStepWork(nextStep_, generatesHarmonics_);
        // A step too dear for now waits while the budget builds up. At 30,000 a call, smoothing at
        // 40,000 waits once; the second call has 60,000, runs it, and has 20,000 left for
        // finishing.
        if (stepWork > pieceWork_)
            return false;
        pieceWork_ -= stepWork;
        MakeStep(nextStep_);
    }
    return true;
}

void YSignalGenerator::StopTableInPieces()
{
    const YLockGuard guard(GetLock());
    DropTableInPieces(true);
}

void YSignalGenerator::DropTableInPieces(bool asksAgain) noexcept
{
    if (!IsMakingTable())
        return;
    // Harmonics not yet generated would be lost, so both flags are raised even if the caller did
    // not ask. This must be checked before `nextStep_` is reset below.
    if (GeneratesHarmonicsAhead())
    {
        generateHarmonicsFlag = true;
        asksAgain = true;
    }
    if (asksAgain)
        changedFlag = true;
    nextStep_ = kStepCount;
}

bool YSignalGenerator::PlaysStep(int index) const noexcept
{
    return mode == YSignalGeneratorMode::Normal && index < steps.count && Depth{steps.depth}.IsOn() &&
           !Depth{customSampleDepth}.IsFull();
}

void YSignalGenerator::ComposeShape()
{
    const Depth drawn{envelopeDepth};
    const Depth stepped{steps.depth};
    const Depth sampled{customSampleDepth};

    // Reserved even while it is off, for the moment when automation turns it on.
    computer_.Reserve(envelope.points.GetCount());

    // The cases go by what hides what: a full custom sample covers everything, and full steps
    // cover the envelope and the basic shape. The middle two need the sample to be off, because
    // only the last one can mix it in part.
    if (sampled.IsFull())
        wave_ = customSample;
    else if (stepped.IsFull() && !sampled.IsOn())
        steps.RenderSteps(wave_);
    else if (drawn.IsFull() && !sampled.IsOn())
        ComposeOverEnvelope();
    else
        ComposeOverBasicShape();
}

void YSignalGenerator::ComposeOverEnvelope()
{
    RenderEnvelope(wave_);
    if (Depth{steps.depth}.IsOn())
    {
        steps.RenderSteps(scratch_);
        // The steps enter at weight 1 because they are already scaled by their depth. At 0.3 the
        // envelope keeps 0.7 and the steps bring their own 0.3.
        MixTwoScaled(wave_.data(), scratch_.data(), 1.0f, wave_.data(), static_cast<float>(1.0 - steps.depth),
                     kWaveLength);
    }
}

void YSignalGenerator::ComposeOverBasicShape()
{
    const Depth drawn{envelopeDepth};
    const Depth stepped{steps.depth};
    const Depth sampled{customSampleDepth};

    // A full part leaves at most about 1e-5 of what lies beneath, so the basic shape need not be
    // rendered.
    if (drawn.IsFull() || stepped.IsFull())
        wave_.fill(0.0f);
    else
        RenderBasicShape(wave_);

    if (drawn.IsOn() && !stepped.IsFull())
    {
        // `scratch_` serves the envelope and then the steps, so each has to be mixed in before the
        // next is rendered.
        RenderEnvelope(scratch_);
        Mix(wave_, scratch_, drawn);
    }
    if (stepped.IsOn())
    {
        // The steps come scaled by their depth already, so here it counts twice. Stored shapes rely on that.
        steps.RenderSteps(scratch_);
        Mix(wave_, scratch_, stepped);
    }
    if (sampled.IsOn())
        Mix(wave_, customSample, sampled);
}

// Blends two neighbouring shapes: a fraction of 0.25 takes 0.75 of the first and 0.25 of the next.
// The blend must therefore never name the last table as its first.
void YSignalGenerator::RenderBasicShape(YWave& wave) const noexcept
{
    const YShapeBlend blend = YShapeBlend::FromPosition(shape);
    MixTwoScaled(wave.data(), GetShapeTable(blend.first).data(), static_cast<float>(1.0 - blend.fraction),
                 GetShapeTable(blend.first + 1).data(), static_cast<float>(blend.fraction), kWaveLength);
}

void YSignalGenerator::RenderEnvelope(YWave& wave)
{
    computer_.Build(envelope);
    // Divides by the full length, not by the last index, because time 1 is already the first
    // sample of the next period.
    computer_.Render(wave, 0.0, 1.0 / kWaveLength);
}

void YSignalGenerator::Smooth(double amount)
{
    smoothingFilter_.SetWidth(amount * kFullSmoothingWidth);
    // Circular padding lets the filter reach across the ends of the period, so the smoothed wave
    // still joins up when it repeats.
    smoothingFilter_.Apply(wave_, wave_, YGaussianFilter::Padding::Circular);
}

bool YSignalGenerator::UpdateIfChanged()
{
    const YLockGuard guard(GetLock());
    // A table under way in pieces is asked for again, and made whole here.
    DropTableInPieces(true);
    // Without a request, only a table made ahead counts as new, and the exchange makes sure that
    // it is reported once. A harmonics flag raised alone stays pending until `changedFlag` is set
    // as well.
    if (!changedFlag.exchange(false))
        return madeAhead_.exchange(false);
    madeAhead_ = false;
    MakeTableWhole(generateHarmonicsFlag.exchange(false));
    return true;
}

void YSignalGenerator::MakeTableAhead()
{
    // UpdateIfChanged() also uses up an earlier mark and returns true for it, so calling this
    // twice still leaves one new table to report.
    if (UpdateIfChanged())
        madeAhead_ = true;
}

void YSignalGenerator::ResetToDefaults()
{
    const YLockGuard guard(GetLock());
    Reset();
    RecalculateTable();
}

void YSignalGenerator::IntegrateTable(bool closeLoop)
{
    constexpr float kClosedGap = 0.001f;

    const YLockGuard guard(GetLock());
    DropTableInPieces(true);
    // Starts from the plain table again, so that a second call does not integrate the integral.
    // The mark is set afterwards because finishing a table clears it.
    if (isIntegrated_)
        RecalculateTable();
    isIntegrated_ = true;

    // Summing in double keeps rounding errors from piling up over the period.
    double sum = 0.0;
    auto integrated = wave_.begin();
    for (const double value : GetTable())
    {
        sum += value;
        *integrated++ = static_cast<float>(sum);
    }

    // Comes before the gap is measured, so the limit of 0.001 applies to a wave that spans -1..1.
    StretchOverFullRange(wave_);
    if (closeLoop && std::abs(wave_.back() - wave_.front()) > kClosedGap)
        CloseLoop(wave_);
    table_.Replace(wave_);
}

void YSignalGenerator::NormalizeTable()
{
    const YLockGuard guard(GetLock());
    DropTableInPieces(true);
    // Works on a copy, since readers take no lock and may be using the table. `isIntegrated_`
    // stays as it is, so a later IntegrateTable() still rebuilds an integrated table first.
    std::ranges::copy(GetTable(), wave_.begin());
    StretchOverFullRange(wave_);
    table_.Replace(wave_);
}

void YSignalGenerator::ConvertToHarmonics(YWaveView wave)
{
    const YLockGuard guard(GetLock());
    // Copies the wave into the work space before the recalculation, which would otherwise replace
    // the table that the view may point to.
    TakeHarmonicsFrom(wave);
    RecalculateTable();
}

void YSignalGenerator::GenerateHarmonics()
{
    const YLockGuard guard(GetLock());
    DropTableInPieces(true);
    GenerateHarmonicsNow();
}

// MakeStep() calls this directly, because GenerateHarmonics() would drop the very table that is
// being made.
void YSignalGenerator::GenerateHarmonicsNow()
{
    Sanitize();

    double randomShare = 1.0;
    if (sample.Analyze(harmonicsGenerator.samplePosition))
    {
        TakeHarmonicsFrom(sample.GetPeriod().GetChannel(0).first<kWaveLength>());
        // The sample's share is taken from the random one: a ratio of 0.75 leaves 0.25. Without a
        // usable sample the random share stays 1.
        randomShare -= harmonicsGenerator.sampleRatio;
    }
    harmonicsGenerator.Generate(harmonics, randomShare, harmonicsFactors_);
}

void YSignalGenerator::TakeHarmonicsFrom(YWaveView wave) noexcept
{
    std::ranges::copy(wave, wave_.begin());
    harmonics.Analyze(wave_, transform_);
    // From here on composing synthesises the wave from the harmonics and skips the shape
    // operations and the smoothing.
    mode = YSignalGeneratorMode::Harmonics;
}

void YSignalGenerator::SaveToXml(YXMLItem& element)
{
    Serialize(YXMLArchive::Storing(element));
}

void YSignalGenerator::LoadFromXml(const YXMLItem& element)
{
    // An archive adds the elements that it misses.
    YXMLItem copy = element;
    const YLockGuard guard(GetLock());
    Serialize(YXMLArchive::Loading(copy));
    RecalculateTable();
}

void YSignalGenerator::Serialize(YXMLArchive archive)
{
    YSignalGeneratorSettings::Serialize(archive);
    archive.Attribute("CurrentPresetIndex", currentPresetIndex);
}
