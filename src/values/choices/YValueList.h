#pragma once

#include "core/object/YOwnedPointer.h"
#include "core/text/YStringList.h"
#include "values/YValueBinding.h"
#include "values/choices/YValueChoice.h"

#include <span>

/// An index into names that are known only at run time. A text that names no item leaves the index alone.
/// Each constructor clamps the variable and takes it as the default.
class YValueList : public YValueChoice
{
public:
    /// Reads the names in place, so the list must outlive the value. Only the first `count` are offered.
    YValueList(YValueBinding<int> binding, const YStringList& names, int count = YString::kAll);

    /// These two keep the names themselves.
    YValueList(YValueBinding<int> binding, YStringList&& names);
    YValueList(YValueBinding<int> binding, std::span<const char* const> names);

    [[nodiscard]] YValueBinding<int>& GetBinding() noexcept { return binding_; }

    /// These two, and so storing and loading, never use the text function.
    [[nodiscard]] YString ToString() const override { return GetNumberText(); }
    void FromString(const YString& text) override { ParseText(text); }

    bool ParseText(const YString& text) override;
    [[nodiscard]] int GetCount() const final { return count_; }
    [[nodiscard]] int GetIndex() const final { return binding_.Get(); }
    bool SetIndex(int index) override { return binding_.Set(index); }
    [[nodiscard]] YString GetIndexText(int index) const override;

private:
    YValueBinding<int> binding_;
    YOwnedPointer<const YStringList> names_;
    int count_;
};
