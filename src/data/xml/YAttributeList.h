#pragma once

#include "core/text/YString.h"

#include <cstdint>
#include <vector>

struct YAttribute
{
    YString name;
    YString value;
};

/// The attributes of one element, sorted by name. Names compare without regard to case or accents.
/// A name occurs twice only if the markup repeated it.
class YAttributeList
{
public:
    YAttributeList() = default;

    /// Takes attributes in document order. Of equal names the later one comes first.
    explicit YAttributeList(std::vector<YAttribute> attributes);

    std::int32_t GetCount() const { return static_cast<std::int32_t>(attributes_.size()); }
    bool IsEmpty() const { return attributes_.empty(); }
    auto begin() const { return attributes_.begin(); }
    auto end() const { return attributes_.end(); }

    /// Throws if the index is out of range.
    const YAttribute& operator[](std::int32_t index) const;

    /// -1 if there is no such attribute.
    std::int32_t FindIndex(const YString& name) const;

    /// The attribute's value, or null.
    const YString* Find(const YString& name) const;

    /// Replaces the value of an existing attribute, which keeps its spelling, or adds one.
    void Set(const YString& name, YString value);

    /// Adds the attribute in front of any of the same name and returns its index.
    std::int32_t InsertSorted(YAttribute attribute);

    /// Does nothing if there is no such attribute.
    void Remove(const YString& name);

    void Clear() { attributes_.clear(); }

private:
    std::vector<YAttribute> attributes_;
};
