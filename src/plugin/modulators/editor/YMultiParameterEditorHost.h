#pragma once

#include "core/object/YLifetime.h"

#include <cstdint>

class YAudioPlugin;
class YString;
class YProgressWindow;
class YXMLItem;

/// What the multiparameter windows need of the plug-in beyond its parameters: its settings as a whole, its random
/// settings and its automatic gain compensation. The product's shell supplies it. User-interface thread only.
class YMultiParameterEditorHost
{
public:
    virtual YAudioPlugin& GetAudioPlugin() = 0;

    /// The plug-in's settings, which a preset holds; loading them tells the host every new value.
    virtual void StorePluginSettings(YXMLItem& settings) = 0;
    virtual void LoadPluginSettings(YXMLItem& settings) = 0;

    /// What "Random" gives the whole plug-in: a blend of its presets, and now and then, or without any, entirely new
    /// values.
    virtual void GenerateRandomPluginSettings() = 0;

    /// Whether the automatic gain compensation is on, and switching it, which sets the processing up anew.
    virtual bool IsAutomaticGainOn() = 0;
    virtual void SwitchAutomaticGain(bool on) = 0;

    /// Lets the sound play that long while the compensation measures it, and the progress window keeps the user
    /// interface alive.
    virtual void WaitMeasuring(YProgressWindow& progress, std::uint32_t milliseconds) = 0;

    /// Whether the plug-in has MIDI controllers, and giving one to the parameter of that name: the one it has, or a
    /// free one, which the "MIDI settings" window then shows learning. Throws YException if all are in use.
    virtual bool HasMIDIControllers() = 0;
    virtual void AttachMIDIController(const YString& parameterName) = 0;

    /// The plug-in's: for work that waits in a nested loop, in which the host may close it.
    virtual const YLifetime& GetLifetime() const noexcept = 0;

protected:
    ~YMultiParameterEditorHost() = default;
};
