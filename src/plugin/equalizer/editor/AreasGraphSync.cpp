#include "plugin/equalizer/editor/AreasGraphSync.h"

#include "data/xml/YXMLItem.h"

namespace
{
constexpr const char* kElement = "Areas";
} // namespace

void CopyAreasToGraph(YFrequencyAreas& areas, YAreasGraphT<YValueFrequencyLog>& graph)
{
    YXMLItem element(kElement);
    areas.Serialize(YXMLArchive::Storing(element));
    graph.Serialize(element, false);
}

void CopyAreasFromGraph(YAreasGraphT<YValueFrequencyLog>& graph, YFrequencyAreas& areas)
{
    YXMLItem element(kElement);
    graph.Serialize(element, true);
    areas.Serialize(YXMLArchive::Loading(element));
}
