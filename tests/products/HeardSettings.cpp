#include "HeardSettings.h"

#include <stdexcept>
#include <utility>

namespace tone
{
namespace
{
/// Settings of a product under which more of its parameters are heard than under its defaults, by the names that the
/// host shows, in the host's 0..1.
struct ProductContext
{
    std::string_view product;
    std::vector<std::pair<std::string_view, double>> settings;
};

const ProductContext kProductContexts[] = {
    // The compressor working on the tone, so that its knee, its link and its shape are heard.
    {"Haldeen", {{"Threshold", 0.25}, {"Ratio", 0.6}}},
    // Every band of the equalizer raised, so that each band's switch and type are heard.
    {"Tolvanet",
     {{"Equalizer band 1 - Gain 1", 0.8},
      {"Equalizer band 2 - Gain 2", 0.8},
      {"Equalizer band 3 - Gain 3", 0.8},
      {"Equalizer band 4 - Gain 4", 0.8},
      {"Equalizer band 5 - Gain 5", 0.8},
      {"Equalizer band 6 - Gain 6", 0.8}}},
    // Each filter of the band-pass on where the tone hears it.
    {"Quorvel", {{"Low-pass filter - Low-pass filter", 1.0}, {"Low-pass filter - Frequency", 0.3}}},
    {"Quorvel", {{"High-pass filter - High-pass filter", 1.0}, {"High-pass filter - Frequency", 0.3}}},
    // A shift, so that the frequency shifter's character, prefilter and width are heard.
    {"Pirrowen", {{"Shift", 0.52}}},
    // The second oscillator of the ring modulator, so that the first can modulate it.
    {"Tassebry", {{"Oscillator 2 - Enable", 1.0}}},
    // The limiter's harmonics, so that its switch is heard.
    {"Sebbolt", {{"Harmonics - 3rd", 0.8}}},
    // The vibrato's tremolo, so that its inversion is heard.
    {"Kestlin", {{"Tremolo", 0.5}}},
    // The wave shaper driven 12 dB harder, so that its automatic gain, its mode and its asymmetry are heard.
    {"Ondrevel", {{"Input gain", 0.75}}},
    // A delay, an offset and an exponential, so that the utility's delay and math switches and its base are heard.
    {"Orvanel", {{"Delay - Samples", 0.01}, {"Math - Add", 0.6}, {"Math - Exp", 0.5}}},
};

/// Whether the parameter is the switch of its group that turns the group on: "Delay - Delay", "Oscillator 2 - Enable".
bool IsGroupsEnable(const YQuillfernAudioEffectPlugin& plugin, int id)
{
    const std::string name = plugin.GetParameterID(id).ToUtf8();
    const std::string group = GroupOf(name);
    if (group.empty() || !IsStepped(plugin, id))
        return false;
    const std::string own = name.substr(group.size() + 3);
    return own == group || own.starts_with("Enable");
}

Move Setting(const YQuillfernAudioEffectPlugin& plugin, int id, double value)
{
    return {id, plugin.GetParameterID(id).ToUtf8(), plugin.GetParameterDefaultValue(id), value};
}

int FindByName(const YQuillfernAudioEffectPlugin& plugin, std::string_view name)
{
    for (int id = 0; id < plugin.GetNumberOfVisibleParameters(); ++id)
    {
        if (plugin.GetParameterID(id).ToUtf8() == name)
            return id;
    }
    throw std::invalid_argument("no parameter " + std::string(name));
}
} // namespace

bool Context::Hears(const Move& move) const
{
    return group.empty() || (GroupOf(move.name) == group && settings.back().id != move.id);
}

double Context::ValueOf(int id, double otherwise) const
{
    double value = otherwise;
    for (const Move& setting : settings)
    {
        if (setting.id == id)
            value = setting.to;
    }
    return value;
}

bool IsStepped(const YQuillfernAudioEffectPlugin& plugin, int id)
{
    const YParameterAddress address = plugin.FindParameter(id);
    return address.adapter->IsStepped(address.index);
}

std::string GroupOf(const std::string& name)
{
    const std::size_t dash = name.find(" - ");
    return dash == std::string::npos ? std::string() : name.substr(0, dash);
}

std::vector<Context> HeardContexts(const YQuillfernAudioEffectPlugin& plugin, bool ownSoundOff)
{
    std::vector<Context> contexts{{"the defaults", {}, {}, {}}};
    Context& standard = contexts.front();
    if (ownSoundOff)
    {
        standard.settings.push_back(Setting(plugin, FindByName(plugin, "Wet"), 0.0));
        standard.name += ", its own sound off";
    }
    const std::string_view product = plugin.GetTraits().name;
    for (const ProductContext& record : kProductContexts)
    {
        if (record.product != product)
            continue;
        Context context{"", contexts.front().settings, {}, {}};
        for (const auto& [name, value] : record.settings)
        {
            const int id = FindByName(plugin, name);
            context.settings.push_back(Setting(plugin, id, value));
            context.name += (context.name.empty() ? "" : ", ") + std::string(name) + " " +
                            plugin.GetParameterValueNameFrom01(id, value).ToUtf8();
        }
        contexts.push_back(std::move(context));
    }
    for (int id = 0; id < plugin.GetNumberOfVisibleParameters(); ++id)
    {
        if (!IsGroupsEnable(plugin, id) || plugin.GetParameterDefaultValue(id) >= 0.5)
            continue;
        Context on{plugin.GetParameterID(id).ToUtf8() + " on", contexts.front().settings, {}, {}};
        on.settings.push_back(Setting(plugin, id, 1.0));
        on.group = GroupOf(on.settings.back().name);
        contexts.push_back(std::move(on));
    }
    return contexts;
}
} // namespace tone
