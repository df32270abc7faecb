/*
 * Keeps delay lines copyable without copying the whole ring at once: a line that shares, the
 * debtor, takes over the positions of its creditor and fetches samples from the creditor's ring
 * only when they are read or about to be overwritten there. Places are counted from shareStart_,
 * in the order in which both lines write on. Those below the larger of ownWritten_ and
 * creditorWritten_ are settled, those from readFirst_ up to readLast_ are already fetched, and the
 * rest is owed. Once nothing is owed, the two lines let go of each other.
 */
#include "dsp/delay/FadingDelayLine.h"

#include <utility>

namespace YAudioFilters
{
FadingDelayLine::FadingDelayLine(const FadingDelayLine& other)
{
    // The other ring may itself lack samples that still lie with its creditor, so it is made whole
    // before it is copied.
    other.TakeShared();
    samples_ = other.samples_;
    eases_ = other.eases_;
    CopyPositionFrom(other);
}

FadingDelayLine& FadingDelayLine::operator=(const FadingDelayLine& other)
{
    // CopyFrom() first gives up what this line is owed, which in an assignment to itself would
    // lose those samples.
    if (&other == this)
        return *this;
    CopyFrom(other);
    eases_ = other.eases_;
    return *this;
}

FadingDelayLine::FadingDelayLine(FadingDelayLine&& other) noexcept
{
    other.TakeShared();
    // A debtor reads from the ring of the line it points at, so it must have its samples before
    // that ring moves away.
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
    // This line's ring is about to be replaced, so a debtor of its own is served first as well.
    HandOver();
    other.TakeShared();
    other.HandOver();
    samples_ = std::move(other.samples_);
    eases_ = other.eases_;
    CopyPositionFrom(other);
    return *this;
}

// Exchanges the rings and keeps shares open, where moves would settle them. It goes member by
// member, so a new field needs its own line here.
void FadingDelayLine::SwapWith(FadingDelayLine& other) noexcept
{
    if (&other == this)
        return;
    std::swap(samples_, other.samples_);
    std::swap(write_, other.write_);
    std::swap(reads_, other.reads_);
    std::swap(target_, other.target_);
    std::swap(fresh_, other.fresh_);
    std::swap(eases_, other.eases_);
    std::swap(written_, other.written_);
    std::swap(creditor_, other.creditor_);
    std::swap(debtor_, other.debtor_);
    std::swap(shareStart_, other.shareStart_);
    std::swap(ownWritten_, other.ownWritten_);
    std::swap(creditorWritten_, other.creditorWritten_);
    std::swap(readFirst_, other.readFirst_);
    std::swap(readLast_, other.readLast_);
    // Where the two shared with each other, each now points at itself; a line beyond them points at the one that
    // held its partner's samples before.
    for (FadingDelayLine* line : {this, &other})
    {
        // If this line was the other's creditor, the swaps leave its creditor_ and the other's
        // debtor_ each pointing at their own line; this pass turns both to the partner.
        FadingDelayLine* const partner = line == this ? &other : this;
        if (line->creditor_ == line)
            line->creditor_ = partner;
        if (line->debtor_ == line)
            line->debtor_ = partner;
    }
    for (FadingDelayLine* line : {this, &other})
    {
        if (line->creditor_ != nullptr)
            line->creditor_->debtor_ = line;
        if (line->debtor_ != nullptr)
            line->debtor_->creditor_ = line;
    }
}

FadingDelayLine::~FadingDelayLine()
{
    // What this line is owed is no longer needed, but what it owes lies in the ring that is about
    // to go.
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
    // Sharing needs rings of one length, since a place has the same index in both, and a creditor
    // that owes nothing itself, so that samples are never fetched through a chain.
    if (&other == this || other.samples_.size() != samples_.size() || other.creditor_ != nullptr)
        return CopyFrom(other);
    ForgetShared();
    HandOver();
    // A line has room for one debtor, so an earlier one is served before this line takes its
    // place.
    other.HandOver();
    CopyPositionFrom(other);
    creditor_ = &other;
    other.debtor_ = this;
    // Both lines write on from this place, which lets one count from it describe either line's
    // progress.
    shareStart_ = write_;
    ownWritten_ = 0;
    creditorWritten_ = 0;
    readFirst_ = 0;
    readLast_ = 0;
}

// Copies neither samples, eases_ nor the share; the caller sees to the samples by copying, moving
// or sharing the ring.
void FadingDelayLine::CopyPositionFrom(const FadingDelayLine& other) noexcept
{
    write_ = other.write_;
    reads_ = other.reads_;
    target_ = other.target_;
    fresh_ = other.fresh_;
    written_ = other.written_;
}

// Needs a creditor. It is const because fetching owed samples does not change what the line reads
// as.
void FadingDelayLine::TakeOwed() const noexcept
{
    // What neither line has written since the share still lies in the other's ring as it was then.
    CopyOwed(std::max(ownWritten_, creditorWritten_), samples_.size());
    ForgetShared();
}

void FadingDelayLine::TakeSharedAt(std::size_t place, std::size_t count) const noexcept
{
    const std::size_t length = samples_.size();
    const std::size_t settled = std::max(ownWritten_, creditorWritten_);
    // With 8 places and a share begun at place 5, place 3 counts as 6. A read of 3 from there is
    // cut at 8, as its third place is number 0 again.
    const std::size_t first = (place + length - shareStart_) % length;
    // Places beyond the ring's end, counted from the share, are those written since, by this line or its creditor.
    const std::size_t last = std::min(first + count, length);
    const std::size_t from = std::max(first, settled);
    if (from >= last)
        return;
    // The stretch taken for reads grows to take in this one, and copies what lies between that is still owed.
    if (readFirst_ == readLast_)
    {
        CopyOwed(from, last);
        readFirst_ = from;
        readLast_ = last;
    }
    else
    {
        const std::size_t low = std::min(from, readFirst_);
        const std::size_t high = std::max(last, readLast_);
        // One stretch is all that is remembered, so the gap is fetched too: with 6 to 8 taken, a
        // read of 3 to 4 fetches 3 to 6. Settled places are left out, as they may hold this line's
        // newer samples.
        CopyOwed(std::max(low, settled), high);
        readFirst_ = low;
        readLast_ = high;
    }
    // The settled places and the stretch now meet and reach the ring's end, so nothing is owed.
    if (settled >= readFirst_ && readLast_ >= length)
        ForgetShared();
}

void FadingDelayLine::CopyOwed(std::size_t first, std::size_t last) const noexcept
{
    const std::size_t length = samples_.size();
    const auto copy = [&](std::size_t from, std::size_t to) {
        if (from < to)
            CopyPlaces(creditor_->samples_, samples_, (shareStart_ + from) % length, to - from);
    };
    if (readFirst_ == readLast_)
        return copy(first, last);
    // Only what lies on either side of the fetched stretch is copied: for 2 to 8 with 4 to 6
    // fetched, that is 2 to 4 and 6 to 8.
    copy(first, std::min(last, readFirst_));
    copy(std::max(first, readLast_), last);
}

// Copies nothing, so it fits only where nothing is owed any more or the line's contents are to be
// replaced. Both ends are cleared, so neither line keeps a pointer to the other.
void FadingDelayLine::ForgetShared() const noexcept
{
    if (creditor_ == nullptr)
        return;
    creditor_->debtor_ = nullptr;
    creditor_ = nullptr;
}

// Needs a debtor, and must run before this line writes the next `count` places, whose old samples
// the debtor may still be owed.
void FadingDelayLine::RescueFor(std::size_t count) noexcept
{
    FadingDelayLine& debtor = *debtor_;
    const std::size_t length = samples_.size();
    // Taken before the count rises, as it marks where fetching starts. With 3 places written by
    // the debtor, 2 by this line and 4 to come, places 3 to 5 are copied and the debtor's own
    // three stay.
    const std::size_t settled = std::max(debtor.ownWritten_, debtor.creditorWritten_);
    debtor.creditorWritten_ = std::min(debtor.creditorWritten_ + count, length);
    debtor.CopyOwed(settled, debtor.creditorWritten_);
    const bool readsTaken = debtor.readFirst_ != debtor.readLast_ &&
                            std::max(debtor.ownWritten_, debtor.creditorWritten_) >= debtor.readFirst_ &&
                            debtor.readLast_ >= length;
    if (debtor.creditorWritten_ >= length || readsTaken)
        debtor.ForgetShared();
}

// Nothing is fetched for these places: the line's own new samples replace what it was owed there.
void FadingDelayLine::WroteOwnOver(std::size_t count) noexcept
{
    const std::size_t length = samples_.size();
    ownWritten_ = std::min(ownWritten_ + count, length);
    // With 8 places, 5 to 8 fetched for reads and 5 written, every place is accounted for before
    // the ring has been written round.
    const bool readsTaken = readFirst_ != readLast_ && ownWritten_ >= readFirst_ && readLast_ >= length;
    if (ownWritten_ >= length || readsTaken)
        ForgetShared();
}

void FadingDelayLine::CopyPlaces(const std::vector<float>& from, std::vector<float>& into, std::size_t first,
                                 std::size_t count) noexcept
{
    // Both rings have one length and `first` lies within it. With 8 places, 4 from place 6 go as 2
    // at the end and 2 at the start.
    const std::size_t beforeWrap = std::min(count, from.size() - first);
    std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(first), beforeWrap,
                into.begin() + static_cast<std::ptrdiff_t>(first));
    std::copy_n(from.begin(), count - beforeWrap, into.begin());
}
} // namespace YAudioFilters
