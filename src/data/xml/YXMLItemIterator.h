#pragma once

#include "data/xml/YXMLItem.h"

/// Steps through the sub-items of one name, for code that keeps its place between calls.
/// A plain loop is better written with YXMLItem::SubItems().
class YXMLItemIterator
{
public:
    YXMLItemIterator() = default;
    YXMLItemIterator(YXMLItem& parent, YString name) { Init(parent, std::move(name)); }

    /// Starts before the first sub-item.
    void Init(YXMLItem& parent, YString name);

    /// The next sub-item of the name, or null.
    YXMLItem* Next();

    /// What Next() last returned. Throws if that was null.
    YXMLItem& GetItem() const;

    /// An attribute of the current item; empty if it is missing.
    YString GetAttribute(const YString& name) const { return GetItem().GetAttribute(name); }

private:
    YXMLItem* parent_ = nullptr;
    YXMLItem* current_ = nullptr;
    YString name_;
    std::int32_t nextIndex_ = 0;
};
