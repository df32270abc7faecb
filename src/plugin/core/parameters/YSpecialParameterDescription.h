#pragma once

#include "core/text/YString.h"

#include <memory>
#include <variant>

class YADSR;
class YEnvelope;
class YRandomPresetSource;
class YSignalGenerator;
class YSpecialParameterAdapter;

enum class YSpecialParameterKind
{
    SignalGenerator,
    SignalGeneratorWithHarmonics, ///< hosts see the harmonics generator too
    ADSR,
    Envelope,
    EnvelopeGraph, ///< an envelope that the editor shows in a graph editor
    OwnAdapter     ///< the effect brings its own automation adapter, a YSpecialParameterAdapter
};

/// A composite parameter of an effect: an object that hosts see as a block of values. The effect owns the object; an
/// editor that shows it attaches its control to the parameter's handle on the editor side.
struct YSpecialParameterDescription
{
    YSpecialParameterKind kind = YSpecialParameterKind::SignalGenerator;
    YString name;
    YString keyHead;
    YString keyTail;
    std::variant<YSignalGenerator*, YADSR*, YEnvelope*, YSpecialParameterAdapter*> object;
    int orderKey = 0;
    int randomPresetDivisor = 1; ///< a generator takes part in one of this many full randomisations

    std::shared_ptr<YRandomPresetSource> presets; ///< of a generator; the effect adapter provides them

    /// `keyHead` and `keyTail` with " - " between them.
    YString GetQualifiedLabel() const;
};
