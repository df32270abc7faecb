#pragma once

#include "core/text/YString.h"

#include <vector>

/// The texts of a list's items in their order; for any list whose items carry a `text`.
template <class List>
std::vector<YString> ItemTexts(const List& list)
{
    std::vector<YString> texts;
    for (int index = 0; index < list.GetCount(); ++index)
        texts.push_back(list.GetItem(index).text);
    return texts;
}
