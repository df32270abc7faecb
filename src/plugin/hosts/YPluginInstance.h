#pragma once

#include "core/diagnostics/EntryGuard.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/module/ModuleLifetime.h"
#include "plugin/hosts/YHostInput.h"
#include "plugin/hosts/YProductEntry.h"

#include <atomic>

/// What every host adapter has: a product's plug-in, the module behind it, and the way in for the host's events.
/// Make it the adapter's last member, so that the plug-in goes while the adapter is still whole.
class YPluginInstance
{
public:
    /// Some hosts announce a rate up to this before they know the real one; it is ignored.
    static constexpr double kPlaceholderSampleRate = 100.0;

    /// Throws if the module or the plug-in cannot be created.
    explicit YPluginInstance(const YProductEntry& product);
    ~YPluginInstance();

    YAudioPlugin& GetPlugin() const noexcept { return *plugin_; }
    YHostInput& GetInput() noexcept { return input_; }

    /// The parameters that the host knows of; their ids count from 0.
    int GetParameterCount() const noexcept { return static_cast<int>(sendings_.size()); }
    bool HasParameter(int64_t id) const noexcept { return id >= 0 && id < GetParameterCount(); }

    /// Runs `send`, which tells the host of a change to a parameter, unless the host does not know that one.
    template <typename Send>
    void SendChange(int id, const char* operation, Send send) noexcept;

    /// Whether a change from the host is only its answer to SendChange(). Any thread.
    bool IsEcho(int id) const noexcept { return HasParameter(id) && sendings_[id] > 0; }

private:
    YModuleUse moduleUse_;
    std::unique_ptr<YAudioPlugin> plugin_;
    YHostInput input_;
    std::vector<std::atomic<int>> sendings_; ///< for each parameter, how many threads are in SendChange()
};

template <typename Send>
void YPluginInstance::SendChange(int id, const char* operation, Send send) noexcept
{
    if (!HasParameter(id))
        return;

    ++sendings_[id];
    GuardEntry(operation, send);
    --sendings_[id];
}
