#pragma once

#include "gui/graphics/geometry/YColumnSpan.h"
#include "gui/graphs/ranges/YGraphWithRanges.h"

#include <concepts>
#include <utility>
#include <vector>

/// A curve y = f(x) sampled once per pixel column, with the area between it and a base value filled: the response of
/// an equalizer, the transfer curve of a compressor or limiter, a spectrum. YFunctionGraphT gives it the function.
class YFunctionGraph : public YGraphWithRanges
{
public:
    void Paint(YGraphEditor& editor, YDrawer& drawer) override;

    double baseValue = 0.0; ///< the value from which the area is filled
    bool line = true;
    bool fill = true;
    int fillOpacity = 100; ///< 0..255, of the line's alpha
    bool thick = false;    ///< the line three pixels wide

protected:
    /// Takes what the function needs, once per painting: a copy of its owner's data, made under the owner's lock.
    virtual void PrepareFunction(const YGraphEditor& /*editor*/) {}

    /// f at a value of the x range. The painter limits the result to the y range.
    virtual double Evaluate(double x) const = 0;

private:
    void PaintLine(YDrawer& drawer, int left, YColor color) const;

    // Kept between paintings, which then allocate nothing.
    std::vector<double> rows_; ///< the curve's row in each column painted
    std::vector<YColumnSpan> spans_;
};

/// The function graph of a shape: any type with `double operator()(double x) const`, and optionally
/// `void Prepare(const YGraphEditor&)`, which runs before each painting.
///
///     struct TransferCurve { const Limiter* limiter; double operator()(double x) const; };
///     YFunctionGraphT<TransferCurve> curve{TransferCurve{this}};
template <typename Shape>
class YFunctionGraphT final : public YFunctionGraph
{
public:
    template <typename... Arguments>
    explicit YFunctionGraphT(Arguments&&... arguments) : shape(std::forward<Arguments>(arguments)...)
    {
    }

    Shape shape;

protected:
    void PrepareFunction(const YGraphEditor& editor) override
    {
        if constexpr (requires { shape.Prepare(editor); })
            shape.Prepare(editor);
    }

    double Evaluate(double x) const override { return shape(x); }
};
