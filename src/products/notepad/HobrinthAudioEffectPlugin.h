#pragma once

#include "plugin/core/effect/YAudioEffectPlugin.h"

/// The notepad. It passes the audio unchanged and keeps a text with the host's project.
class HobrinthAudioEffectPlugin : public YAudioEffectPlugin
{
public:
    HobrinthAudioEffectPlugin();

    void SerializeCustom(YXMLArchive archive) override;
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;

private:
    YParameterDescription font_;
    YString note_; ///< under the plug-in lock
};
