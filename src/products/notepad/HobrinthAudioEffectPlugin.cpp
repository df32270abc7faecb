/*
 * Passes audio through unchanged while it keeps a text and a font choice. The text is read and
 * written under the plug-in lock by the editor's calls and by SerializeCustom(), which handles
 * both storing and loading; a load also raises a counter that the editor can poll without the
 * lock.
 */
#include "products/notepad/HobrinthAudioEffectPlugin.h"

#include "core/threads/YLockGuard.h"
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
}

void HobrinthAudioEffectPlugin::SerializeCustom(YXMLArchive archive)
{
    const YLockGuard guard(GetLock());
    // Written on every store, also when empty; a state without it leaves the text alone.
    archive.Attribute("Text", note_);
    // Raised after the text is in place and with the lock still held, so whoever sees the new
    // count gets the loaded text from GetNote().
    if (archive.IsLoading())
        loadedNotes_.fetch_add(1, std::memory_order_release);
}

YString HobrinthAudioEffectPlugin::GetNote() const
{
    const YLockGuard guard(GetLock());
    return note_;
}

void HobrinthAudioEffectPlugin::SetNote(const YString& note)
{
    const YLockGuard guard(GetLock());
    note_ = note;
}

void HobrinthAudioEffectPlugin::Process(const YBlockTime&, const float* const* inputs, float* const* outputs,
                                        int frames)
{
    CopyInputsToOutputs(inputs, outputs, frames);
}
