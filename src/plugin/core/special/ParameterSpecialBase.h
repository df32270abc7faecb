#pragma once

#include "plugin/core/automation/YParameterView.h"
#include "plugin/core/effect/YPlugin.h"
#include "plugin/core/special/ParameterSpecialMainBase.h"

/// A block of parameters over a composite value of the effect, which hears of every change, silent or not. The editor
/// hears of a change through the effect's parameter view, as of a record's.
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

    /// Shows the value anew in the view, if there is one. User-interface thread.
    void UpdateEditor() override
    {
        YParameterView* const view = editorView != nullptr ? *editorView : nullptr;
        if (view != nullptr)
            view->RefreshSpecialParameter(specialIndex);
    }

    /// Where the plug-in keeps the view of the effect's parameters, which is null while no editor exists; null for a
    /// value that no editor follows. Read on the user-interface thread only.
    YParameterView* const* editorView = nullptr;

    /// The value's place among the effect's special parameters.
    int specialIndex = 0;

protected:
    ParameterSpecialBase(int count, Source source) : ParameterSpecialMainBase(count), source_(source) {}

    Value& GetValue() const noexcept { return source_.value; }

    void Notify(bool /*silent*/) override
    {
        constexpr int kNoRecordIndex = -1;
        source_.effect.OnParameterChanged(kNoRecordIndex);
        if (editorView != nullptr)
            NeedUpdateEditor();
    }

private:
    Source source_;
};
