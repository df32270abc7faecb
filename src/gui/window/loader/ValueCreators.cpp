/*
 * Turns the "type" attribute of an XML element into a value object. CreateValue() looks the name
 * up in a constant table, calls the function stored beside it to make a value with its defaults,
 * and then lets that value read its definition from the same element. The caller owns the result.
 */
#include "data/xml/YXMLItem.h"
#include "dsp/signal/generator/YValueSignalGeneratorShape.h"
#include "gui/window/loader/YXmlLoader.h"
#include "values/choices/YValueEnum.h"
#include "values/enums/ObjectLayout.h"
#include "values/enums/ThreadPriorityNames.h"
#include "values/enums/YLocale.h"
#include "values/numbers/YValueFrequency.h"
#include "values/numbers/YValueFrequencyLinear.h"
#include "values/numbers/YValueFrequencyLog.h"
#include "values/numbers/YValuePan.h"
#include "values/numbers/YValuePercents.h"
#include "values/numbers/YValuePitch.h"
#include "values/numbers/YValueStepDouble.h"
#include "values/numbers/YValueTimeMS.h"
#include "values/numbers/YValueVolume.h"

namespace
{

// Pairs a type name with a plain function pointer, so that the whole table can be constexpr and
// needs no registration at run time.
struct ValueCreator
{
    const char* type;
    std::unique_ptr<YValue> (*create)();
};

/// With a variable of its own, and the start value, range and steps that are usual for its unit.
template <class T>
std::unique_ptr<YValue> Create()
{
    return std::make_unique<T>();
}

// The search takes the first match, so a second entry with the same name would never be reached.
// Several names may share a type, as "int" and "int32" do.
constexpr ValueCreator kValueCreators[] = {
    {"int", Create<YValueNumber<std::int32_t>>},
    {"int32", Create<YValueNumber<std::int32_t>>},
    {"int64", Create<YValueNumber<std::int64_t>>},
    {"int16", Create<YValueNumber<std::int16_t>>},
    {"float", Create<YValueNumber<float>>},
    {"double", Create<YValueNumber<double>>},
    {"stepdouble", Create<YValueStepDouble>},
    {"percents", Create<YValuePercents>},
    {"signalgeneratorshape", Create<YValueSignalGeneratorShape>},
    {"frequency", Create<YValueFrequency>},
    {"frequencylog", Create<YValueFrequencyLog>},
    {"frequencylinear", Create<YValueFrequencyLinear>},
    {"volume", Create<YValueVolume>},
    {"panorama", Create<YValuePan>},
    {"pitch", Create<YValuePitch>},
    {"timems", Create<YValueTimeMS>},
    {"stdicon", Create<YValueEnum<YStdIcon>>},
    {"stdbitmap", Create<YValueEnum<YStdBitmap>>},
    {"stdcursor", Create<YValueEnum<YStdCursor>>},
    {"stdfont", Create<YValueEnum<YStdFont>>},
    {"stdcolor", Create<YValueEnum<YStdColor>>},
    {"horizontalobjectlayout", Create<YValueEnum<YHorizontalObjectLayout>>},
    {"verticalobjectlayout", Create<YValueEnum<YVerticalObjectLayout>>},
    {"language", Create<YValueEnum<YLocale::Language>>},
    {"country", Create<YValueEnum<YLocale::Country>>},
    {"threadpriority", Create<YValueEnum<YThread::Priority>>},
    {"controltype", Create<YValueEnum<YControlType>>},
    {"captiontype", Create<YValueEnum<YCaptionType>>},
    {"modalvalue", Create<YValueEnum<YModalValue>>},
    {"checkboxstate", Create<YValueEnum<YCheckBoxState>>},
};

} // namespace

std::unique_ptr<YValue> YControl::YXmlLoader::CreateValue(const YXMLItem& element)
{
    const YString type = element.GetRequiredAttribute("type");
    const auto isWanted = [&type](const ValueCreator& creator) { return type.EqualsNoCase(creator.type); };
    // The comparison ignores case: type="Volume" stops at the "volume" entry, whose function makes
    // a YValueVolume.
    const auto* creator = std::ranges::find_if(kValueCreators, isWanted);
    // An unknown name raises no error here, so the caller has to test for null.
    if (creator == std::end(kValueCreators))
        return nullptr;

    std::unique_ptr<YValue> value = creator->create();
    // The defaults are already in place at this point, so the definition is read on top of them.
    value->LoadDefinition(element);
    return value;
}
