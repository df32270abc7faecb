#include "core/object/YException.h"
#include "data/streams/YMemoryStream.h"
#include "data/xml/YXMLArchive.h"
#include "dsp/signal/envelope/YADSR.h"
#include "dsp/signal/generator/YSignalGenerator.h"

#include <cmath>
#include <memory>

namespace
{

/// A level or a wave that is no number would reach the effects.
void RequireFinite(double value)
{
    if (!std::isfinite(value))
        __builtin_trap();
}

} // namespace

// Loads one document as an ADSR and as a signal generator, and plays both.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try
    {
        YMemoryStream stream;
        stream.Write(data, static_cast<std::int32_t>(size));
        stream.Seek(0);
        YXMLItem document;
        document.LoadFromStream(stream);

        YADSR adsr;
        adsr.Serialize(YXMLArchive::Loading(document));
        YADSR::State state;
        for (int note = 0; note < 3; ++note)
        {
            adsr.NoteOn(state, note * 7.0);
            RequireFinite(adsr.Step(state, 500.0));
            adsr.NoteOff(state, note * 11.0);
            RequireFinite(adsr.Step(state, 32.0));
        }

        const auto generator = std::make_unique<YSignalGenerator>();
        generator->LoadFromXml(document);
        generator->GenerateHarmonics();
        generator->RecalculateTable();
        for (const float value : generator->GetTable())
            RequireFinite(value);
        generator->IntegrateTable(true);
        generator->SaveToXml(document);
    }
    catch (const YException&)
    {
    }
    return 0;
}
