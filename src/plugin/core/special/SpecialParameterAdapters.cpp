#include "plugin/core/special/SpecialParameterAdapters.h"

#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/core/parameters/YSpecialParameterDescription.h"
#include "plugin/core/special/ParameterADSR.h"
#include "plugin/core/special/ParameterEnvelope.h"
#include "plugin/core/special/ParameterSignalGenerator.h"

#include <algorithm>

namespace
{
struct Builder
{
    void Describe(YAutomationAdapter& adapter, int orderKey) const
    {
        adapter.groupName = record.GetQualifiedLabel();
        adapter.orderKey = orderKey;
        adapter.temporary = temporary;
    }

    template <typename Adapter, typename Value>
    void Add(Value& value, int orderKey) const
    {
        auto adapter = std::make_unique<Adapter>(typename Adapter::Source{effect, value});
        Describe(*adapter, orderKey);
        adapter->recordName = record.name;
        adapter->editor = record.editor;
        plugin.AddAutomationAdapter(std::move(adapter));
    }

    void AddGenerator(YSignalGenerator& generator) const
    {
        // The many details come after the parameters that users look for.
        constexpr int kLeastDetailKey = 78;
        const int detailKey = std::max(record.orderKey, kLeastDetailKey);

        using Base = ParameterEffectGeneratorBase;
        Add<ParameterSignalGeneratorT<Base>>(generator, record.orderKey);
        Add<ParameterSignalGeneratorStepSequencerT<Base>>(generator, detailKey);
        Add<ParameterSignalGeneratorStepSequencerTypesT<Base>>(generator, detailKey);
        Add<ParameterSignalGeneratorTransformationsT<Base>>(generator, detailKey);
        Add<ParameterSignalGeneratorShapeHarmonicsT<Base>>(generator, detailKey);
        if (record.kind == YSpecialParameterKind::SignalGeneratorWithHarmonics)
            Add<ParameterSignalGeneratorHarmonicsT<Base>>(generator, detailKey);
    }

    void AddOwn(YAutomationAdapter& adapter) const
    {
        Describe(adapter, record.orderKey);
        plugin.AddAutomationAdapter(adapter);
    }

    YAudioPluginAutomation& plugin;
    YPlugin& effect;
    const YSpecialParameterDescription& record;
    bool temporary;
};
} // namespace

void AddSpecialParameterAdapters(YAudioPluginAutomation& plugin, YPlugin& effect,
                                 const YSpecialParameterDescription& record, bool temporary)
{
    const Builder builder{plugin, effect, record, temporary};
    switch (record.kind)
    {
    case YSpecialParameterKind::SignalGenerator:
    case YSpecialParameterKind::SignalGeneratorWithHarmonics:
        return builder.AddGenerator(*std::get<YSignalGenerator*>(record.object));
    case YSpecialParameterKind::ADSR:
        return builder.Add<ParameterADSRT<ParameterSpecialBase<YADSR>>>(*std::get<YADSR*>(record.object),
                                                                        record.orderKey);
    case YSpecialParameterKind::Envelope:
    case YSpecialParameterKind::EnvelopeGraph:
        return builder.Add<ParameterEnvelope>(*std::get<YEnvelope*>(record.object), record.orderKey);
    case YSpecialParameterKind::OwnAdapter:
        return builder.AddOwn(*std::get<YAutomationAdapter*>(record.object));
    }
}
