#pragma once

#include "dsp/signal/envelope/EnvelopeItems.h"

#include <span>
#include <vector>

class YEnvelope;

/// Evaluates a YEnvelope. Build it again after every change of the envelope.
///
/// Outside its points the curve continues flat. The computer remembers where it last was, so a sweep costs one
/// comparison a value. Evaluating never allocates, and building only for more points than before.
/// It has no lock, and evaluating changes it: one thread at a time.
class YEnvelopeComputer
{
public:
    using Item = envelope::Item;

    /// Stands for "never" on the x axis.
    static constexpr double kEndless = 1.7e308;

    /// Gives 0 everywhere until it is built.
    YEnvelopeComputer();
    explicit YEnvelopeComputer(const YEnvelope& source);

    // There are no moves, which would leave a computer without items.
    YEnvelopeComputer(const YEnvelopeComputer&) = default;
    YEnvelopeComputer& operator=(const YEnvelopeComputer&) = default;

    /// Makes room for an envelope of that many points.
    void Reserve(int pointCount);

    /// An envelope without points gives the middle of its value range.
    /// Throws YException for an unknown point type, and then keeps its curve.
    void Build(const YEnvelope& source);

    /// The value at any x.
    double GetValue(double x) noexcept
    {
        Rewind(x);
        return Compute(x);
    }

    /// The value at an x that is not before the last one, or that Rewind() has been given.
    double Compute(double x) noexcept
    {
        Advance(x);
        return items_[current_].Compute(x);
    }

    /// Goes back to x, if that lies before the last evaluation.
    void Rewind(double x) noexcept
    {
        while (current_ > 0 && items_[current_ - 1].end > x)
            --current_;
    }

    /// Writes the values at x, x + step and so on, for any x and a step that is not negative.
    void Render(std::span<float> output, double x, double step) noexcept;
    void Render(std::span<double> output, double x, double step) noexcept;

    [[nodiscard]] double GetMinX() const noexcept { return minX_; }
    [[nodiscard]] double GetMaxX() const noexcept { return maxX_; }

    /// The x from which the curve stays at 0, or kEndless.
    [[nodiscard]] double GetZeroFrom() const noexcept { return zeroFrom_; }

private:
    void Advance(double x) noexcept
    {
        while (x >= items_[current_].end && current_ + 1 < items_.size())
            ++current_;
    }

    void AddSegments(const YEnvelope& source);
    void ShapeSmoothSegments(const YEnvelope& source);
    void RoundCorners(const YEnvelope& source);

    /// Returns whether the corner was rounded. The rounding is then the item after `index`.
    bool RoundCorner(const YEnvelope& source, int index);

    template <typename Sample>
    void RenderRuns(std::span<Sample> output, double x, double step) noexcept;

    std::vector<Item> items_; ///< never empty
    std::size_t current_ = 0;
    double minX_ = 0.0;
    double maxX_ = 1.0;
    double zeroFrom_ = kEndless;
};
