#pragma once

#include <concepts>

/// Ties a value to its variable. It converts from both forms, so a value is made as `YValuePercents(&settings.depth)`
/// to edit a variable that outlives it, or as `YValuePercents(0.5)` to hold its own.
template <typename T>
class YValueBinding
{
public:
    YValueBinding(T initial = {}) noexcept : own_(initial), changed_(true) {}

    /// A template, so that a literal 0 means an initial value and never a null pointer.
    template <std::same_as<T> Variable>
    YValueBinding(Variable* variable) noexcept : outside_(variable)
    {
    }

    [[nodiscard]] T Get() const noexcept { return outside_ != nullptr ? *outside_ : own_; }

    /// Writes the variable and marks it changed. True when it differed.
    bool Set(T value) noexcept
    {
        changed_ = true;
        return SetUnmarked(value);
    }

    bool SetUnmarked(T value) noexcept
    {
        T& variable = outside_ != nullptr ? *outside_ : own_;
        const bool differs = variable != value;
        if (differs)
        {
            variable = value;
        }
        return differs;
    }

    [[nodiscard]] bool IsOutside() const noexcept { return outside_ != nullptr; }

    /// Whether the variable has been given a value, even its old one. Only ClearChanged() resets this.
    [[nodiscard]] bool IsChanged() const noexcept { return changed_; }
    void ClearChanged() noexcept { changed_ = false; }

protected:
    T own_{};
    T* outside_ = nullptr;
    bool changed_ = false;
};
