// Resonant filters and stacked harmonics whose settings jump, as a host's automation jumps them through the VST 2.4
// interface of the libraries.

#include "products/MovingSettings.h"

#include "host/hosting/PluginLibrary.h"
#include "plugin/hosts/win32/BuiltLibraries.h"

#include <gtest/gtest.h>

namespace
{
/// A library's plug-in, started for the cases' rate and host blocks.
class Instance
{
public:
    explicit Instance(host::PluginLibrary& library) : plugin_(library.Create(host::Format::Vst2))
    {
        plugin_->Start(moving::kRate, moving::kHostBlock);
    }

    void Set(int index, double value) { plugin_->SetParameter(index, value); }
    double Get(int index) const { return plugin_->GetParameter(index); }

    moving::Stereo Process(const moving::Stereo& input)
    {
        host::Channels output = host::Render(*plugin_, {input.first, input.second}, moving::kHostBlock);
        return {std::move(output[0]), std::move(output[1])};
    }

private:
    std::unique_ptr<host::HostedPlugin> plugin_;
};

using MovingSettingsLibrary = testing::TestWithParam<moving::Case>;

TEST_P(MovingSettingsLibrary, StayWithinWhatTheGainsAllowAndRecoverOnceTheDefaultsAreBack)
{
    const moving::Case& c = GetParam();
    host::PluginLibrary library(GetLibraryPath(c.product));
    moving::Expect(c, moving::Play(c, [&] { return Instance(library); }));
}

INSTANTIATE_TEST_SUITE_P(Products, MovingSettingsLibrary, testing::ValuesIn(moving::kCases));
} // namespace
