#pragma once

#include "plugin/core/special/ParameterSpecialBase.h"

class YEnvelope;

/// The position, value, curvature and smoothing of the first five points of an envelope.
/// A point that does not exist reads as 0, and what the user may not change stays for hosts too.
class ParameterEnvelope final : public ParameterSpecialBase<YEnvelope>
{
public:
    explicit ParameterEnvelope(Source source);

    bool IsInterpolated(int /*index*/) const override { return true; }

    /// The count of points: a point inserted or removed renumbers those after it.
    std::int64_t GetNumbering() const override;
    void Randomize(double /*amount*/) override {}

private:
    YString GetSettingName(int index) const override;
    YSettingScale GetScale(int index) const override;
    bool HasSetting(int index) const override;
    double ReadSetting(int index) const override;
    void WriteSetting(int index, double setting, bool silent) override;
};
