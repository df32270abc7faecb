#pragma once

#include "core/text/YString.h"

class YXMLItem;

/// What a YPresetManager needs of the object whose settings its presets hold. Each function takes the locks that
/// the object needs; the manager holds none while it calls them.
class YPresetTarget
{
public:
    virtual ~YPresetTarget() = default;

    /// Writes the settings into a "preset" element, which may have a name and other attributes already.
    virtual void StorePreset(YXMLItem& preset) = 0;

    /// Takes the settings from an uncompressed scratch copy of a preset. False refuses it.
    virtual bool LoadPreset(YXMLItem& preset) = 0;

    /// False for presets that lists show as pictures, such as colours: no name is asked for a new one.
    virtual bool HasNamedPresets() const { return true; }

    /// The text of a stored preset in lists and menus: by default its name, or "Unnamed preset" for an empty one.
    /// The empty text, as for a preset without that attribute, means that it gets no row.
    virtual YString GetPresetCaption(const YXMLItem& preset) const;
};
