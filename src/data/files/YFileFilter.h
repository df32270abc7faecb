#pragma once

#include "core/text/YStringList.h"

/// One kind of file, known by its extensions.
struct YFileFilter
{
    YFileFilter() = default;

    /// `extensionList` is of the form "wav;mp3;flac".
    YFileFilter(YString descriptionText, const YString& extensionList);

    /// A filter without extensions accepts every file. Case does not matter.
    bool Accepts(const YString& path) const;

    /// The empty text if there is none.
    YString GetFirstExtension() const;

    YString description;
    YStringList extensions; ///< without the dot, sorted ignoring case
};

using YFileFilterList = YArray<YFileFilter>;

/// Whether any of the filters accepts the file. No list accepts every file, and an empty list none.
bool PassesFilters(const YString& path, const YFileFilterList* filters);

/// The first extension of the first filter that has one, or the empty text.
YString GetFirstFilterExtension(const YFileFilterList& filters);
