/*
 * Runs a whole plug-in as a host does: give it a host and a sample rate, then feed it states,
 * parameters, MIDI and blocks of sound. Process() cuts a signal into blocks, and ProcessBlock()
 * hands each to the plug-in; BackgroundPlayback calls the same ProcessBlock() from its own thread.
 * That thread posts an event after a batch and sleeps until the handler raises the count of
 * grants. ProcessBlock() writes the rig's one right-hand buffer, so two threads must not play
 * through one rig at once.
 */
#include "support/plugin/shell/ProductRig.h"

#include "core/threads/YLockGuard.h"
#include "data/streams/YMemoryStream.h"
#include "data/xml/YXMLArchive.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YPluginParameters.h"
#include "plugin/core/settings/YPluginConfiguration.h"
#include "plugin/modulators/YModulatorSet.h"
#include "plugin/modulators/lfo/YLFO.h"
#include "plugin/shell/CreateProductPlugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

ProductRig::ProductRig(const YProductTraits& traits, double sampleRate, bool prepared)
    : plugin_(static_cast<YQuillfernAudioEffectPlugin*>(CreateProductPlugin(traits).release()))
{
    plugin_->SetHostInterface(&host);
    if (prepared)
        Prepare(sampleRate);
}

void ProductRig::Prepare(double sampleRate)
{
    plugin_->SetSampleRate(sampleRate);
    plugin_->InitProcessing();
}

void ProductRig::Load(std::string xml)
{
    // Replaces every apostrophe, those inside values too: b='1' is parsed as b="1", and no value
    // can hold an apostrophe.
    std::ranges::replace(xml, '\'', '"');
    YMemoryStream stream(xml.data(), static_cast<std::int32_t>(xml.size()));
    YXMLItem state;
    // A failed assertion returns from here, so the plug-in keeps the state it had, while the
    // calling test runs on.
    ASSERT_TRUE(state.LoadFromStream(stream, YXMLCutShort::Refuse)) << xml;
    plugin_->Store(YXMLArchive::Loading(state));
}

YXMLItem ProductRig::Save()
{
    YXMLItem state("settings");
    plugin_->Store(YXMLArchive::Storing(state));
    return state;
}

int ProductRig::Find(const YString& name) const
{
    const int id = plugin_->GetParameterIndexByName(name);
    EXPECT_GE(id, 0) << name.ToUtf8();
    return id;
}

void ProductRig::DriveByLFO(const YString& name, bool enabled)
{
    YLFO& modulator = plugin_->GetModulators()[0];
    const YLockGuard guard(modulator.GetLock());
    // Appends only to an empty list, so a second call aims the same target at another parameter.
    if (modulator.GetTargetCount() == 0)
        modulator.AppendTarget(YLFOParameter());
    YLFOParameter& driven = modulator.GetTarget(0);
    driven.AssignParameter(*plugin_, Find(name));
    driven.enabled = enabled;
}

YControl& ProductRig::OpenEditor()
{
    if (!plugin_->CreateEditor())
        throw std::runtime_error("the plug-in has no editor");
    plugin_->SetEditorOpen(true);
    return *plugin_->GetEditor();
}

YControl* ProductRig::FindControl(int index, bool advanced) const
{
    YEditorContext* const context = plugin_->GetEditorContext();
    if (context == nullptr)
        return nullptr;
    const YPluginParameters* const panel =
        advanced ? context->GetParameterPanel().GetAdvancedWindow() : &context->GetParameterPanel();
    return panel != nullptr ? panel->GetControl(index) : nullptr;
}

void ProductRig::SendMIDI(int status, int first, int second)
{
    const YLockGuard guard(plugin_->GetProcessingLock());
    const auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
    plugin_->ProcessMIDIEvent(0, {byte(status), byte(first), byte(second)});
}

void ProductRig::ProcessBlock(std::span<const float> input, std::span<float> left)
{
    // The length comes from `left`, which may be the same memory as `input`, as Process() has it.
    const std::array<const float*, kChannelSlotCount> inputs{input.data(), input.data()};
    const YChannelTable outputs{left.data(), right_.data()};
    plugin_->ProcessAudio(inputs.data(), outputs.data(), static_cast<int>(left.size()));
}

BackgroundPlayback::BackgroundPlayback(ProductRig& rig)
{
    onBatchPlayed_.Connect(&grantor_, [this] { grants_.Raise(); });
    thread_ = std::thread([this, &rig] {
        std::array<float, ProductRig::kBlockLength> input{};
        std::array<float, ProductRig::kBlockLength> output{};
        while (playing_)
        {
            for (int block = 0; block < kBatch && playing_; ++block)
            {
                rig.ProcessBlock(input, output);
                std::this_thread::yield(); // as a host's audio thread waits for its next block
            }
            AwaitBatch();
        }
    });
}

void BackgroundPlayback::AwaitBatch()
{
    onBatchPlayed_.Post();
    // The first batch waits for a count of 1, the second for 2, so a grant raised before the wait
    // begins is not lost.
    grants_.WaitUntilReaches(++batchesPlayed_);
}

void BackgroundPlayback::Stop()
{
    // Must come before the extra grant: a thread woken while this was still true would play
    // another batch and sleep again, and the join would hang.
    playing_ = false;
    grants_.Raise(); // ends the wait for a grant
    if (thread_.joinable())
        thread_.join();
    // After the join nothing can post any more, so this clears the last event for good.
    onBatchPlayed_.CancelPending();
}

sound::Signal ProductRig::Process(sound::Signal input, int blockLength)
{
    return sound::ProcessInBlocks(std::move(input), [this](std::span<float> block) { ProcessBlock(block, block); },
                                  {std::clamp(blockLength, 1, kLongestBlock)});
}

EditorModeScope::EditorModeScope(YAudioPlugin& plugin, YEditorMode mode)
    : plugin_(plugin), before_(plugin.GetEditorMode())
{
    YPluginConfiguration::SetEditorMode(mode);
    EXPECT_TRUE(plugin_.RebuildEditor());
}

EditorModeScope::~EditorModeScope()
{
    YPluginConfiguration::SetEditorMode(before_);
    plugin_.RebuildEditor();
}
