#pragma once

class MeterStrip;
class YAudioEffectPlugin;

/// Makes the strip show the channels that the effect processes, at its sample rate, and `unprepared` channels before
/// its processing first starts. A strip that shows them already is left alone, so that its peaks hold. Takes the
/// effect's lock for a copy only. User-interface thread, on the editor's idle.
void FollowEffectChannels(MeterStrip& strip, const YAudioEffectPlugin& effect, int unprepared);
