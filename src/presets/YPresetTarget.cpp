#include "presets/YPresetTarget.h"

#include "presets/store/PresetItems.h"

YString YPresetTarget::GetPresetCaption(const YXMLItem& preset) const
{
    const YString* const name = preset.FindAttribute(kPresetNameAttribute);
    if (name == nullptr)
        return {};
    // Shown as it stands, in every language.
    return name->IsEmpty() ? YString("Unnamed preset") : *name;
}
