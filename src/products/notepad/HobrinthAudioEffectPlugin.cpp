#include "products/notepad/HobrinthAudioEffectPlugin.h"

#include "data/xml/YXMLArchive.h"

namespace
{
/// In the order of YStdFont.
constexpr std::array kFontNames{"Normal", "Bold", "Italic", "Small", "Large 1", "Large 2", "Large 3", "Large 4"};
} // namespace

HobrinthAudioEffectPlugin::HobrinthAudioEffectPlugin()
{
    font_.SetList({.name = "Font",
                   .identifier = "Font",
                   .help = "<name>Font</name> controls the type of the font used in the edit field.",
                   .names = kFontNames,
                   .flags = {.automatable = false, .randomizable = false}});
    description_.parameters = {&font_, 1};
    description_.layout.fillsPanel = true;
}

void HobrinthAudioEffectPlugin::SerializeCustom(YXMLArchive archive)
{
    archive.Attribute("Text", note_);
}

void HobrinthAudioEffectPlugin::Process(const YBlockTime&, const float* const* inputs, float* const* outputs,
                                        int frames)
{
    CopyInputsToOutputs(inputs, outputs, frames);
}
