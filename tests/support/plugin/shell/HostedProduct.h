#pragma once

#include "host/hosting/PluginLibrary.h"
#include "plugin/hosts/vst2/Vst2Interface.h"
#include "plugin/hosts/vst3/YPluginFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class YQuillfernAudioEffectPlugin;

/// A product as a host has it, through the VST 2.4 or the VST 3 adapter, with the plug-in object behind the interface
/// at hand. The adapters are linked in, not loaded from a library:
///
///     HostedProduct product(kBrindossTraits);
///     std::unique_ptr<host::HostedPlugin> hosted = product.Create(host::Format::Vst3);
///     YPresetManager* presets = product.GetNewest()->GetPresets();
///
/// The VST 2.4 entry point carries nothing of the caller's, so one of these lives at a time. User-interface thread.
class HostedProduct
{
public:
    explicit HostedProduct(const YProductTraits& traits);
    ~HostedProduct();

    HostedProduct(const HostedProduct&) = delete;
    HostedProduct& operator=(const HostedProduct&) = delete;

    /// Opens an instance as a host does; destroying it closes it as a host does (VST 2.4 `effClose`; VST 3
    /// `terminate()` and the last release).
    std::unique_ptr<host::HostedPlugin> Create(host::Format format);

    /// The plug-in of the instance that Create() opened last; null before the first. It goes with its instance.
    YQuillfernAudioEffectPlugin* GetNewest() const noexcept { return newest_; }

    /// "Vst2" or "Vst3", to name the instances of a test that runs through both.
    static std::string NameOf(const testing::TestParamInfo<host::Format>& format);

private:
    static std::unique_ptr<YAudioPlugin> CreatePlugin(const YProductTraits& traits);
    static Vst2::AEffect* Vst2Entry(Vst2::HostCallback host);

    static inline HostedProduct* live_ = nullptr; ///< the one that exists

    YProductEntry entry_;
    YPluginFactory factory_{entry_};
    YQuillfernAudioEffectPlugin* newest_ = nullptr;
};
