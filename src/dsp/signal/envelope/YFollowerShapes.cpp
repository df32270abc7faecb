/*
 * Resets both drawn speed curves to a flat speed of 1 and passes each to its own optional
 * sub-item, so that either can be absent without touching the other.
 */
#include "dsp/signal/envelope/YFollowerShapes.h"

#include "data/xml/YXMLArchive.h"

void YFollowerShapes::ResetCustomShapes()
{
    constexpr double kHighestSpeed = 4.0;
    for (YEnvelope* shape : {&attack.envelope, &release.envelope})
    {
        shape->points.Clear();
        shape->minY = 0.0;
        shape->maxY = kHighestSpeed;
        shape->SetLine(1.0, 1.0);
    }
}

void YFollowerShapes::Serialize(YXMLArchive archive)
{
    if (const auto child = archive.OptionalSubItem("CustomAttackShape"))
        attack.envelope.Serialize(*child);
    if (const auto child = archive.OptionalSubItem("CustomReleaseShape"))
        release.envelope.Serialize(*child);
}
