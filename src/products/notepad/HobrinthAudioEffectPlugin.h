#pragma once

#include "plugin/core/effect/YAudioEffectPlugin.h"

#include <atomic>
#include <cstdint>

/// The notepad. It passes the audio unchanged and keeps a text with the host's project.
class HobrinthAudioEffectPlugin : public YAudioEffectPlugin
{
public:
    HobrinthAudioEffectPlugin();

    void SerializeCustom(YXMLArchive archive) override;
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;

    /// The text, with a line feed for each line break. Any thread; both take the plug-in lock for the copy.
    YString GetNote() const;
    /// The editor's text as the user types it; it does not count as a load.
    void SetNote(const YString& note);

    /// Counts the loaded states that carried a text, so that an open editor can show the text a load brought.
    std::uint32_t GetLoadedNotes() const noexcept { return loadedNotes_.load(std::memory_order_acquire); }

private:
    YParameterDescription font_;
    YString note_; ///< under the plug-in lock
    std::atomic<std::uint32_t> loadedNotes_ = 0;
};
