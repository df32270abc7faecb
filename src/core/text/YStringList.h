#pragma once

#include "core/containers/YArray.h"
#include "core/text/YString.h"

/// An array of texts. YString::Split() makes one.
class YStringList : public YArray<YString>
{
public:
    using YArray::YArray;

    [[nodiscard]] YString Join(const YString& separator) const;

    /// The index of the first element that equals `text` ignoring case and accents, or -1.
    [[nodiscard]] int FindNoCase(const YString& text) const noexcept;

    /// Sorts the elements `first` to `last`, inclusive, ignoring case and accents.
    void SortNoCase(int first = 0, int last = YString::kAll);
};
