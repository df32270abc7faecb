#include "dsp/signal/generator/YShapeJoin.h"

#include "core/math/Rounding.h"
#include "core/threads/YLockGuard.h"
#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/WaveOscillator.h"
#include "dsp/signal/generator/YSignalGenerator.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace
{
/// The last stamp given to a wave that any join made, in the whole library.
std::atomic<std::uint64_t> lastStamp{0};

/// As YWaveTable reads.
float Interpolate(const float* wave, const YWavePosition& position) noexcept
{
    const auto fraction = static_cast<float>(position.fraction);
    return (1.0f - fraction) * wave[position.index] + fraction * wave[position.index + 1];
}

/// (1 - weight) from + weight to, for a weight within 0..1. It is never larger than the larger of the two: the error of
/// the double products and sum lies far below a float's step, which the result is rounded to.
float Mix(float from, float to, double weight) noexcept
{
    return static_cast<float>((1.0 - weight) * from + weight * to);
}

/// The guard sample repeats the first, so the period alone holds the largest.
float GetLargestSize(const std::array<float, kWaveLength + 1>& wave) noexcept
{
    return MaxAbs(wave.data(), kWaveLength);
}

/// How far apart the samples of a joined wave lie that its swing is taken from: closer than a sine's top and the
/// sample beside it differ by 2e-5 of its swing.
constexpr int kSwingStride = 16;

/// The guard sample repeats the first, so the period alone holds the swing.
YShapeJoin::Swing GetSwingOf(const std::array<float, kWaveLength + 1>& wave) noexcept
{
    const auto [least, most] = std::minmax_element(wave.begin(), wave.begin() + kWaveLength);
    return {*least, *most};
}

/// `from` becomes the mix at `weight`. The loop runs over whole packs of the period, and the guard sample, which
/// mixes the same two values as the first, is copied.
void MixInto(std::array<float, kWaveLength + 1>& from, const std::array<float, kWaveLength + 1>& to,
             double weight) noexcept
{
    for (int index = 0; index < kWaveLength; ++index)
        from[index] = Mix(from[index], to[index], weight);
    from[kWaveLength] = from[0];
}

void ReadWave(WaveOscillator& oscillator, std::span<float> values) noexcept
{
    WaveOscillatorRead(oscillator, values.data(), static_cast<std::int32_t>(values.size()));
}

void ReadWave(WaveOscillator& oscillator, std::span<double> values) noexcept
{
    WaveOscillatorReadF64(oscillator, values.data(), static_cast<std::int32_t>(values.size()));
}
} // namespace

YShapeJoin::Stamp YShapeJoin::NewStamp() noexcept
{
    return lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

double YShapeJoin::GetStandardLength(double sampleRate) noexcept
{
    return std::min(kStandardLength, std::trunc(sampleRate));
}

double YShapeJoin::GetSweepLength(double sampleRate) noexcept
{
    return std::trunc(sampleRate);
}

void YShapeJoin::Prepare(double samples) noexcept
{
    shortest_ = std::max(1, TruncateToInt(samples));
    increment_ = 0.0;
    least_ = 0;
    length_ = shortest_;
    factor_ = 1.0 / length_;
    joined_ = length_;
    revision_.reset();
}

void YShapeJoin::SetJoinLength() noexcept
{
    // Two waves within -1..1 differ by 2 at most, and a wave that passes a full swing does so once up and once down a
    // cycle: over a cycle the join moves what the wave sweeps along their difference no faster, on average, than the
    // wave sweeps it itself. Beyond the cycle a join would only delay a new shape.
    const double cycle = increment_ > 0.0 ? std::floor(1.0 / increment_) : 0.0;
    const double length =
        std::clamp(std::max(cycle, static_cast<double>(least_)), static_cast<double>(shortest_), kLongestSweepJoin);
    length_ = TruncateToInt(length);
    factor_ = 1.0 / length_;
}

bool YShapeJoin::Follow(bool joins)
{
    if (shape_.GetTableRevision() == revision_ || (joins && HoldsTableAlready()))
        return false;

    if (joins && revision_.has_value())
    {
        StartFromHeard();
        TakeWave();
        SetJoinLength();
        joined_ = 0;
        return true;
    }
    TakeWave();
    joined_ = length_;
    return true;
}

bool YShapeJoin::HoldsTableAlready()
{
    if (!revision_.has_value())
        return false;
    const YLockGuard guard(shape_.GetLock());
    const YWaveView wave = shape_.GetTable();
    if (!std::equal(wave.begin(), wave.begin() + kWaveLength, to_.begin()))
        return false;
    revision_ = shape_.GetTableRevision();
    return true;
}

void YShapeJoin::TakeWave()
{
    const YLockGuard guard(shape_.GetLock());
    revision_ = shape_.GetTableRevision();
    const YWaveView wave = shape_.GetTable();
    std::copy_n(wave.data(), kWaveLength, to_.data());
    to_.back() = wave.front();
    toStamp_ = NewStamp();
    toPeak_ = GetLargestSize(to_);
    toSwing_ = GetSwingOf(to_);
}

YShapeJoin::JoinedSwing YShapeJoin::GetSwing(int frame) const noexcept
{
    const int joinedFrames = joined_ + frame;
    if (joinedFrames >= length_)
        return {toSwing_, toSwing_};
    // As the reader weighs the frame, at every kSwingStride-th sample of the wave, in single precision: a swing needs
    // no more, and a read at every block of a join costs a sixteenth of a pass over the wave.
    const double weight = GetWeight(joinedFrames + 1);
    const auto share = static_cast<float>(weight);
    float least = from_[0];
    float most = from_[0];
    for (int index = 0; index < kWaveLength; index += kSwingStride)
    {
        const float value = from_[index] + share * (to_[index] - from_[index]);
        least = value < least ? value : least;
        most = value > most ? value : most;
    }
    return {.heard = {least, most},
            .between = {Mix(fromSwing_.least, toSwing_.least, weight), Mix(fromSwing_.most, toSwing_.most, weight)}};
}

void YShapeJoin::Advance(int frames) noexcept
{
    joined_ = std::clamp(frames, 0, length_ - joined_) + joined_;
}

double YShapeJoin::GetWeight(int joinedFrames) const noexcept
{
    return std::min(1.0, joinedFrames * factor_);
}

float YShapeJoin::Reader::operator()(double phase, int frame) const noexcept
{
    const YWavePosition position(phase * kWaveLength);
    const float to = Interpolate(join_.to_.data(), position);
    const int joinedFrames = join_.joined_ + frame;
    if (joinedFrames >= join_.length_)
        return to;
    return Mix(Interpolate(join_.from_.data(), position), to, join_.GetWeight(joinedFrames + 1));
}

template <typename T>
void YShapeJoin::ReadBlock(std::span<T> values, double& phase, double increment) const noexcept
{
    if (!IsJoining())
    {
        // The kernel reads the table sample by sample as the reader does, and gives the values that it would give.
        WaveOscillator oscillator{.wave = to_.data(), .length = kWaveLength, .phase = phase, .increment = increment};
        ReadWave(oscillator, values);
        phase = oscillator.phase;
        return;
    }

    const Reader read = GetReader();
    for (int frame = 0; frame < std::ssize(values); ++frame)
    {
        values[frame] = read(phase, frame);
        phase += increment;
    }
}

void YShapeJoin::Read(std::span<float> values, double& phase, double increment) const noexcept
{
    ReadBlock(values, phase, increment);
}

void YShapeJoin::Read(std::span<double> values, double& phase, double increment) const noexcept
{
    ReadBlock(values, phase, increment);
}

void YShapeJoin::CopyFrom(const YShapeJoin& other) noexcept
{
    // A twin that copies the effect's join at every switch mostly holds its waves already. Outside a join nothing reads
    // the wave that the last one started from, and the next one starts from `to_`.
    if (other.IsJoining() && fromStamp_ != other.fromStamp_)
    {
        from_ = other.from_;
        fromStamp_ = other.fromStamp_;
    }
    if (toStamp_ != other.toStamp_)
    {
        to_ = other.to_;
        toStamp_ = other.toStamp_;
    }
    fromPeak_ = other.fromPeak_;
    toPeak_ = other.toPeak_;
    fromSwing_ = other.fromSwing_;
    toSwing_ = other.toSwing_;
    revision_ = other.revision_.has_value() ? std::optional(shape_.GetTableRevision()) : std::nullopt;
    shortest_ = other.shortest_;
    increment_ = other.increment_;
    least_ = other.least_;
    length_ = other.length_;
    factor_ = other.factor_;
    joined_ = other.joined_;
}

void YShapeJoin::HoldJoinedFrom(const YShapeJoin& other) noexcept
{
    if (toStamp_ != other.fromStamp_)
    {
        to_ = other.from_;
        toStamp_ = other.fromStamp_;
    }
    toPeak_ = other.fromPeak_;
    toSwing_ = other.fromSwing_;
    joined_ = length_;
}

void YShapeJoin::JoinInto(const YShapeJoin& other) noexcept
{
    StartFromHeard();
    to_ = other.to_;
    toStamp_ = other.toStamp_;
    toPeak_ = other.toPeak_;
    toSwing_ = other.toSwing_;
    length_ = other.length_;
    factor_ = other.factor_;
    joined_ = 0;
}

void YShapeJoin::StartFromHeard() noexcept
{
    if (IsJoining())
    {
        // The swing that the join keeps to is the one between the two waves' swings, not the mix's own, which falls
        // short of both where they turn at other phases: a join that starts again at every piece of a glide would
        // otherwise take each shortfall for its new start, and its sweep would turn ever further within.
        const double weight = GetWeight(joined_);
        MixInto(from_, to_, weight);
        fromStamp_ = NewStamp();
        fromPeak_ = GetLargestSize(from_);
        fromSwing_ = {Mix(fromSwing_.least, toSwing_.least, weight), Mix(fromSwing_.most, toSwing_.most, weight)};
    }
    else
    {
        from_ = to_;
        fromStamp_ = toStamp_;
        fromPeak_ = toPeak_;
        fromSwing_ = toSwing_;
    }
}
