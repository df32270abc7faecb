#pragma once

#include "plugin/core/special/ParameterSpecialBase.h"

#include <functional>

class YEnvelope;
class YEnvelopeGraph;
class YGraphEditor;

/// The position, value, curvature and smoothing of the first five points of an envelope.
/// A point that does not exist reads as 0, and what the user may not change stays for hosts too.
class ParameterEnvelope final : public ParameterSpecialBase<YEnvelope>
{
public:
    explicit ParameterEnvelope(Source source);

    bool IsInterpolated(int /*index*/) const override { return true; }
    void Randomize(double /*amount*/) override {}

    /// Sends the points to the host whenever the user edits them in a graph of the editor.
    void ConnectEditor() override;

    /// After a host's change: the graphs that show the envelope end their drags, tell their listeners, and repaint.
    void UpdateEditor() override;

private:
    /// Calls visit(editor, graph) for every envelope graph of this envelope in the editor's controls.
    void ForEachGraph(const std::function<void(YGraphEditor&, YEnvelopeGraph&)>& visit) const;

    YString GetSettingName(int index) const override;
    YSettingScale GetScale(int index) const override;
    bool HasSetting(int index) const override;
    double ReadSetting(int index) const override;
    void WriteSetting(int index, double setting, bool silent) override;
};
