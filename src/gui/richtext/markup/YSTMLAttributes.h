#pragma once

#include "data/xml/YAttributeList.h"
#include "gui/graphics/colors/YColor.h"
#include "gui/richtext/markup/YSTMLSize.h"

/// Reads the attributes of one element, each in the form that goes with the type of its variable.
/// A missing attribute leaves the variable as it is, and of a repeated one the later holds.
class YSTMLAttributes
{
public:
    explicit YSTMLAttributes(const YAttributeList& attributes) noexcept : attributes_(attributes) {}

    /// Null when it is missing.
    const YString* Find(const YString& name) const;

    /// Decimal; the variable takes the low bits that fit.
    template <std::integral Integer>
    void Read(const YString& name, Integer& value) const
    {
        if (const YString* text = Find(name))
            value = static_cast<Integer>(YString::ParseInt(*text));
    }

    template <YNamedEnum Enum>
    void Read(const YString& name, Enum& value) const
    {
        if (const YString* text = Find(name))
            value = ParseEnumName<Enum>(*text);
    }

    /// A length in pixels, brought within 0..32767: a help text can come inside a preset, and a negative or wrapped
    /// length would give negative heights.
    void ReadLength(const YString& name, std::int16_t& value) const;

    void Read(const YString& name, double& value) const;
    void Read(const YString& name, YColor& value) const;
    void Read(const YString& name, YSTMLSize& value) const;
    void ReadHexadecimal(const YString& name, std::uint8_t& value) const;

private:
    const YAttributeList& attributes_;
};
