#pragma once

#include "core/object/YLifetime.h"

class YControl;

/// A pointer that becomes null when its control is destroyed: it watches the control's lifetime, which ends in
/// YControl's destructor (see YControl::GetLifetime()). Any handler may destroy any control, so keep one across a call
/// that runs handlers or a modal loop. For the user-interface thread.
class YControlPointer
{
public:
    YControlPointer() noexcept = default;
    YControlPointer(YControl* control) noexcept;

    YControl* Get() const noexcept { return alive_ ? control_ : nullptr; }
    YControl* operator->() const noexcept { return Get(); }
    YControl& operator*() const noexcept { return *Get(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }

private:
    YControl* control_ = nullptr;
    YLifetime::Watch alive_;
};
