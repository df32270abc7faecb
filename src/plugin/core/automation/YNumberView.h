#pragma once

#include <cstdint>
#include <variant>

/// Refers to a number kept elsewhere in one of the types that settings are stored in, and reads it as a double, to
/// which each of these types converts exactly. An empty view reads 0.
class YNumberView
{
public:
    YNumberView() = default;
    explicit YNumberView(const double& number) noexcept : source_(&number) {}
    explicit YNumberView(const float& number) noexcept : source_(&number) {}
    explicit YNumberView(const std::int32_t& number) noexcept : source_(&number) {}
    explicit YNumberView(const std::int8_t& number) noexcept : source_(&number) {}

    // A view outlives the call that makes it, so it may not refer to a temporary, such as a number read by value.
    YNumberView(const double&&) = delete;
    YNumberView(const float&&) = delete;
    YNumberView(const std::int32_t&&) = delete;
    YNumberView(const std::int8_t&&) = delete;

    /// Calls `visitor` with a pointer to the number in its own type, which is null for an empty view.
    template <typename Visitor>
    decltype(auto) Visit(Visitor visitor) const
    {
        return std::visit(visitor, source_);
    }

    bool IsEmpty() const noexcept
    {
        return Visit([](const auto* number) { return number == nullptr; });
    }

    double Get() const noexcept
    {
        return Visit([](const auto* number) { return number != nullptr ? static_cast<double>(*number) : 0.0; });
    }

private:
    std::variant<const double*, const float*, const std::int32_t*, const std::int8_t*> source_{
        static_cast<const double*>(nullptr)};
};
