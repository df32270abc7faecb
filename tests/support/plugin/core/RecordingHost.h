#pragma once

#include "plugin/core/YAudioPluginAdapter.h"

#include <functional>
#include <utility>
#include <vector>

/// A host that writes down what a plug-in tells it.
struct RecordingHost final : YAudioPluginAdapter
{
    void SendAutomation(int id, double value01) override
    {
        automation.emplace_back(id, value01);
        if (onAutomation)
            onAutomation();
    }

    void SendBypassAutomation(bool bypass) override { bypasses.push_back(bypass); }
    void GenerateMIDIEvent(int, const YMIDIMessage& message) override { midi.push_back(message); }
    void ReportLatency() override { ++latencyReports; }
    bool ChangeEditorSize(YEditorSize size) override
    {
        editorSizes.push_back(size);
        if (onEditorSize)
            onEditorSize(size);
        return true;
    }

    std::vector<std::pair<int, double>> automation;
    std::function<void()> onAutomation;
    std::vector<bool> bypasses;
    std::vector<YMIDIMessage> midi;
    int latencyReports = 0;
    std::vector<YEditorSize> editorSizes;
    /// Called from inside the request, where a host may answer it by resizing the editor.
    std::function<void(YEditorSize)> onEditorSize;
};
