#pragma once

#include "plugin/core/effect/YPlugin.h"
#include "plugin/core/special/ParameterSpecialMainBase.h"

/// A block of parameters over a composite value of the effect, which hears of every change, silent or not.
template <typename Value>
class ParameterSpecialBase : public ParameterSpecialMainBase
{
public:
    /// Both must stay while the adapter is in use.
    struct Source
    {
        YPlugin& effect;
        Value& value;
    };

protected:
    ParameterSpecialBase(int count, Source source) : ParameterSpecialMainBase(count), source_(source) {}

    Value& GetValue() const noexcept { return source_.value; }

    void Notify(bool /*silent*/) override
    {
        constexpr int kNoRecordIndex = -1;
        source_.effect.OnParameterChanged(kNoRecordIndex);
        if (HasEditor())
            NeedUpdateEditor();
    }

private:
    Source source_;
};
