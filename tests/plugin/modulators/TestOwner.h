#pragma once

#include <functional>

#include "data/xml/XmlText.h"
#include "plugin/core/automation/ParameterBaseCustom.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/core/effect/YRampSet.h"
#include "plugin/modulators/YModulatorSet.h"
#include "plugin/modulators/YMultiParameterSet.h"
#include "support/TestSignals.h"
#include "support/plugin/core/RecordingHost.h"
#include "support/plugin/core/TestModule.h"

#include <gtest/gtest.h>

/// A plug-in with four parameters of its own, from 0 to 100, and two modulators and four multiparameters. It needs
/// a module to exist before it.
class TestPlugin : public YAudioPluginAutomation, public YModulationOwner
{
public:
    static constexpr double kRate = 48000.0;
    static constexpr int kBlock = 32;

    enum Parameter
    {
        kGain,
        kTone,
        kDepth,
        kMix,
        kOwnParameterCount
    };

    TestPlugin()
    {
        const char* const names[] = {"Gain", "Tone", "Depth", "Mix"};
        for (int index = 0; index < kOwnParameterCount; ++index)
        {
            own[index].SetReal({.name = names[index], .maximum = 100.0, .defaultValue = 25.0, .format = "{0.1} units"});
            ParameterBaseCustom::Create(*this, own[index], {}, 0);
        }
        modulators.CreateHostParameters();
        multiParameters.CreateHostParameters();
        NumberParameters();
        modulators.Prepare(kRate);
        multiParameters.SetSampleRate(kRate);
        SetHostInterface(&host);
    }

    ~TestPlugin() override
    {
        SetHostInterface(nullptr);
        ClearAutomationAdapters();
    }

    YAudioPluginAutomation& GetPlugin() override { return *this; }
    YRampSet& GetRampSet() override { return rampSet; }
    void UpdateModulationButtons() override
    {
        if (onUpdateButtons)
            onUpdateButtons();
    }

    std::function<void()> onUpdateButtons; ///< what the editor's buttons would do when they are captioned anew

    int Id(const YString& name) const
    {
        const int id = GetParameterIndexByName(name);
        EXPECT_GE(id, 0) << name.ToUtf8();
        return id;
    }

    template <typename Object>
    static void Load(Object& object, const std::string& xml)
    {
        YXMLItem element = ParseXml(xml);
        object.Serialize(YXMLArchive::Loading(element));
    }

    template <typename Object>
    static YXMLItem Store(Object& object)
    {
        YXMLItem element("element");
        object.Serialize(YXMLArchive::Storing(element));
        return element;
    }

    /// One block of one channel on each bus, as the effect adapter runs it.
    void RunBlock(const float* main = nullptr, const float* side = nullptr, int frames = kBlock)
    {
        const std::array<const float*, 9> inputs{main, {}, {}, {}, {}, {}, {}, {}, side};
        const YLockGuard guard(GetProcessingLock());
        modulators.BeginHostBlock();
        multiParameters.BeginHostBlock();
        hostBlock.Begin(frames);
        hostBlock.Next(frames);
        rampSet.ResetRamps();
        modulators.Process(blockTime, inputs, hostBlock, 1);
        multiParameters.Process(hostBlock);
    }

    /// Both return where "Gain" stands afterwards.
    double Play(const sound::Signal& signal, bool onSideChain = false)
    {
        for (std::size_t start = 0; start + kBlock <= signal.size(); start += kBlock)
            RunBlock(onSideChain ? nullptr : &signal[start], onSideChain ? &signal[start] : nullptr);
        return GetParameter(kGain);
    }

    double Wait(double seconds) { return Play(sound::Silence(sound::Frames(seconds, kRate))); }

    RecordingHost host;
    std::array<YParameterDescription, kOwnParameterCount> own;
    YRampSet rampSet;
    YBlockTime blockTime;
    YHostBlockCount hostBlock; ///< as the effect keeps it
    YModulatorSet modulators{*this, 2};
    YMultiParameterSet multiParameters{*this, 4};
};

/// The module comes first, since the plug-in's parts ask for it as they are built.
struct TestModuleHolder
{
    TestModule module;
};

class TestOwner : public testing::Test, public TestModuleHolder, public TestPlugin
{
};
