#pragma once

#include "host/hosting/PluginLibrary.h"
#include "host/hosting/Vst2Plugin.h"
#include "host/hosting/Vst3Plugin.h"
#include "plugin/hosts/GainProduct.h"
#include "plugin/hosts/vst3/YPluginFactory.h"

#include <gtest/gtest.h>

/// Keeps the MIDI that reaches it, and can refuse to store or load its state.
class ListeningPlugin : public GainPlugin
{
public:
    using GainPlugin::GainPlugin;

    void ProcessNote(const YMIDINoteEvent& note) override { notes.push_back(note); }
    bool ProcessMIDIController(YMIDITime time, int channel, int controller, double value) override;
    void Store(YXMLArchive archive) override;

    std::vector<YMIDINoteEvent> notes;
    std::vector<std::pair<int, double>> controllers;
    bool failingStore = false; ///< on storing and on loading
};

/// What a ListeningPlugin is like.
struct Shape
{
    int inputGroups = 1;
    int channelsPerGroup = 2;
    bool midi = true;
    bool failing = false;            ///< on creation
    bool failingPreparation = false; ///< on every preparation of its processing until cleared
};

/// Reaches the adapters as a library's exports do, but without a library, so that the plug-in can be looked at.
class AdapterTest : public testing::Test
{
protected:
    AdapterTest();
    ~AdapterTest() override;

    static Vst2::AEffect* Vst2Entry(Vst2::HostCallback host);
    std::unique_ptr<host::HostedPlugin> Create(host::Format format);

    /// Runs `action` while another thread keeps the plug-in busy.
    static void WhileBusy(const std::function<void()>& action);

    static inline Shape shape;             ///< of the next instances
    static inline ListeningPlugin* plugin; ///< the newest
    static const YProductEntry kProduct;
    YPluginFactory factory{kProduct};
};
