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
    void UpdateEditor() override { editorView.Refresh(); }

    /// Where the editor follows the value; without a view slot, as for a value that no editor follows, the editor is
    /// never asked to.
    YSpecialParameterView editorView;

protected:
    ParameterSpecialBase(int count, Source source) : ParameterSpecialMainBase(count), source_(source) {}

    Value& GetValue() const noexcept { return source_.value; }

    void Notify(bool /*silent*/) override
    {
        constexpr int kNoRecordIndex = -1;
        source_.effect.OnParameterChanged(kNoRecordIndex);
        if (editorView.view != nullptr)
            NeedUpdateEditor();
    }

private:
    Source source_;
};
