#pragma once

#include "dsp/spectrum/pitch/YPitchQuantizer.h"
#include "plugin/core/special/YSpecialParameterAdapter.h"

class YXMLArchive;

/// The scale of the pitch corrector: twelve host parameters, from C up, that each allow a pitch class.
/// The plug-in lock guards it.
class ScaleAdapter : public YSpecialParameterAdapter
{
public:
    static constexpr int kNoteCount = YPitchQuantizer::kNotesPerOctave;
    using Notes = std::array<bool, kNoteCount>;

    enum class Type
    {
        Chromatic,
        Major,
        Minor,
        Pentatonic
    };

    /// The preset that the user picked last. The notes may have been edited since.
    Type type = Type::Chromatic;
    int root = 0;

    /// `notes` must outlive the adapter.
    explicit ScaleAdapter(Notes& notes) : YSpecialParameterAdapter(kNoteCount), notes_(notes) {}

    static Notes GetPresetNotes(Type type, int root);

    /// An edit made in the plug-in: reports each note that changes to the host.
    void SetNotes(const Notes& notes);

    void Serialize(YXMLArchive archive);

    double GetValue01(int index) const override { return notes_[index] ? 1.0 : 0.0; }
    bool IsStepped(int /*index*/) const override { return true; }
    YString GetName(int index) const override;
    YString GetValueName(int index) const override { return GetValueNameFrom01(index, GetValue01(index)); }
    double ParseValueName(int index, const YString& text) const override;

private:
    void SetPosition(int index, const YPosition& position, bool silent) override;
    YString GetValueNameAt(int index, const YPosition& position) const override;

    /// Whether the note at `index` is allowed where `position` stands.
    bool IsAllowedAt(int index, const YPosition& position) const;

    Notes& notes_;
};
