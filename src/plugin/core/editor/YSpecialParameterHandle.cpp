#include "plugin/core/editor/YSpecialParameterHandle.h"

#include "core/threads/YLockGuard.h"
#include "plugin/core/effect/YPlugin.h"
#include "plugin/core/effect/YPluginDescription.h"
#include "plugin/core/effect/YPluginHost.h"

YSpecialParameterHandle::YSpecialParameterHandle(YPluginHost& host, int index, std::function<void(int index)> toHost)
    : host_(host), index_(index), toHost_(std::move(toHost))
{
}

const YSpecialParameterDescription& YSpecialParameterHandle::GetRecord() const noexcept
{
    return host_.GetDescription().specialParameters[static_cast<std::size_t>(index_)];
}

void YSpecialParameterHandle::Edit(const std::function<void()>& change)
{
    constexpr int kNoRecordIndex = -1; // the effect recomputes all it derives

    {
        const YLockGuard guard(host_.GetPluginObject().GetLock());
        if (change)
            change();
        // Before the effect hears of it, since an effect may take everything as sent to the host when it recomputes.
        // The messages reach the host once the lock is released.
        toHost_(index_);
        host_.SendParameterChange(kNoRecordIndex);
    }
    onChange.Call();
}
