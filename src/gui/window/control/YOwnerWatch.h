#pragma once

#include "gui/window/control/ControlTypes.h"
#include "gui/window/control/YControlPointer.h"

#include <vector>

/// Watches the owner of a window that waits in a nested loop, together with the windows that own the owner's window
/// in turn: the owner has gone once any of them has been destroyed, as when a host closes the plug-in with its editor
/// and every window of it. The calls that wait answer that as YModalValue::Gone. For the user-interface thread.
class YOwnerWatch
{
public:
    /// A null owner never goes.
    explicit YOwnerWatch(YControl* owner);

    bool HasGone() const noexcept;

    /// The answer of a call that waited: Gone once the owner has gone, else `result`.
    YModalValue Answer(YModalValue result) const noexcept { return HasGone() ? YModalValue::Gone : result; }

private:
    std::vector<YControlPointer> chain_; ///< the owner, its window, that window's owner and so on
};
