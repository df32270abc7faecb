#include "plugin/effect/BusNames.h"

#include "plugin/core/processing/ChannelTable.h"

YBusLayout MakeBusLayout(int inputBusCount, bool surround)
{
    YBusLayout buses;
    buses.channelsPerGroup = surround ? kMaxChannelsPerGroup : 2;

    std::vector<YString> channels;
    for (int channel = 0; channel < buses.channelsPerGroup; ++channel)
        channels.push_back(surround ? YString::FromInt(channel) : YString(channel == 0 ? "L" : "R"));

    for (const YString& channel : channels)
    {
        buses.inputNames.push_back("In " + channel);
        buses.outputNames.push_back("Out " + channel);
    }

    for (int sideChain = 1; sideChain < inputBusCount; ++sideChain)
    {
        const YString number = YString::FromInt(sideChain);
        for (const YString& channel : channels)
        {
            if (inputBusCount == 2)
                buses.inputNames.push_back("Sidechain " + channel);
            else
                buses.inputNames.push_back("Sidechain " + (surround ? number + " " + channel : channel + " " + number));
        }
    }
    return buses;
}
