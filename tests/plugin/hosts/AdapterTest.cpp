/*
 * Gives tests a host's way to the plug-in without loading a library. A test sets the static shape
 * before it creates an instance; the creator in kProduct reads it and leaves the new instance in
 * the static plugin pointer. The constructor resets the shape and registers the resources, and the
 * destructor expects that no instance is left.
 */
#include "plugin/hosts/AdapterTest.h"

#include "core/object/YException.h"
#include "data/module/YModule.h"
#include "plugin/hosts/vst2/YAudioPluginVSTAdapter.h"

#include <future>

std::span<const uint8_t> GetLibraryResources();

bool ListeningPlugin::ProcessMIDIController(YMIDITime /*time*/, int /*channel*/, int controller, double value)
{
    controllers.emplace_back(controller, value);
    return true;
}

void ListeningPlugin::Store(YXMLArchive archive)
{
    // Thrown before the base class runs, so that a refused load has not touched the gain's state.
    if (failingStore)
        ThrowError("The state cannot be stored.");
    GainPlugin::Store(archive);
}

const YProductEntry AdapterTest::kProduct{kGainTraits, [](const YProductTraits&) -> std::unique_ptr<YAudioPlugin> {
                                              if (shape.failing)
                                                  throw std::bad_alloc();

                                              auto created = std::make_unique<ListeningPlugin>(shape.inputGroups,
                                                                                               shape.channelsPerGroup);
                                              created->midiInput = created->midiOutput = shape.midi;
                                              created->effect.failingPreparation = shape.failingPreparation;
                                              // Ownership goes to the caller, so this pointer is
                                              // valid only while that instance lives.
                                              plugin = created.get();
                                              return created;
                                          }};

AdapterTest::AdapterTest()
{
    shape = {};
    RegisterResourceBlob(GetLibraryResources());
}

AdapterTest::~AdapterTest()
{
    EXPECT_EQ(YModule::TryGet(), nullptr) << "an instance has not been destroyed";
    RegisterResourceBlob({});
}

Vst2::AEffect* AdapterTest::Vst2Entry(Vst2::HostCallback host)
{
    return Vst2::CreateVSTPluginInstance(kProduct, host);
}

std::unique_ptr<host::HostedPlugin> AdapterTest::Create(host::Format format)
{
    if (format == host::Format::Vst2)
        return std::make_unique<host::Vst2Plugin>(Vst2Entry);
    return std::make_unique<host::Vst3Plugin>(factory);
}

void AdapterTest::WhileBusy(const std::function<void()>& action)
{
    // This thread holds the pause while the action runs on one of its own. get() waits for the
    // action's end, so the pause outlasts it, and rethrows what it threw.
    const YProcessingPause pause(*plugin);
    std::async(std::launch::async, action).get();
}
