#pragma once

#include <memory>

class YControl;

/// A pointer that becomes null when its control is destroyed. Any handler may destroy any control, so keep one
/// across a call that runs handlers or a modal loop. For the user-interface thread.
class YControlPointer
{
public:
    YControlPointer() noexcept = default;
    YControlPointer(YControl* control) noexcept;

    YControl* Get() const noexcept { return cell_ != nullptr ? *cell_ : nullptr; }
    YControl* operator->() const noexcept { return Get(); }
    YControl& operator*() const noexcept { return *Get(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }

private:
    std::shared_ptr<YControl*> cell_;
};
