/*
 * Carries the plug-in through its life in the host: creation, reference counting, preparation,
 * saved state, buses, activation and connection. initialize() sets up the plug-in and fills
 * buses_, from which the bus queries answer until terminate() empties it again. Work that enters
 * the plug-in there runs inside GuardEntry, which is handed the answer to fall back on. The
 * pointers to the host's handler and to the connected peer are borrowed and dropped in
 * terminate().
 */
#include "plugin/hosts/vst3/YAudioPluginVST3Adapter.h"

#include "data/xml/YXMLLimits.h"

#include <algorithm>
#include <optional>

using namespace Vst3;

namespace
{
// Stands only until setupProcessing() brings the host's own rate; initialize() needs some rate to
// prepare the plug-in with.
constexpr double kFirstSampleRate = 44100.0;

/// Reads until the stream gives no more, as hosts differ in the result code that comes with its end; nothing if it
/// holds more than any state may.
std::optional<std::vector<uint8_t>> ReadState(IBStream& stream)
{
    std::vector<uint8_t> bytes;
    std::array<uint8_t, 1024> piece;
    // A state of exactly the limit still passes, as one more read finds its end. The check comes
    // before each piece, so at most one piece is held beyond the limit.
    while (std::ssize(bytes) <= xml_limits::kMaxStateBytes)
    {
        // Reset for each read, so that a stream which leaves the count alone ends the loop instead
        // of repeating the last piece.
        int32_t done = 0;
        stream.read(piece.data(), static_cast<int32_t>(piece.size()), &done);
        // A count larger than the piece cannot be true, and copying that much would read past the
        // array.
        if (done <= 0 || done > std::ssize(piece))
            return bytes;
        bytes.insert(bytes.end(), piece.begin(), piece.begin() + done);
    }
    return std::nullopt;
}
} // namespace

// One slot for each parameter, the bypass and each controller: 10 parameters make 10 + 1 + 130 =
// 141. The count is taken from instance_, so that member has to stay declared before
// controllerValues_.
YAudioPluginVST3Adapter::YAudioPluginVST3Adapter(const YProductEntry& product)
    : instance_(product), controllerValues_(instance_.GetParameterCount() + 1 + kControllerCount)
{
}

Result YAudioPluginVST3Adapter::queryInterface(const Uid* id, void** object)
{
    // FUnknown and IPluginBase are bases of more than one interface here, so a direct conversion
    // would be ambiguous. Going through IComponent each time also gives the host one and the same
    // FUnknown address, by which it can tell objects apart.
    IComponent* const component = this;
    return AnswerQuery<FUnknown, IPluginBase, IComponent, IAudioProcessor, IEditController, IMidiMapping,
                       IConnectionPoint>(id, object, component, component, this, this, this, this, this);
}

uint32_t YAudioPluginVST3Adapter::addRef()
{
    return ++references_;
}

uint32_t YAudioPluginVST3Adapter::release()
{
    // Kept in a local, because references_ is gone once the object has deleted itself.
    const uint32_t remaining = --references_;
    if (remaining == 0)
        delete this;
    return remaining;
}

Result YAudioPluginVST3Adapter::initialize(FUnknown* /*context*/)
{
    // A host that takes component and controller for two objects initialises both.
    if (std::exchange(initialized_, true))
        return kResultOk;

    // The host interface, buses, channel counts and rate are all set before InitProcessing().
    // Stereo is a first assumption that setBusArrangements() may replace.
    const bool prepared = GuardEntry("YAudioPluginVST3Adapter::initialize", false, [this] {
        YAudioPlugin& plugin = Plugin();
        plugin.hostInterfaceKind = "VST3";
        plugin.SetHostInterface(this);
        buses_ = YVst3Buses(plugin);
        plugin.SetChannelCounts(2, 2);
        plugin.SetSampleRate(kFirstSampleRate);
        return plugin.InitProcessing();
    });
    if (prepared)
        return kResultOk;

    // Nothing of it is left for the host to see, and the next attempt starts afresh.
    buses_ = YVst3Buses();
    initialized_ = false;
    return kResultFalse;
}

Result YAudioPluginVST3Adapter::terminate()
{
    // The host is free to destroy what it has lent us.
    handler_ = nullptr;
    peer_ = nullptr;
    buses_ = YVst3Buses();
    initialized_ = false;
    return kResultOk;
}

Result YAudioPluginVST3Adapter::setState(IBStream* stream)
{
    if (stream == nullptr)
        return kInvalidArgument;

    return GuardEntry("YAudioPluginVSTAdapter::setState", kResultFalse, [&] {
        const std::optional<std::vector<uint8_t>> state = ReadState(*stream);
        // A state that is too long gives no value and never gets to LoadState().
        return state && Plugin().LoadState(*state) ? kResultOk : kResultFalse;
    });
}

Result YAudioPluginVST3Adapter::getState(IBStream* stream)
{
    if (stream == nullptr)
        return kInvalidArgument;

    return GuardEntry("YAudioPluginVSTAdapter::getState", kResultFalse, [&] {
        const std::vector<uint8_t> bytes = Plugin().SaveState();
        const auto size = static_cast<int32_t>(bytes.size());
        int32_t done = size; // for a stream that does not count
        const Result result = stream->write(bytes.data(), size, &done);
        // A write that claims success but took, say, 600 of 1000 bytes counts as failed; any other
        // result goes to the host as it is.
        return result == kResultOk && done != size ? kResultFalse : result;
    });
}

int32_t YAudioPluginVST3Adapter::getBusCount(MediaType media, BusDirection direction)
{
    return buses_.Count(media, direction);
}

Result YAudioPluginVST3Adapter::getBusInfo(MediaType media, BusDirection direction, int32_t index, BusInfo* info)
{
    const BusInfo* const bus = buses_.Find(media, direction, index);
    if (bus == nullptr || info == nullptr)
        return kInvalidArgument;

    *info = *bus;
    return kResultOk;
}

Result YAudioPluginVST3Adapter::activateBus(MediaType media, BusDirection direction, int32_t index, Bool /*active*/)
{
    // process() goes by the buffers that it is given.
    return buses_.Find(media, direction, index) != nullptr ? kResultOk : kInvalidArgument;
}

Result YAudioPluginVST3Adapter::setActive(Bool active)
{
    if (!active)
        return kResultOk;

    // ReportLatency() looks at this flag and keeps quiet while InitProcessing() runs. It is
    // cleared outside the guarded call, so that a failed preparation does not silence later
    // reports.
    activating_ = true;
    const bool prepared =
        GuardEntry("YAudioPluginVST3Adapter::setActive", false, [this] { return Plugin().InitProcessing(); });
    activating_ = false;
    return prepared ? kResultOk : kResultFalse;
}

Result YAudioPluginVST3Adapter::connect(IConnectionPoint* other)
{
    if (other == nullptr)
        return kInvalidArgument;
    // There is room for one peer; another is refused until disconnect() has been called with the
    // present one.
    if (peer_ != nullptr)
        return kResultFalse;

    peer_ = other;
    return kResultOk;
}

Result YAudioPluginVST3Adapter::disconnect(IConnectionPoint* other)
{
    if (other == nullptr || other != peer_)
        return kResultFalse;

    peer_ = nullptr;
    return kResultOk;
}

Result YAudioPluginVST3Adapter::notify(FUnknown* message)
{
    return message == nullptr ? kInvalidArgument : kResultFalse;
}
