#include "dsp/filters/iir/BiquadMemory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace YAudioFilters
{
namespace
{
struct Vector
{
    double x;
    double y;
};

/// By rows: (a b) over (c d).
struct Matrix
{
    double a;
    double b;
    double c;
    double d;
};

Vector operator*(const Matrix& m, const Vector& v)
{
    return {m.a * v.x + m.b * v.y, m.c * v.x + m.d * v.y};
}

Matrix operator*(const Matrix& m, const Matrix& n)
{
    return {m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d, m.c * n.a + m.d * n.c, m.c * n.b + m.d * n.d};
}

Matrix Inverse(const Matrix& m)
{
    const double determinant = m.a * m.d - m.b * m.c;
    return {m.d / determinant, -m.b / determinant, -m.c / determinant, m.a / determinant};
}

Matrix Columns(const Vector& first, const Vector& second)
{
    return {first.x, second.x, first.y, second.y};
}

/// H(z) = (b0 + b1 / z + b2 / z^2) / (1 + a1 / z + a2 / z^2).
struct Section
{
    double b0;
    double b1;
    double b2;
    double a1;
    double a2;
};

/// Whether both poles lie inside the unit circle, where a state-variable filter has them. False for NaN.
bool HasPolesInside(const Section& s)
{
    return s.a2 < 1.0 && 1.0 + s.a1 + s.a2 > 0.0 && 1.0 - s.a1 + s.a2 > 0.0;
}

/// How the integrators of the trapezoidal state-variable filter with the section's poles take each input sample x:
/// from u to A u + B x.
struct Integrators
{
    Matrix a;
    Vector b;
};

Integrators GetIntegrators(const Section& s)
{
    // The filter of tuning g = tan(pi f / rate) and damping k = 1 / Q has the poles a1 = 2 (g^2 - 1) / n and
    // a2 = (1 - g k + g^2) / n, with n = 1 + g k + g^2. Then 1 + a1 + a2 = 4 g^2 / n and 1 - a1 + a2 = 4 / n.
    const double atZero = 1.0 + s.a1 + s.a2;
    const double atNyquist = 1.0 - s.a1 + s.a2;
    const double g = std::sqrt(atZero / atNyquist);
    const double half = 0.5 * atNyquist; // 2 / n
    return {{half - 1.0, -g * half, g * half, half - s.a2}, {g * half, 0.5 * atZero}};
}

/// The matrix that takes the integrator states of the trapezoidal state-variable filter with the section's poles to
/// the section's memory. Both hold what the same input left behind, so it takes what a pair of input samples leaves
/// in the one to what the same pair leaves in the other.
Matrix MemoryFromIntegrators(const Section& s)
{
    // For each sample the memory goes from m to P m + Q x.
    const auto [a, b] = GetIntegrators(s);
    const Matrix p{-s.a1, 1.0, -s.a2, 0.0};
    const Vector q{s.b1 - s.a1 * s.b0, s.b2 - s.a2 * s.b0};
    return Columns(q, p * q) * Inverse(Columns(b, a * b));
}

/// The integrator states that a ramp of slope 1 leaves, reaching 0 at the last input sample. Under x = L + s n the
/// states go on as U0 + U1 n, with U1 = A U1 + B s and U0 = A (U0 - U1) + B L; a constant leaves (I - A)^-1 B L, which
/// is (0 L) for any state-variable filter: the band-pass integrator empty and the low-pass one at the level.
Vector RampIntegrators(const Integrators& integrators)
{
    const auto& [a, b] = integrators;
    const Matrix release = Inverse({1.0 - a.a, -a.b, -a.c, 1.0 - a.d});
    const Vector climb = release * b;
    const Vector lag = release * (a * climb);
    return {-lag.x, -lag.y};
}

/// The inverse of the integrators' covariance while white noise of unit power plays through the filter: u' W u is
/// about 2 for the states that such noise leaves, and about 2 s for noise of power s. The covariance C solves
/// C = A C A' + B B'; with C = (p q) over (q r) that is three linear equations.
Matrix ReadLoudness(const Integrators& integrators)
{
    const auto& [a, b, c, d] = integrators.a;
    const auto& [x, y] = integrators.b;
    // The rows of (I - A (.) A') in p, q and r, and what they equal.
    const double m[3][4] = {{1.0 - a * a, -2.0 * a * b, -b * b, x * x},
                            {-a * c, 1.0 - (a * d + b * c), -b * d, x * y},
                            {-c * c, -2.0 * c * d, 1.0 - d * d, y * y}};
    const auto determinant = [&](int column) {
        const auto at = [&](int row, int col) { return m[row][col == column ? 3 : col]; };
        return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
               at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
               at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
    };
    const double whole = determinant(-1);
    const Matrix covariance{determinant(0) / whole, determinant(1) / whole, determinant(1) / whole,
                            determinant(2) / whole};
    return Inverse(covariance);
}

/// u' W u.
double Loudness(const Matrix& w, const Vector& u)
{
    return u.x * (w.a * u.x + w.b * u.y) + u.y * (w.c * u.x + w.d * u.y);
}

/// By how much to scale integrator states that are `before` loud for the design they come from and `after` loud for
/// the one they go to, in the units of ReadLoudness(): a state that the new design would need a far louder input to
/// reach rings out as a burst. It may be kLargestRise times as loud, a transient; a glide stays far within that.
double BoundLoudness(double before, double after)
{
    constexpr double kLargestRise = 2.0; ///< in power, +3 dB
    return after > kLargestRise * before ? std::sqrt(kLargestRise * before / after) : 1.0;
}

/// By how much to scale the level at which a design settles under a constant input, where that level is `before`
/// loud per unit of its power for the design it comes from and `after` loud for the one it goes to, and the input held
/// it for `heldLength` samples. A level held for n samples is n loud, in the units of ReadLoudness(): as loud as white
/// noise of its power leaves the integrator of a filter that averages n samples. However quickly the old design forgot,
/// as a low-pass near half the rate does, the level counts as that loud for it, so that a tone that both designs pass
/// goes on as it is: a tone of f Hz holds its level for about rate / (2 pi f) samples, and a low-pass of 12 dB per
/// octave from about 1.4 f up, or of 6 dB from f up, is no more than twice that loud for it.
double BoundSettledLevel(double before, double after, double heldLength)
{
    return BoundLoudness(std::max(before, heldLength), after);
}

/// By how much to scale the states that the slope of the input leaves, where the integrators of the two designs lag
/// a ramp by `before` and `after` samples, and the input held its slope for `heldLength` samples. Those states are what
/// a ramp leaves; a tone of f Hz holds its slope for about h = rate / (2 pi f) samples, and moves an integrator that
/// lags a ramp by T samples only by (1 - u^2) / (1 + u^2)^2 of what the ramp moves it by, u = T / h, where its slope
/// is steepest: from 1 for a fast design down to 0 where it lags a radian of the tone, and the other way beyond. So
/// the slope counts for that share, taken over the lags between the two designs: where both lag far less than the
/// input held its slope, it is carried whole, and where either lags about as long or longer, the memory is carried as
/// the integrators hold it. A slope held for less than a sample is that of noise, and counts for nothing: the states
/// that it would leave in a slow design are far louder than the noise, and would ring out as a burst.
double ShareOfHeldSlope(double before, double after, double heldLength)
{
    if (!(heldLength >= 1.0))
        return 0.0;
    const double from = before / heldLength;
    const double to = after / heldLength;
    // The integral of (1 - u^2) / (1 + u^2)^2 is u / (1 + u^2).
    const auto moved = [](double u) { return u / (1.0 + u * u); };
    constexpr double kSameLag = 1e-6;
    const double share = std::abs(to - from) > kSameLag
                             ? (moved(to) - moved(from)) / (to - from)
                             : (1.0 - from * from) / ((1.0 + from * from) * (1.0 + from * from));
    return std::clamp(share, 0.0, 1.0);
}

/// The integrator states closest to silence that leave that memory. The memory carries the rounding of the signal,
/// about 1e-16 of it; a state that reaches the memory with a weight below kUnreadable cannot be told from that
/// rounding and is left out, so that reading it back can raise the rounding to no more than 1e-8 of the signal.
///
/// The states are solved for along the singular directions of the matrix, which are found apart from its products
/// with itself: a section of the first order, or one whose zero cancels a pole, reaches its memory along one
/// direction only, and the normal equations of such a matrix lose the other one to rounding of its own size.
Vector ReadIntegrators(const Matrix& memoryFromIntegrators, const Vector& memory)
{
    constexpr double kUnreadable = 1e-8;
    const Matrix& m = memoryFromIntegrators;
    // The right singular vectors are the eigenvectors of the normal matrix (p q) over (q r); the weights are then
    // measured on m itself. Of the two forms of the first vector, the longer one is the one that rounding spares.
    const double p = m.a * m.a + m.c * m.c;
    const double q = m.a * m.b + m.c * m.d;
    const double r = m.b * m.b + m.d * m.d;
    const double halfDifference = 0.5 * (p - r);
    const double root = std::sqrt(halfDifference * halfDifference + q * q);
    Vector first = halfDifference >= 0.0 ? Vector{halfDifference + root, q} : Vector{q, root - halfDifference};
    const double length = std::sqrt(first.x * first.x + first.y * first.y);
    first = length > 0.0 ? Vector{first.x / length, first.y / length} : Vector{1.0, 0.0};
    Vector integrators{0.0, 0.0};
    for (const Vector direction : {first, Vector{-first.y, first.x}})
    {
        const Vector image = m * direction; // the direction's weight times where it reaches the memory
        const double weightSquared = image.x * image.x + image.y * image.y;
        const double share = (image.x * memory.x + image.y * memory.y) / (weightSquared + kUnreadable * kUnreadable);
        integrators.x += share * direction.x;
        integrators.y += share * direction.y;
    }
    return integrators;
}

/// Whether the section has one pole and one zero, and so a memory of one value.
bool IsFirstOrder(const Section& s)
{
    return s.a2 == 0.0 && s.b2 == 0.0;
}

/// What takes the one integrator state of the trapezoidal one-pole filter with the pole of a section of the first
/// order to the section's memory. Its pole p = (1 - g) / (1 + g) takes one input x to 2 g x / (1 + g) = (1 - p) x in
/// the integrator, and to (b1 - a1 b0) x in the memory.
double MemoryFromIntegrator(const Section& s)
{
    return (s.b1 - s.a1 * s.b0) / (1.0 + s.a1);
}

/// The inverse of the integrator's variance for white noise of unit power, as ReadLoudness() gives for two: the
/// integrator goes from u to p u + (1 - p) x.
double ReadIntegratorLoudness(const Section& s)
{
    const double pole = -s.a1;
    return (1.0 + pole) / (1.0 - pole);
}

/// What a ramp of slope 1 reaching 0 at the last input sample leaves in that integrator: it lags the ramp by
/// p / (1 - p) samples.
double RampIntegrator(const Section& s)
{
    const double pole = -s.a1;
    return -pole / (1.0 - pole);
}

/// The integrator state closest to silence that leaves that memory, as ReadIntegrators() reads two.
double ReadIntegrator(double memoryFromIntegrator, double memory)
{
    constexpr double kUnreadable = 1e-8;
    return memoryFromIntegrator * memory / (memoryFromIntegrator * memoryFromIntegrator + kUnreadable * kUnreadable);
}
} // namespace

void HeardInput::Hear(std::span<const float> block) noexcept
{
    for (const float sample : block.last(std::min(block.size(), samples_.size())))
        Hear(sample);
}

double HeardInput::GetHeldLength() const noexcept
{
    double power = 0.0;
    double changes = 0.0;
    double before = samples_[next_];
    for (int i = 0; i < kLength; ++i)
    {
        const double sample = samples_[(next_ + i) & (kLength - 1)];
        power += sample * sample;
        changes += (sample - before) * (sample - before);
        before = sample;
    }
    if (!(changes > 0.0))
        return power > 0.0 ? std::numeric_limits<double>::infinity() : 1.0;
    // Per sample: there is one change fewer than there are samples.
    return std::max(1.0, std::sqrt(power * (kLength - 1) / (changes * kLength)));
}

double HeardInput::GetHeldLevel() const noexcept
{
    // In power, the mean counts from kStandsAbove times its spread, the mean square of the samples' distances from it,
    // and counts whole from kHeld times. The mean of 8 samples of white noise comes to kStandsAbove times their spread
    // about once in 300 (evenly spread noise) to 1000 (Gaussian noise); a tone far below the rate does but for about 5
    // samples either side of each crossing, where the samples kept, a ramp, spread wider than their mean.
    constexpr double kStandsAbove = 4.0;
    constexpr double kHeld = 16.0;
    double sum = 0.0;
    for (const float sample : samples_)
        sum += sample;
    const double mean = sum / kLength;
    double spread = 0.0;
    for (const float sample : samples_)
        spread += (sample - mean) * (sample - mean);
    spread /= kLength;
    const double stands = mean * mean;
    if (!(stands > kStandsAbove * spread))
        return std::isfinite(mean) ? 0.0 : mean;
    return mean * std::min(1.0, (stands - kStandsAbove * spread) / ((kHeld - kStandsAbove) * spread));
}

namespace
{
/// The weights of HeardInput's samples, the oldest first, that give the slope at the last one of the cubic closest to
/// them: the second row of (X' X)^-1 X', where X has the rows (1 n n^2 n^3) for n from 1 - kLength up to 0. A cubic
/// follows a tone of f Hz over the samples to within a share of about (2 pi f / rate)^3 of its slope, where a parabola
/// would be off by several times (2 pi f / rate)^2.
constexpr std::array<double, HeardInput::kLength> SlopeWeights()
{
    constexpr int kTerms = 4;
    constexpr int kCount = HeardInput::kLength;
    const auto position = [](int i) { return static_cast<double>(i + 1 - kCount); };
    // (X' X | I), reduced to (I | (X' X)^-1) by Gauss-Jordan elimination; X' X is positive definite, so no pivot is 0.
    double rows[kTerms][2 * kTerms] = {};
    for (int row = 0; row < kTerms; ++row)
    {
        for (int column = 0; column < kTerms; ++column)
        {
            for (int i = 0; i < kCount; ++i)
            {
                double power = 1.0;
                for (int k = 0; k < row + column; ++k)
                    power *= position(i);
                rows[row][column] += power;
            }
        }
        rows[row][kTerms + row] = 1.0;
    }
    for (int pivot = 0; pivot < kTerms; ++pivot)
    {
        const double scale = rows[pivot][pivot];
        for (double& value : rows[pivot])
            value /= scale;
        for (int row = 0; row < kTerms; ++row)
        {
            if (row == pivot)
                continue;
            const double factor = rows[row][pivot];
            for (int column = 0; column < 2 * kTerms; ++column)
                rows[row][column] -= factor * rows[pivot][column];
        }
    }
    std::array<double, kCount> weights{};
    for (int i = 0; i < kCount; ++i)
    {
        double power = 1.0;
        for (int k = 0; k < kTerms; ++k)
        {
            weights[i] += rows[1][kTerms + k] * power;
            power *= position(i);
        }
    }
    return weights;
}

constexpr std::array<double, HeardInput::kLength> kSlopeWeights = SlopeWeights();
} // namespace

double HeardInput::GetSlope() const noexcept
{
    double slope = 0.0;
    for (int age = 0; age < kLength; ++age)
        slope += kSlopeWeights[kLength - 1 - age] * Before(age);
    return slope;
}

double HeardInput::GetSlopeHeldLength() const noexcept
{
    double changes = 0.0;
    for (int age = 0; age + 1 < kLength; ++age)
    {
        const double change = Before(age) - Before(age + 1);
        changes += change * change;
    }
    double bends = 0.0; // second differences of the changes
    for (int age = 0; age + 3 < kLength; ++age)
    {
        const double bend = Before(age) - 3.0 * Before(age + 1) + 3.0 * Before(age + 2) - Before(age + 3);
        bends += bend * bend;
    }
    if (!(changes > 0.0))
        return 0.0;
    if (!(bends > 0.0))
        return std::numeric_limits<double>::infinity();
    // Per sample: there are kLength - 1 changes and kLength - 3 of their second differences.
    return std::sqrt(std::sqrt(changes * (kLength - 3) / (bends * (kLength - 1))));
}

BiquadMemoryMap::BiquadMemoryMap(const Filter<double>::Coefficients& design) noexcept
{
    Map(design.b0, design.b1, design.b2, design.a1, design.a2);
}

BiquadMemoryMap::BiquadMemoryMap(const Filter<float>::Coefficients& design) noexcept
{
    Map(design.b0, design.b1, design.b2, design.a1, design.a2);
}

void BiquadMemoryMap::Map(double b0, double b1, double b2, double a1, double a2) noexcept
{
    const Section section{b0, b1, b2, a1, a2};
    polesInside_ = HasPolesInside(section);
    firstOrder_ = IsFirstOrder(section);
    if (!polesInside_)
        return;
    const Matrix m = MemoryFromIntegrators(section);
    memoryFromIntegrators_ = {m.a, m.b, m.c, m.d};
    const Integrators integrators = GetIntegrators(section);
    const Matrix w = ReadLoudness(integrators);
    loudness_ = {w.a, w.b, w.c, w.d};
    const Vector ramp = RampIntegrators(integrators);
    slopeIntegrators_ = {ramp.x, ramp.y};
    slopeLag_ = std::sqrt(Loudness(w, ramp) / w.d);
    if (firstOrder_)
    {
        memoryFromIntegrator_ = MemoryFromIntegrator(section);
        integratorLoudness_ = ReadIntegratorLoudness(section);
        slopeIntegrator_ = RampIntegrator(section);
        integratorSlopeLag_ = std::abs(slopeIntegrator_);
    }
}

BiquadMemory RetuneMemory(const BiquadMemoryMap& before, const BiquadMemoryMap& after, BiquadMemory memory,
                          const HeardInput& heardInput, Takeover takeover) noexcept
{
    if (!std::isfinite(memory.next) || !std::isfinite(memory.afterNext))
        return {};
    if (!before.polesInside_ || !after.polesInside_)
        return memory;
    // An input that is not finite counts as silent, and the whole memory as lying beyond a settled state.
    double heard = heardInput.GetLast();
    double heldLength = heardInput.GetHeldLength();
    double heldLevel = heardInput.GetHeldLevel();
    const bool faded = takeover == Takeover::Faded;
    double slope = faded ? heardInput.GetSlope() : 0.0;
    double slopeHeldLength = faded ? heardInput.GetSlopeHeldLength() : 0.0;
    if (!std::isfinite(heard) || std::isnan(heldLength) || !std::isfinite(heldLevel) || !std::isfinite(slope) ||
        std::isnan(slopeHeldLength))
    {
        heard = 0.0;
        heldLength = 1.0;
        heldLevel = 0.0;
        slope = 0.0;
        slopeHeldLength = 0.0;
    }

    // Taken apart into the level that the input held last, the states that the slope at which it reached that level
    // leaves, at which each design would settle were both held, and what lies beyond them, each part is bounded by
    // itself: the level passes where the new design needs it held little longer than the old one did, the slope where
    // the input held it for longer than both designs lag, and what lies beyond is a transient, which must not ring out
    // as a burst.
    BiquadMemory retuned;
    if (before.firstOrder_ && after.firstOrder_)
    {
        // The second value of a first-order memory is 0 once the section has run, and is added to the first then.
        // A constant input leaves its own level in the integrator.
        const double heldSlope =
            slope * ShareOfHeldSlope(before.integratorSlopeLag_, after.integratorSlopeLag_, slopeHeldLength);
        const double settled = heard + heldSlope * before.slopeIntegrator_;
        const double beyond =
            ReadIntegrator(before.memoryFromIntegrator_, memory.next - before.memoryFromIntegrator_ * settled);
        const double carried =
            heldLevel +
            (heard - heldLevel) * BoundSettledLevel(before.integratorLoudness_, after.integratorLoudness_, heldLength) +
            heldSlope * after.slopeIntegrator_ +
            beyond * BoundLoudness(before.integratorLoudness_ * beyond * beyond,
                                   after.integratorLoudness_ * beyond * beyond);
        retuned = {after.memoryFromIntegrator_ * carried, memory.afterNext};
    }
    else
    {
        const auto matrix = [](const std::array<double, 4>& m) { return Matrix{m[0], m[1], m[2], m[3]}; };
        const auto vector = [](const std::array<double, 2>& v) { return Vector{v[0], v[1]}; };
        const Matrix loudnessBefore = matrix(before.loudness_);
        const Matrix loudnessAfter = matrix(after.loudness_);
        // A constant input leaves the band-pass integrator empty and its own level in the low-pass one, whatever the
        // tuning and damping: the level's loudness is the low-pass integrator's alone.
        const double heldSlope = slope * ShareOfHeldSlope(before.slopeLag_, after.slopeLag_, slopeHeldLength);
        const Vector slopeBefore = vector(before.slopeIntegrators_);
        const Vector slopeAfter = vector(after.slopeIntegrators_);
        const Vector settled{heldSlope * slopeBefore.x, heard + heldSlope * slopeBefore.y};
        const Matrix memoryFromIntegrators = matrix(before.memoryFromIntegrators_);
        const Vector settledMemory = memoryFromIntegrators * settled;
        const Vector beyond =
            ReadIntegrators(memoryFromIntegrators, {memory.next - settledMemory.x, memory.afterNext - settledMemory.y});
        const double settledShare = BoundSettledLevel(loudnessBefore.d, loudnessAfter.d, heldLength);
        const double beyondShare = BoundLoudness(Loudness(loudnessBefore, beyond), Loudness(loudnessAfter, beyond));
        const Vector carried{heldSlope * slopeAfter.x + beyondShare * beyond.x,
                             heldLevel + settledShare * (heard - heldLevel) + heldSlope * slopeAfter.y +
                                 beyondShare * beyond.y};
        const Vector written = matrix(after.memoryFromIntegrators_) * carried;
        retuned = {written.x, written.y};
    }
    if (!std::isfinite(retuned.next) || !std::isfinite(retuned.afterNext))
        return {};
    return retuned;
}

BiquadMemory RetuneMemory(const Filter<double>::Coefficients& before, const Filter<double>::Coefficients& after,
                          BiquadMemory memory, const HeardInput& heard, Takeover takeover) noexcept
{
    if (before == after && std::isfinite(memory.next) && std::isfinite(memory.afterNext))
        return memory;
    return RetuneMemory(BiquadMemoryMap(before), BiquadMemoryMap(after), memory, heard, takeover);
}
} // namespace YAudioFilters
