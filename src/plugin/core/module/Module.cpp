/*
 * Names the module after its maker and product and lists the sources of its documentation. The
 * name and the documentation settings are in place before the base class initialises; the source
 * files follow, some only for products with modulators or multiparameters.
 */
#include "plugin/core/module/Module.h"

#include "plugin/core/YProductTraits.h"

void Module::Initialize()
{
    Documentation& documentation = GetDocumentation();
    documentation.setName = "DocEffects";
    documentation.enabled = true;
    SetName(YString(kMakerName) + u' ' + product_.name);

    YWindowsModule::Initialize();

    if (product_.documentationFile != nullptr)
        documentation.sourceFiles.Add(product_.documentationFile);
    if (product_.modulatorCount > 0)
        documentation.sourceFiles.Add("C:/GENDOC_LFO.txt");
    if (product_.multiparameterCount > 0)
        documentation.sourceFiles.Add("C:/GENDOC_MULTIPARAM.txt");
    documentation.sourceFiles.Add("C:/GENDOC_MIDI.txt");
}
