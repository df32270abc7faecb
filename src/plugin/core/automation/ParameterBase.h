#pragma once

#include "plugin/core/automation/ParameterMainBase.h"

#include <memory>

class YParameterView;
class YPlugin;

/// The adapter of one of an effect's own parameters: a change goes to the effect and to its parameter panel.
class ParameterBase : public ParameterMainBase
{
public:
    /// The adapter for the record at `index` of the effect's list, with the record's order key. Null for a record
    /// that has no value for hosts (a label, a text, a group without a switch); throws YException for a button.
    /// `editorPanel`, unless null, is where the plug-in keeps its panel, which is null while no editor exists.
    static std::unique_ptr<ParameterBase> Create(YPlugin& effect, YParameterDescription& description, int index,
                                                 YParameterView* const* editorPanel = nullptr);

    int GetIndex() const noexcept { return index_; }

    void UpdateEditor() override;
    void Randomize(double amount) override;

protected:
    ParameterBase(YParameterDescription& description, YPlugin& effect, int index, YParameterView* const* editorPanel);

private:
    void Notify(bool silent) override;

    YPlugin& effect_;
    int index_;
    YParameterView* const* editorPanel_;
};
