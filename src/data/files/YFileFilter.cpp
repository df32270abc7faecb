#include "data/files/YFileFilter.h"

#include "data/files/FileNames.h"

YFileFilter::YFileFilter(YString descriptionText, const YString& extensionList)
    : description(std::move(descriptionText)), extensions(extensionList.Split(u';'))
{
    extensions.SortNoCase();
}

bool YFileFilter::Accepts(const YString& path) const
{
    return extensions.IsEmpty() || extensions.FindNoCase(GetFileExtension(path)) >= 0;
}

YString YFileFilter::GetFirstExtension() const
{
    return extensions.IsEmpty() ? YString() : extensions.First();
}

bool PassesFilters(const YString& path, const YFileFilterList* filters)
{
    return filters == nullptr ||
           std::ranges::any_of(*filters, [&path](const YFileFilter& filter) { return filter.Accepts(path); });
}

YString GetFirstFilterExtension(const YFileFilterList& filters)
{
    const int index = filters.IndexOfIf([](const YFileFilter& filter) { return !filter.extensions.IsEmpty(); });
    return index >= 0 ? filters[index].GetFirstExtension() : YString();
}
