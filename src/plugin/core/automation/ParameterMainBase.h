#pragma once

#include "plugin/core/automation/YAutomationAdapter.h"

struct YParameterDescription;

/// The automation adapter of one parameter record. ParameterBase and ParameterBaseCustom say who hears of a change,
/// and the templates of ParameterTypes.h how each kind of value maps to 0..1.
class ParameterMainBase : public YAutomationAdapter
{
public:
    YParameterDescription& GetDescription() const noexcept { return description_; }

    YString GetName(int /*index*/) const override { return name; }

    /// The group name, the key and the group title, with " - " between them.
    YString GetGroupName(int index) const override;

    /// A record without a name is listed under its identifier.
    YString GetHostTitle(int index) const override;

    bool IsRandomizable() const override;

    YString name;       ///< the record's, when the adapter was made
    YString key;        ///< the record's qualified label, likewise
    YString groupTitle; ///< of the group record that it stands under

protected:
    /// Becomes the record's `adapter`. The record must stay while the adapter is in use.
    explicit ParameterMainBase(YParameterDescription& description);

private:
    /// A record keeps its default.
    bool KnowsDefault(int /*index*/) const final { return true; }

    /// Ignores a NaN.
    void SetPosition(int index, const YPosition& position, bool silent) final;

    virtual void StorePosition(const YPosition& position) = 0;
    virtual void Notify(bool silent) = 0;

    YParameterDescription& description_;
};
