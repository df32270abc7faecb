#include "plugin/core/special/SpecialParameterAdapters.h"

#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/core/parameters/YSpecialParameterDescription.h"
#include "plugin/core/special/ParameterADSR.h"
#include "plugin/core/special/ParameterEnvelope.h"
#include "plugin/core/special/ParameterSignalGenerator.h"
#include "plugin/core/special/YSpecialParameterAdapter.h"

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
    void Add(Value& value, int orderKey)
    {
        auto adapter = std::make_unique<Adapter>(typename Adapter::Source{effect, value});
        Describe(*adapter, orderKey);
        adapter->recordName = record.name;
        adapter->editorView = shown;
        added.Add(plugin.AddAutomationAdapter(std::move(adapter)));
    }

    void AddGenerator(YSignalGenerator& generator)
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

    void AddOwn(YSpecialParameterAdapter& adapter)
    {
        Describe(adapter, record.orderKey);
        adapter.editorView = shown;
        plugin.AddAutomationAdapter(adapter);
        added.Add(adapter);
    }

    /// Adds those of the record, and returns them.
    YSpecialParameterBlocks AddAll() &&
    {
        switch (record.kind)
        {
        case YSpecialParameterKind::SignalGenerator:
        case YSpecialParameterKind::SignalGeneratorWithHarmonics:
            AddGenerator(*std::get<YSignalGenerator*>(record.object));
            break;
        case YSpecialParameterKind::ADSR:
            Add<ParameterADSRT<ParameterSpecialBase<YADSR>>>(*std::get<YADSR*>(record.object), record.orderKey);
            break;
        case YSpecialParameterKind::Envelope:
        case YSpecialParameterKind::EnvelopeGraph:
            Add<ParameterEnvelope>(*std::get<YEnvelope*>(record.object), record.orderKey);
            break;
        case YSpecialParameterKind::OwnAdapter:
            AddOwn(*std::get<YSpecialParameterAdapter*>(record.object));
            break;
        }
        return std::move(added);
    }

    YAudioPluginAutomation& plugin;
    YPlugin& effect;
    const YSpecialParameterDescription& record;
    bool temporary;
    YSpecialParameterView shown;
    YSpecialParameterBlocks added;
};
} // namespace

YSpecialParameterBlocks AddSpecialParameterAdapters(YAudioPluginAutomation& plugin, YPlugin& effect,
                                                    const YSpecialParameterDescription& record, bool temporary,
                                                    YSpecialParameterView shown)
{
    return Builder{plugin, effect, record, temporary, shown, {}}.AddAll();
}
