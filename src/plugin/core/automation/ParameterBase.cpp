/*
 * Connects an effect's own records to its host-facing adapters and passes on their changes.
 * Notify() tells the effect about a stored change and requests an editor update, and
 * UpdateEditor() carries that update out on the panel.
 */
#include "plugin/core/automation/ParameterBase.h"

#include "core/object/YException.h"
#include "plugin/core/automation/ParameterTypes.h"
#include "plugin/core/automation/YParameterView.h"
#include "plugin/core/effect/YPlugin.h"
#include "plugin/core/parameters/RandomizeParameter.h"

std::unique_ptr<ParameterBase> ParameterBase::Create(YPlugin& effect, YParameterDescription& description, int index,
                                                     YParameterView* const* editorPanel)
{
    const YParameterKind kind = description.kind;
    if (kind == YParameterKind::None || kind == YParameterKind::Text ||
        (kind == YParameterKind::Group && description.group.enabled == nullptr))
    {
        return nullptr;
    }
    return CreateParameterOfKind<ParameterBase>(description, effect, index, editorPanel);
}

ParameterBase::ParameterBase(YParameterDescription& description, YPlugin& effect, int index,
                             YParameterView* const* editorPanel)
    : ParameterMainBase(description), effect_(effect), index_(index), editorPanel_(editorPanel)
{
    orderKey = description.orderKey;
}

void ParameterBase::UpdateEditor()
{
    // Looked up afresh on each call, because the panel comes and goes with the editor while the
    // adapter stays.
    YParameterView* const panel = editorPanel_ != nullptr ? *editorPanel_ : nullptr;
    if (panel == nullptr)
        return;

    if (GetDescription().kind == YParameterKind::Group)
        panel->RefreshLayout();
    else
        panel->RefreshParameter(index_);
}

void ParameterBase::Randomize(double amount)
{
    // The lock covers the whole change. Unlike SetPosition(), this method does not call Notify()
    // itself.
    const YLockGuard guard = LockOwner();
    RandomizeParameter(GetDescription(), amount);
}

void ParameterBase::Notify(bool silent)
{
    // A silent change stops here, so not even the effect hears of it through OnParameterChanged().
    if (silent)
        return;

    effect_.OnParameterChanged(index_);
    if (GetDescription().flags.updatesAll)
        effect_.MarkParametersChanged();
    if (editorPanel_ != nullptr)
        NeedUpdateEditor();
}
