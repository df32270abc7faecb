#include "gui/window/painting/YControlInvalidator.h"

#include "core/containers/YArray.h"
#include "core/diagnostics/EntryGuard.h"
#include "core/threads/YLockGuard.h"
#include "core/threads/YWakeFlag.h"
#include "gui/window/control/YControl.h"
#include "gui/window/system/YWindows.h"

namespace
{
struct Registry
{
    YLock lock; ///< held while they are processed, so that none can go meanwhile
    YArray<YControlInvalidator*> invalidators;
};

/// Made when the library loads, so that the first request neither waits nor allocates.
YWakeFlag repaintsPending;

Registry& GetRegistry()
{
    static Registry registry;
    return registry;
}
} // namespace

YControlInvalidator::YControlInvalidator(YControl* control, Repaint repaint)
    : control_(control), repaint_(std::move(repaint))
{
    onInvalidate.Connect(this, &YControlInvalidator::OnInvalidateHandler);
    const YLockGuard guard(GetRegistry().lock);
    GetRegistry().invalidators.Add(this);
}

YControlInvalidator::~YControlInvalidator()
{
    const YLockGuard guard(GetRegistry().lock);
    GetRegistry().invalidators.Remove(this);
}

bool YControlInvalidator::IsActive() const noexcept
{
    return control_ != nullptr && YWindows::TryGet() != nullptr;
}

void YControlInvalidator::InvalidateAll() noexcept
{
    if (IsActive() && !isDirty_.exchange(true))
        GetPendingFlag().Raise();
}

YWakeFlag& YControlInvalidator::GetPendingFlag() noexcept
{
    return repaintsPending;
}

void YControlInvalidator::ProcessAll()
{
    const YLockGuard guard(GetRegistry().lock);
    for (YControlInvalidator* invalidator : GetRegistry().invalidators)
        GuardEntry("YControlInvalidator::Process", [invalidator] { invalidator->Process(); });
}

void YControlInvalidator::Process()
{
    if (!isDirty_)
        return;

    // One firing is enough, however long the user-interface thread takes to get to it.
    if (!onInvalidate.HasPending())
        onInvalidate.Post();
    MarkDeferredEventsPending();
}

void YControlInvalidator::OnInvalidateHandler()
{
    if (isDirty_.exchange(false))
    {
        GuardEntry("YControlInvalidator::OnInvalidateHandler", [this] {
            if (repaint_)
                repaint_();
            else
                control_->Invalidate();
        });
    }
}
