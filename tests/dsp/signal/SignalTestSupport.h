/*
 * Helpers that let tests load objects from XML literals and build or read envelopes in one
 * expression.
 */
#pragma once

#include "data/streams/YMemoryStream.h"
#include "data/xml/YXMLArchive.h"
#include "dsp/signal/envelope/YEnvelope.h"

#include <string_view>
#include <vector>

inline YXMLItem ParseXml(std::string_view text)
{
    YMemoryStream stream;
    stream.Write(text.data(), static_cast<std::int32_t>(text.size()));
    // Writing leaves the stream at its end, so it is rewound for the parser to read from the first
    // byte.
    stream.Seek(0);
    YXMLItem item;
    item.LoadFromStream(stream);
    return item;
}

template <typename Object>
void LoadXml(Object& object, std::string_view text)
{
    YXMLItem item = ParseXml(text);
    object.Serialize(YXMLArchive::Loading(item));
}

inline YEnvelope MakeEnvelope(const std::vector<YEnvelope::Point>& points)
{
    YEnvelope result;
    // Validate isn't called here, so tests can pass points that are out of order or share an x.
    result.points.Assign(points);
    return result;
}

/// One field of every point.
inline std::vector<double> Column(const YEnvelope& source, double YEnvelope::Point::*field)
{
    std::vector<double> values;
    for (const YEnvelope::Point& point : source.points)
        values.push_back(point.*field);
    return values;
}
