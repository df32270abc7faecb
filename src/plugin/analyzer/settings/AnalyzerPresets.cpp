/*
 * Connects one analyzer to two preset managers, each of which works through the object that owns
 * it: that object writes the settings into a preset's element or reads them from it.
 */
#include "plugin/analyzer/settings/AnalyzerPresets.h"

#include "core/threads/YLockGuard.h"
#include "plugin/analyzer/YSpectralAnalyzerAdvanced.h"

YAnalyzerPresets::YAnalyzerPresets(YSpectralAnalyzerAdvanced& analyzer)
    : analyzer_(analyzer), manager_("YSpectralAnalyzer", *this)
{
}

void YAnalyzerPresets::StorePreset(YXMLItem& preset)
{
    analyzer_.SerializeSettings(YXMLArchive::Storing(preset));
}

bool YAnalyzerPresets::LoadPreset(YXMLItem& preset)
{
    analyzer_.SerializeSettings(YXMLArchive::Loading(preset));
    analyzer_.Reset();
    return true;
}

YPrefilteringPresets::YPrefilteringPresets(YSpectralAnalyzerAdvanced& analyzer)
    : analyzer_(analyzer), manager_("YSpectralAnalyzerPrefilter", *this)
{
}

void YPrefilteringPresets::StorePreset(YXMLItem& preset)
{
    // The curve is read straight from the analyzer's settings, so the lock is taken here.
    const YLockGuard guard(analyzer_.GetLock());
    analyzer_.settings.SerializePrefilterCurve(YXMLArchive::Storing(preset));
}

bool YPrefilteringPresets::LoadPreset(YXMLItem& preset)
{
    // One lock spans both steps, so that nobody else who takes it finds a new curve that
    // ApplySettings() has not seen yet.
    const YLockGuard guard(analyzer_.GetLock());
    analyzer_.settings.SerializePrefilterCurve(YXMLArchive::Loading(preset));
    analyzer_.ApplySettings();
    return true;
}
