#pragma once

#include "TonePlayer.h"
#include "data/module/YModule.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "support/plugin/shell/HostedProduct.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

std::span<const uint8_t> GetLibraryResources();

/// A product that a host plays on a tone through VST 2.4, with one of its parameters, by the name that a host shows,
/// set from the start: for a test of what a host's move of that parameter plays.
class HeldParameterTest : public testing::Test
{
protected:
    HeldParameterTest(const YProductTraits& product, std::string_view parameter) : product_(product), name_(parameter)
    {
        RegisterResourceBlob(GetLibraryResources());
    }
    ~HeldParameterTest() override { RegisterResourceBlob({}); }

    /// An instance in blocks of `blockSize` at `rate`, with the parameter at `value`, in the host's 0..1.
    tone::TonePlayer Start(double rate, int blockSize, double value, const host::Channels& tone)
    {
        std::unique_ptr<host::HostedPlugin> hosted = product_.Create(host::Format::Vst2);
        parameter_ = product_.GetNewest()->GetParameterIndexByName(name_.c_str());
        hosted->SetParameter(parameter_, value);
        hosted->Start(rate, blockSize);
        return {std::move(hosted), tone, blockSize};
    }

    /// What a host's move from `from` to `to` plays at the first block edge past `settleFrames`, heard from 64 frames
    /// before it for `heardFrames` more, beside what a fade over one block between the two held settings steps and
    /// bends.
    struct MoveBesideAFade
    {
        tone::Heard heard;
        double stepOfAFade;
        double bendOfAFade;
    };
    MoveBesideAFade PlayMove(double rate, int blockSize, double from, double to, const host::Channels& tone,
                             int settleFrames, int heardFrames)
    {
        tone::TonePlayer before = Start(rate, blockSize, from, tone);
        tone::TonePlayer after = Start(rate, blockSize, to, tone);
        tone::TonePlayer moving = Start(rate, blockSize, from, tone);
        const int at = settleFrames / blockSize;
        moving.Set({at, parameter_, to});
        const int first = at * blockSize - 64;
        const int last = at * blockSize + heardFrames;
        const tone::Heard heardBefore = before.Take(first, last);
        const tone::Heard heardAfter = after.Take(first, last);
        return {moving.Take(first, last), tone::StepOfAFade(heardBefore, heardAfter, blockSize),
                tone::BendOfAFade(heardBefore, heardAfter, blockSize)};
    }

    int parameter_ = -1; ///< its index, once an instance has started

private:
    HostedProduct product_;
    std::string name_;
};
