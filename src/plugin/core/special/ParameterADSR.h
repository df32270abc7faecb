#pragma once

#include "plugin/core/special/ParameterSpecialBase.h"
#include "plugin/core/special/ParameterSpecialBaseCustom.h"

class YADSR;

/// The five times, two levels and three curvatures of an ADSR envelope, and one reserved parameter that does nothing
/// but keep the numbers of those after it. `Base` is either special base over YADSR.
template <typename Base>
class ParameterADSRT final : public Base
{
public:
    explicit ParameterADSRT(typename Base::Source source);

    /// Draws everything but the delay anew, whatever the amount.
    void Randomize(double amount) override;

private:
    YString GetSettingName(int index) const override;
    YSettingScale GetScale(int index) const override;
    double ReadSetting(int index) const override;
    void WriteSetting(int index, double setting, bool silent) override;
};

extern template class ParameterADSRT<ParameterSpecialBase<YADSR>>;
extern template class ParameterADSRT<ParameterSpecialBaseCustom<YADSR>>;
