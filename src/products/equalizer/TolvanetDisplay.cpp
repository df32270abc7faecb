#include "products/equalizer/TolvanetDisplay.h"

TolvanetDisplay::TolvanetDisplay(YControl* parent, YSpectralAnalyzerAdvanced& analyzer, YEqualizerProcessor& equalizer)
    : YAnalyzerDisplay(parent, analyzer), graphs_(equalizer)
{
    graphs_.AttachToGraphEditor(*this);
}
