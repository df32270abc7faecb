/*
 * Stores and loads the settings through the same calls, so both directions share one set of
 * attribute names. Modes are written as names, not numbers.
 */
#include "dsp/levels/follower/YAttackReleaseSettings.h"

#include "data/xml/YXMLArchive.h"

namespace
{
template <typename Mode>
void SerializeMode(YXMLArchive archive, const YString& attribute, Mode& mode, Mode forUnknownName)
{
    // When loading, this is the value that a missing attribute leaves in place, so the mode then
    // stays as it was; only an unknown name gives the fallback.
    YString name = GetEnumName(mode);
    archive.Attribute(attribute, name);
    if (archive.IsLoading())
        mode = TryParseEnumName<Mode>(name).value_or(forUnknownName);
}
} // namespace

void YAttackReleaseSettings::Serialize(YXMLArchive archive)
{
    archive.Attribute("Attack", attack);
    archive.Attribute("Release", release);
    archive.Attribute("AutoReleaseSpeed", autoReleaseSpeed);
    archive.Attribute("Threshold", threshold);
    archive.Attribute("RMSLength", rmsLength);
    archive.Attribute("PeakHold", peakHold);
    archive.Attribute("TrueRMS", trueRMS);
    SerializeMode(archive, "ReleaseTimeMode", releaseTimeMode, YReleaseTimeMode::Manual);
    SerializeMode(archive, "AttackMode", attackMode, YAttackReleaseMode::Fast);
    SerializeMode(archive, "ReleaseMode", releaseMode, YAttackReleaseMode::Fast);
}
