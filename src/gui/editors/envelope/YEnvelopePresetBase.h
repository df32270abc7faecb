#pragma once

#include "presets/YPresetTarget.h"

class YEnvelope;
class YSynchronizer;

/// The preset face of an envelope editor. A preset of the type "yenvelope" holds the envelope's settings and points
/// as YEnvelope::Serialize() writes them, and the range it was made in as "minx", "maxx", "miny" and "maxy".
/// Loading keeps the edited envelope's own range and brings the points into it.
class YEnvelopePresetBase : public YPresetTarget
{
public:
    static constexpr const char* kPresetType = "yenvelope";

    [[nodiscard]] virtual YEnvelope* GetPresetEnvelope() = 0;

    /// The lock of the envelope against the audio thread; null for none.
    [[nodiscard]] virtual YSynchronizer* GetPresetLock() = 0;

    /// Announces that a preset has replaced the points. Called after the lock has been released.
    virtual void NotifyPresetChanged() = 0;

    void StorePreset(YXMLItem& preset) override;

    /// Refuses a damaged preset (numbers that are not numbers, not finite or out of range) with YException before
    /// anything changes.
    bool LoadPreset(YXMLItem& preset) override;

    /// Throws YException if the preset content is damaged.
    static void CheckPreset(const YXMLItem& preset);

    /// The range that a preset was made in, or the envelope's own when it names none.
    [[nodiscard]] static bool HasRangeOf(const YXMLItem& preset, const YEnvelope& envelope);

protected:
    ~YEnvelopePresetBase() override = default;
};
