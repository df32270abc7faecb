#include "dsp/delay/FadingDelayLine.h"

#include <utility>

namespace YAudioFilters
{
FadingDelayLine::FadingDelayLine(const FadingDelayLine& other)
{
    other.TakeShared();
    samples_ = other.samples_;
    eases_ = other.eases_;
    CopyPositionFrom(other);
}

FadingDelayLine& FadingDelayLine::operator=(const FadingDelayLine& other)
{
    if (&other == this)
        return *this;
    CopyFrom(other);
    eases_ = other.eases_;
    return *this;
}

FadingDelayLine::FadingDelayLine(FadingDelayLine&& other) noexcept
{
    other.TakeShared();
    other.HandOver();
    samples_ = std::move(other.samples_);
    eases_ = other.eases_;
    CopyPositionFrom(other);
}

FadingDelayLine& FadingDelayLine::operator=(FadingDelayLine&& other) noexcept
{
    if (&other == this)
        return *this;
    ForgetShared();
    HandOver();
    other.TakeShared();
    other.HandOver();
    samples_ = std::move(other.samples_);
    eases_ = other.eases_;
    CopyPositionFrom(other);
    return *this;
}

FadingDelayLine::~FadingDelayLine()
{
    ForgetShared();
    HandOver();
}

void FadingDelayLine::CopyFrom(const FadingDelayLine& other)
{
    // What this line held, and what it still owed another, is written over whole.
    ForgetShared();
    HandOver();
    other.TakeShared();
    samples_ = other.samples_;
    CopyPositionFrom(other);
}

void FadingDelayLine::ShareFrom(const FadingDelayLine& other)
{
    if (&other == this || other.samples_.size() != samples_.size() || other.creditor_ != nullptr)
        return CopyFrom(other);
    ForgetShared();
    HandOver();
    other.HandOver();
    CopyPositionFrom(other);
    creditor_ = &other;
    other.debtor_ = this;
    shareStart_ = write_;
    ownWritten_ = 0;
    creditorWritten_ = 0;
}

void FadingDelayLine::CopyPositionFrom(const FadingDelayLine& other) noexcept
{
    write_ = other.write_;
    reads_ = other.reads_;
    target_ = other.target_;
    fresh_ = other.fresh_;
    written_ = other.written_;
}

void FadingDelayLine::TakeOwed() const noexcept
{
    // What neither line has written since the share still lies in the other's ring as it was then.
    const std::size_t length = samples_.size();
    const std::size_t settled = std::max(ownWritten_, creditorWritten_);
    if (settled < length)
        CopyPlaces(creditor_->samples_, samples_, (shareStart_ + settled) % length, length - settled);
    ForgetShared();
}

void FadingDelayLine::ForgetShared() const noexcept
{
    if (creditor_ == nullptr)
        return;
    creditor_->debtor_ = nullptr;
    creditor_ = nullptr;
}

void FadingDelayLine::RescueFor(std::size_t count) noexcept
{
    FadingDelayLine& debtor = *debtor_;
    const std::size_t length = samples_.size();
    const std::size_t settled = std::max(debtor.ownWritten_, debtor.creditorWritten_);
    debtor.creditorWritten_ = std::min(debtor.creditorWritten_ + count, length);
    if (debtor.creditorWritten_ > settled)
        CopyPlaces(samples_, debtor.samples_, (debtor.shareStart_ + settled) % length,
                   debtor.creditorWritten_ - settled);
    if (debtor.creditorWritten_ >= length)
        debtor.ForgetShared();
}

void FadingDelayLine::WroteOwnOver(std::size_t count) noexcept
{
    ownWritten_ = std::min(ownWritten_ + count, samples_.size());
    if (ownWritten_ >= samples_.size())
        ForgetShared();
}

void FadingDelayLine::CopyPlaces(const std::vector<float>& from, std::vector<float>& into, std::size_t first,
                                 std::size_t count) noexcept
{
    const std::size_t beforeWrap = std::min(count, from.size() - first);
    std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(first), beforeWrap,
                into.begin() + static_cast<std::ptrdiff_t>(first));
    std::copy_n(from.begin(), count - beforeWrap, into.begin());
}
} // namespace YAudioFilters
