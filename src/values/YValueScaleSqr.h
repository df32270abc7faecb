#pragma once

#include "core/object/YOwnedPointer.h"
#include "values/YValue.h"

/// Shows another value through a curved scale that gives its low end more travel: the inner position is the square
/// of this one. Only positions and Step() are bent; name, range, texts and indices are the inner value's.
class YValueScaleSqr : public YValue
{
public:
    /// Takes over a std::unique_ptr, or borrows a plain pointer.
    explicit YValueScaleSqr(YOwnedPointer<YValue> inner) noexcept : inner_(std::move(inner)) {}

    [[nodiscard]] YValue& GetInner() const noexcept { return *inner_; }

    [[nodiscard]] YString GetTextFromNormalized(double position) const override;
    [[nodiscard]] double GetNormalized() const override;
    bool SetNormalized(double position) override;
    bool Step(int steps) override { return StepPosition(steps); }

    [[nodiscard]] YString ToString() const override { return inner_->ToString(); }
    void FromString(const YString& text) override { inner_->FromString(text); }
    bool SetToDefault() override { return inner_->SetToDefault(); }
    bool Store(YXMLItem& item) const override { return inner_->Store(item); }
    void Load(const YXMLItem& item) override { inner_->Load(item); }
    void LoadDefinition(const YXMLItem& item) override { inner_->LoadDefinition(item); }
    [[nodiscard]] const YCharFilter::Interface* GetCharFilter() const override { return inner_->GetCharFilter(); }
    [[nodiscard]] YString GetText() const override { return inner_->GetText(); }
    [[nodiscard]] YString GetNumberText() const override { return inner_->GetText(); }
    bool SetText(const YString& text) override { return inner_->SetText(text); }
    bool ParseText(const YString& text) override { return inner_->SetText(text); }
    void Clamp() override { inner_->Clamp(); }
    bool StepAccelerated(int steps, int level) override { return inner_->StepAccelerated(steps, level); }
    [[nodiscard]] int GetCount() const override { return inner_->GetCount(); }
    [[nodiscard]] YString GetIndexText(int index) const override { return inner_->GetIndexText(index); }
    bool SetIndex(int index) override { return inner_->SetIndex(index); }

protected:
    [[nodiscard]] virtual double ToInnerPosition(double position) const;
    [[nodiscard]] virtual double FromInnerPosition(double innerPosition) const;

private:
    YOwnedPointer<YValue> inner_;
};
