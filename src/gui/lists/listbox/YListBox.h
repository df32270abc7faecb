#pragma once

#include "gui/lists/listbox/YListBoxT.h"

/// The list box of XML descriptions.
class YListBox : public YListBoxT<YListBoxItem>
{
public:
    using YListBoxT::YListBoxT;

    /// Adds a row for every sub-element "item".
    void LoadAttributes(const YXMLItem& element) override;
};
