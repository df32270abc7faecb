#pragma once

#include "core/events/YEvent.h"

#include <functional>

class YControl;
class YWakeFlag;

/// Lets any thread, the audio thread included, ask for a control to be repainted. However often it is asked, the
/// control repaints at most once in kInterval. Make it a member of the control.
class YControlInvalidator : public YEventTarget
{
public:
    /// Least milliseconds between two runs of ProcessAll().
    static constexpr std::uint32_t kInterval = 50;

    /// What a repaint does on the user-interface thread; the control's Invalidate() when empty.
    using Repaint = std::function<void()>;

    /// Without a control it does nothing.
    explicit YControlInvalidator(YControl* control, Repaint repaint = {});
    ~YControlInvalidator() override;

    bool IsActive() const noexcept;

    /// Neither waits nor allocates.
    void InvalidateAll() noexcept;

    /// Queues the repaints that have been asked for. The invalidator thread calls it.
    static void ProcessAll();

    /// Raised when a repaint is asked for; the invalidator thread sleeps on it.
    static YWakeFlag& GetPendingFlag() noexcept;

    /// Posted for each repaint. Further handlers may update the control from what the other thread has changed.
    YEvent<> onInvalidate;

private:
    void Process();
    void OnInvalidateHandler();

    YControl* const control_;
    const Repaint repaint_;
    std::atomic<bool> isDirty_ = false;
};
