#include "presets/YPresetTarget.h"

#include "core/text/Translation.h"
#include "presets/store/PresetItems.h"

YString YPresetTarget::GetPresetCaption(const YXMLItem& preset) const
{
    const YString* const name = preset.FindAttribute(kPresetNameAttribute);
    if (name == nullptr)
        return {};
    return name->IsEmpty() ? TranslateText("Unnamed preset") : *name;
}
