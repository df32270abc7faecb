/*
 * Implements a number whose variable is reached through a YValueBinding, with its range, steps,
 * default and format. Typed text goes through ParseValue() to SetValue(), positions go through
 * ValueAt(), and both end in Assign(), which writes the binding and then calls Clamp(). Clamp(),
 * FormatValue(), ParseValue() and ValueAt() are virtual, so a unit can replace one stage and keep
 * the rest. Integer steps and distances are computed in 128 bits and saturated on the way back.
 * Loading writes the binding directly, so a loaded number can stay outside the range until
 * something clamps it.
 */
#include "values/numbers/YValueNumber.h"

#include "core/math/Rounding.h"
#include "core/text/YStringFormatter.h"
#include "core/text/YStringScanner.h"
#include "data/xml/YXMLItem.h"

#include <algorithm>

namespace
{

constexpr int kStepsPerPage = 10;
constexpr int kTextDecimals = 6;
constexpr int kStoredDoubleDigits = 12;

/// Holds any sum, difference or product of two 64-bit integers.
__extension__ using WideInteger = __int128;

/// The type that steps are computed in.
template <typename T>
using Wide = std::conditional_t<std::integral<T>, WideInteger, T>;

// Clamps while the value is still wide, so the cast cannot wrap: 40000 becomes 32767 for a 16-bit
// T.
template <typename T>
T Saturate(Wide<T> value) noexcept
{
    using Limits = std::numeric_limits<T>;
    // For a real type min() would be the smallest positive number, hence lowest().
    return static_cast<T>(std::clamp<Wide<T>>(value, Limits::lowest(), Limits::max()));
}

/// Rounds to a real type; truncates to an integer one.
template <typename T>
T FromDouble(double value) noexcept
{
    if constexpr (std::integral<T>)
    {
        return TruncateToInt<T>(value);
    }
    else
    {
        return static_cast<T>(value);
    }
}

// Subtracts in a wider type, because the full 32-bit range spans 4294967295, which a 32-bit
// integer cannot hold.
template <typename T>
double Distance(T from, T to) noexcept
{
    using Exact = std::conditional_t<std::integral<T>, WideInteger, double>;
    return static_cast<double>(static_cast<Exact>(to) - static_cast<Exact>(from));
}

template <typename T>
std::optional<T> IfFinite(T value) noexcept
{
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

/// The leading decimal number of a text, 0 when it has none; one too long for 64 bits saturates where it would wrap.
bool IsTooLongForInt64(const YString& text)
{
    // 18 decimal digits always fit.
    constexpr int kSafeDigits = 18;
    int consumed = 0;
    static_cast<void>(YString::ParseInt(text, 10, &consumed));
    // The minus sign is consumed too but is not a digit. Leading zeros do count, which merely
    // sends a small number the longer way.
    return consumed - (text.StartsWith("-") ? 1 : 0) > kSafeDigits;
}

std::int64_t ParseSaturatedInt(const YString& text)
{
    if (!IsTooLongForInt64(text))
    {
        return YString::ParseInt(text);
    }
    int consumed = 0;
    static_cast<void>(YString::ParseInt(text, 10, &consumed));
    // Passes on just the characters that the integer read consumed, so a fraction or exponent
    // behind them cannot change the result.
    return TruncateToInt<std::int64_t>(YString::ParseDouble(text.Left(consumed)));
}

/// The leading number of a text, which is 0 when it has none.
template <typename T>
std::optional<T> ParseNumber(const YString& text)
{
    if constexpr (std::integral<T>)
    {
        return Saturate<T>(ParseSaturatedInt(text));
    }
    else
    {
        return IfFinite(static_cast<T>(YString::ParseDouble(text)));
    }
}

/// The number in a text that matches a pattern with one placeholder.
template <typename T>
std::optional<T> ScanNumber(const YString& pattern, const YString& text)
{
    YStringScanner scanner(pattern, text);
    if (scanner.GetCount() != 1)
    {
        return std::nullopt;
    }
    if constexpr (std::integral<T>)
    {
        // The narrow read tells whether there is a number, and the wide one gives it without wrapping.
        std::int32_t narrow = 0;
        // Each trial read works on a copy, so the scanner itself still has its capture for the
        // final read. A 64-bit T skips this check.
        if (sizeof(T) < sizeof(std::int64_t) && YStringScanner(scanner).ReadInt(narrow).GetCount() == 0)
        {
            return std::nullopt;
        }
        // The wide read keeps the pattern's radix; the text tells whether decimal digits would wrap.
        YString capture;
        YStringScanner(scanner).ReadText(capture);
        std::int64_t number = 0;
        scanner.ReadInt64(number);
        return Saturate<T>(IsTooLongForInt64(capture) ? ParseSaturatedInt(capture) : number);
    }
    else
    {
        double number = 0;
        scanner.ReadDouble(number);
        return IfFinite(static_cast<T>(number));
    }
}

// A missing attribute gives nothing and lets the caller keep its old value, while an attribute
// without a number reads as 0.
template <typename T>
std::optional<T> ReadNumber(const YXMLItem& item, const YString& attribute)
{
    const YString* text = item.FindAttribute(attribute);
    return text != nullptr ? ParseNumber<T>(*text) : std::nullopt;
}

} // namespace

template <typename T>
YValueNumber<T>::YValueNumber(YValueBinding<T> binding, T minimum, T maximum)
    : binding_(binding), min_(minimum), max_(maximum), default_(minimum)
{
    // Needs default_ to be set already, since a NaN falls back on it. Overrides do not run during
    // construction, so an initial YValueStepDouble value is limited to the range but not snapped
    // to its grid.
    YValueNumber::Clamp();

    // An initial value becomes the default as it was given; an outside variable, as it has been clamped.
    default_ = IfFinite(binding.Get()).value_or(GetValue());

    constexpr double kStepShare = 0.001;
    const T share = FromDouble<T>(Distance(min_, max_) * kStepShare);
    // For 0..100 the share is 0.1. A double steps by 0.1 with a page of 1; an integer truncates
    // the share to 0 and so gets 1 and 10.
    step_ = share > 0 ? share : 1;
    page_ = Saturate<T>(Wide<T>(step_) * kStepsPerPage);
}

template <typename T>
bool YValueNumber<T>::SetValue(T value)
{
    const T before = GetValue();
    Assign(value);
    // Compares after clamping: with the variable at a maximum of 100, setting 120 reports no
    // change. NaN is ruled out separately, because a variable that already holds NaN would differ
    // from itself.
    return !std::isnan(value) && GetValue() != before;
}

/// Writes and clamps; true when `value` differed from the variable, whatever clamping then made of it.
template <typename T>
bool YValueNumber<T>::Assign(T value)
{
    if (std::isnan(value))
    {
        return false;
    }
    const bool differs = binding_.Set(value);
    // A virtual call, so a derived class can adjust the value further, as YValueStepDouble does
    // with its grid.
    Clamp();
    return differs;
}

template <typename T>
void YValueNumber<T>::SetRange(T minimum, T maximum) noexcept
{
    min_ = minimum;
    max_ = maximum;
}

template <typename T>
void YValueNumber<T>::SetSteps(T step, T page) noexcept
{
    step_ = step;
    page_ = page;
}

template <typename T>
void YValueNumber<T>::SetStepsWithinRange(T step, T page) noexcept requires std::floating_point<T>
{
    const auto hundredth = static_cast<T>(Distance(min_, max_) * 0.01);
    if (hundredth < step)
    {
        SetSteps(hundredth, hundredth * kStepsPerPage);
    }
    else
    {
        SetSteps(step, page);
    }
}

template <typename T>
YString YValueNumber<T>::ToString() const
{
    if constexpr (std::integral<T>)
    {
        return YString::FromInt(GetValue());
    }
    else
    {
        return YString::FromDouble(GetValue(), kTextDecimals);
    }
}

template <typename T>
void YValueNumber<T>::FromString(const YString& text)
{
    if (const std::optional<T> number = ParseNumber<T>(text))
    {
        // Text without a number arrives here as 0; a real number that is not finite leaves the
        // variable alone.
        binding_.SetUnmarked(*number);
    }
}

template <typename T>
bool YValueNumber<T>::SetToDefault()
{
    return Assign(default_);
}

template <typename T>
bool YValueNumber<T>::Store(YXMLItem& item) const
{
    if constexpr (std::same_as<T, double>)
    {
        item.SetAttribute(GetName(), YString::FromDouble(GetValue(), kStoredDoubleDigits));
        return true;
    }
    else
    {
        return YValue::Store(item);
    }
}

template <typename T>
void YValueNumber<T>::Load(const YXMLItem& item)
{
    const YString* text = item.FindAttribute(GetName());
    if (text == nullptr)
    {
        SetToDefault();
    }
    else if (const std::optional<T> number = ScanNumber<T>("{0}", *text))
    {
        // Read with the plain pattern rather than format_, so changing the display format does not
        // affect stored numbers. Text that holds no number leaves the variable as it is.
        binding_.Set(*number);
    }
}

template <typename T>
void YValueNumber<T>::LoadDefinition(const YXMLItem& item)
{
    YValue::LoadDefinition(item);
    min_ = ReadNumber<T>(item, "min").value_or(min_);
    max_ = ReadNumber<T>(item, "max").value_or(max_);

    const std::optional<T> givenDefault = ReadNumber<T>(item, "default");
    if (givenDefault)
    {
        default_ = *givenDefault;
        binding_.Set(default_);
    }
    if (const std::optional<T> value = ReadNumber<T>(item, "value"))
    {
        binding_.SetUnmarked(*value);
        // With "default" 5 and "value" 8 the variable ends at 8 and the default at 5; with "value"
        // alone both become 8. This is why "default" is handled first.
        default_ = givenDefault.value_or(*value);
    }

    step_ = ReadNumber<T>(item, "inc").value_or(step_);
    // Needs the new step: without "maxinc", a step raised to 20 also lifts a page of 10 to 20, so
    // the page does not fall below the step.
    page_ = ReadNumber<T>(item, "maxinc").value_or(std::max(page_, step_));
    format_ = item.GetAttribute("format", format_);
}

template <typename T>
const YCharFilter::Interface* YValueNumber<T>::GetCharFilter() const
{
    return std::integral<T> ? &YCharFilter::IntegerFilter : &YCharFilter::FloatFilter;
}

template <typename T>
YString YValueNumber<T>::GetNumberText() const
{
    return FormatValue(GetValue());
}

template <typename T>
YString YValueNumber<T>::GetTextFromNormalized(double position) const
{
    return FormatValue(ValueAt(position));
}

template <typename T>
bool YValueNumber<T>::ParseText(const YString& text)
{
    const std::optional<T> value = ParseValue(text);
    // False covers both text that cannot be read and text that leaves the value unchanged.
    return value && SetValue(*value);
}

template <typename T>
void YValueNumber<T>::Clamp()
{
    const T value = GetValue();
    // The minimum is applied last, so it wins if the limits are reversed, a case that std::clamp
    // does not allow.
    const T clamped = std::max(min_, std::min(std::isnan(value) ? default_ : value, max_));
    if (clamped != value)
    {
        binding_.Set(clamped);
    }
}

template <typename T>
bool YValueNumber<T>::Step(int steps)
{
    if constexpr (std::integral<T>)
    {
        constexpr int kCoarseness = 4;
        // Asking for 10 moves 2 steps, 3 moves 1, -3 moves -1 and 0 stays 0.
        steps = steps / kCoarseness != 0 ? steps / kCoarseness : std::clamp(steps, -1, 1);
    }
    return SetValue(Saturate<T>(GetValue() + static_cast<Wide<T>>(steps) * step_));
}

template <typename T>
bool YValueNumber<T>::StepAccelerated(int steps, int level)
{
    const Wide<T> factor = FromDouble<T>(std::ldexp(1.0, level));
    // The step doubles with each level until the page caps it: step 1 and page 10 give 8 at level
    // 3 and 10 at level 4.
    const T increment = std::min(Saturate<T>(factor * step_), page_);
    return SetValue(Saturate<T>(GetValue() + static_cast<Wide<T>>(steps) * increment));
}

template <typename T>
double YValueNumber<T>::GetNormalized() const
{
    // Equal limits have no distance to divide by and give 0.
    return min_ != max_ ? std::clamp(Distance(min_, GetValue()) / Distance(min_, max_), 0.0, 1.0) : 0.0;
}

template <typename T>
bool YValueNumber<T>::SetNormalized(double position)
{
    return std::isfinite(position) && Assign(ValueAt(position));
}

template <typename T>
int YValueNumber<T>::GetCount() const
{
    // Both ends count, so 0..127 has 128 values. Real types report 0.
    return std::integral<T> ? TruncateToInt(Distance(min_, max_) + 1) : 0;
}

template <typename T>
YString YValueNumber<T>::FormatValue(T value) const
{
    return YStringFormatter(format_).Arg(value).ToString();
}

template <typename T>
std::optional<T> YValueNumber<T>::ParseValue(const YString& text) const
{
    return ScanNumber<T>(format_, text);
}

template <typename T>
T YValueNumber<T>::ValueAt(double position) const
{
    // For integers, half is added before truncating: on 0..10, position 0.26 gives 2.6, then 3.1,
    // then 3.
    const double offset = Distance(min_, max_) * position;
    if constexpr (std::integral<T>)
    {
        // A 64-bit range can be wider than its type, so the offset is taken apart from its sign.
        const WideInteger magnitude = TruncateToInt<std::uint64_t>(std::abs(offset + 0.5));
        // The sum is 128 bits wide, so a position beyond the range saturates instead of
        // overflowing.
        return Saturate<T>(min_ + (offset < 0 ? -magnitude : magnitude));
    }
    else
    {
        return static_cast<T>(offset) + min_;
    }
}

// The member definitions are in this source file, so another T needs its own line here, or its
// users will not link.
template class YValueNumber<std::int16_t>;
template class YValueNumber<std::int32_t>;
template class YValueNumber<std::int64_t>;
template class YValueNumber<float>;
template class YValueNumber<double>;
