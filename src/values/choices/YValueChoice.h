#pragma once

#include "values/YValue.h"

/// One of GetCount() named items, stored by its name: the common part of YValueEnum and YValueList.
class YValueChoice : public YValue
{
public:
    [[nodiscard]] virtual int GetIndex() const = 0;

    /// Writes the variable without clamping it.
    bool SetIndex(int index) override = 0;

    /// The item's name; empty when there is no such item.
    [[nodiscard]] YString GetIndexText(int index) const override = 0;

    [[nodiscard]] int GetDefaultIndex() const noexcept { return defaultIndex_; }
    void SetDefaultIndex(int index) noexcept { defaultIndex_ = index; }

    bool SetToDefault() override;
    void Load(const YXMLItem& item) override;
    [[nodiscard]] YString GetNumberText() const override { return GetIndexText(GetIndex()); }
    [[nodiscard]] YString GetTextFromNormalized(double position) const override;
    void Clamp() override;
    bool Step(int steps) override;

    /// Choices do not accelerate.
    bool StepAccelerated(int steps, int /*level*/) override { return Step(steps); }
    [[nodiscard]] double GetNormalized() const override { return PositionOfIndex(GetIndex()); }
    bool SetNormalized(double position) override;

protected:
    /// For the constructor of a derived class: clamps the variable, marks it changed and takes it as the default.
    void AdoptVariable();

    /// Reads "default" and "value" from a definition; each stands in for the other when that is missing.
    void LoadDefaultAndValue(const YXMLItem& item);

private:
    [[nodiscard]] int Limit(std::int64_t index) const;
    [[nodiscard]] int IndexAt(double position) const;

    int defaultIndex_ = 0;
};
