#pragma once

#include "values/YValue.h"
#include "values/YValueBinding.h"

#include <optional>

/// A number on a linear scale, shown through a format pattern. T is double, float, or a 16-, 32- or 64-bit integer.
/// Integer results that T cannot hold saturate.
template <typename T>
class YValueNumber : public YValue
{
public:
    /// Clamps the variable and takes it as the default. A step is a thousandth of the range (1 when that leaves
    /// nothing) and a page is ten steps.
    explicit YValueNumber(YValueBinding<T> binding = {}, T minimum = 0, T maximum = 100);

    [[nodiscard]] T GetValue() const noexcept { return binding_.Get(); }

    /// Writes the variable and clamps it.
    bool SetValue(T value);

    [[nodiscard]] YValueBinding<T>& GetBinding() noexcept { return binding_; }
    [[nodiscard]] const YValueBinding<T>& GetBinding() const noexcept { return binding_; }

    [[nodiscard]] T GetMin() const noexcept { return min_; }
    [[nodiscard]] T GetMax() const noexcept { return max_; }
    [[nodiscard]] T GetStep() const noexcept { return step_; }
    [[nodiscard]] T GetPage() const noexcept { return page_; }
    [[nodiscard]] T GetDefault() const noexcept { return default_; }
    [[nodiscard]] const YString& GetFormat() const noexcept { return format_; }

    /// Leaves the steps and the variable alone; the next operation that clamps applies the range.
    void SetRange(T minimum, T maximum) noexcept;

    /// `page` is the largest accelerated step.
    void SetSteps(T step, T page) noexcept;

    /// SetSteps(), except that a range of fewer than 100 such steps is divided into 100, with 10 to a page.
    void SetStepsWithinRange(T step, T page) noexcept requires std::floating_point<T>;

    void SetDefault(T value) noexcept { default_ = value; }

    /// A YStringFormatter pattern with one placeholder, which also reads typed text; "{0}" at first.
    void SetFormat(YString format) noexcept { format_ = std::move(format); }

    [[nodiscard]] YString ToString() const override;

    /// Like Load() and LoadDefinition(), this does not clamp.
    void FromString(const YString& text) override;
    bool SetToDefault() override;
    bool Store(YXMLItem& item) const override;
    void Load(const YXMLItem& item) override;

    /// Reads "id", "min", "max", "default", "value", "inc", "maxinc" and "format", all optional.
    void LoadDefinition(const YXMLItem& item) override;

    [[nodiscard]] const YCharFilter::Interface* GetCharFilter() const override;
    [[nodiscard]] YString GetNumberText() const override;
    [[nodiscard]] YString GetTextFromNormalized(double position) const override;
    bool ParseText(const YString& text) override;

    /// A variable that holds NaN goes back to the default.
    void Clamp() override;

    /// An integer moves one step for every four asked, and at least one.
    bool Step(int steps) override;
    bool StepAccelerated(int steps, int level) override;
    [[nodiscard]] double GetNormalized() const override;

    /// A position outside 0..1 counts as a change even when clamping undoes it.
    bool SetNormalized(double position) override;
    [[nodiscard]] int GetCount() const override;

protected:
    /// The text of any value of the variable. A unit overrides this one function for all of its texts.
    [[nodiscard]] virtual YString FormatValue(T value) const;

    /// The value that typed text stands for; nothing leaves the variable alone.
    [[nodiscard]] virtual std::optional<T> ParseValue(const YString& text) const;

    /// Neither limits the position nor clamps the result.
    [[nodiscard]] virtual T ValueAt(double position) const;

private:
    bool Assign(T value);

    YValueBinding<T> binding_;
    T min_;
    T max_;
    T step_;
    T page_;
    T default_;
    YString format_ = "{0}";
};

extern template class YValueNumber<std::int16_t>;
extern template class YValueNumber<std::int32_t>;
extern template class YValueNumber<std::int64_t>;
extern template class YValueNumber<float>;
extern template class YValueNumber<double>;
